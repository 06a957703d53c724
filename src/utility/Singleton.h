#pragma once
// Base of scene components of which one instance is looked up by type. Nothing is created: the
// instance is the first active T found in the loaded scenes, cached until it is destroyed. The
// game runs on one thread, so the lookup takes no lock.
//
//     class PoolerPreWarmer : public Singleton<PoolerPreWarmer> { ... };
//     if (PoolerPreWarmer* warmer = PoolerPreWarmer::Instance()) { ... }

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace sightrun {

template <typename T>
class Singleton : public eng::Component {
public:
    /// The cached instance, or the first active T of the current world's scenes when the cached
    /// one is missing or being destroyed; null when there is none.
    static T* Instance()
    {
        if (!Alive()) {
            _instance = Find();
        }
        return _instance.Get();
    }
    /// The same as `Instance` (the library offers both names; neither logs).
    static T* InstanceNoVerbose() { return Instance(); }
    /// Whether the cached instance still exists; does not search.
    static bool ObjectExists() { return Alive(); }

private:
    static bool Alive()
    {
        const T* cached = _instance.Get();
        return cached != nullptr && !cached->IsDestroying();
    }

    static T* Find()
    {
        const eng::World* world = eng::World::Current();
        if (world == nullptr) {
            return nullptr;
        }
        for (std::size_t s = 0; s < world->SceneCount(); ++s) {
            const eng::Scene& scene = world->SceneAt(s);
            for (std::size_t r = 0; r < scene.RootCount(); ++r) {
                if (T* found = scene.Root(r).GetComponentInChildren<T>(false)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    static inline eng::Ref<T> _instance;
};

} // namespace sightrun
