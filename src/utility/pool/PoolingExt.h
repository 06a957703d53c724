#pragma once
// The static face of the object pools and the only entry point the rest of the game uses: it
// holds the generic pooler, the auto pooler and the pre-warmer once they have registered, and
// forwards to them. With a pooler missing (not in the scene, or destroyed) hand-outs return null
// and returns and removals do nothing. `Reset` forgets all three (tests).

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "utility/pool/AutoPooler.h"
#include "utility/pool/GenericPooler.h"

#include <memory>
#include <utility>

namespace eng {
class Template;
class Transform;
} // namespace eng

namespace sightrun {

class IGenericPoolElement;
class PoolerPreWarmer;

class PoolingExt {
public:
    PoolingExt() = delete;

    /// Hands out an element of `prefab` from the generic pooler as T, or null when there is none:
    /// `GenericPooler::InstantiateFromPool<T>` with the same placement arguments (none; a
    /// position; a rotation; both; a parent and a world-position-stays flag; or all four).
    template <typename T, typename... Placement>
    static T* Pool(const std::shared_ptr<eng::Template>& prefab, Placement&&... placement)
    {
        return HandOut<T>(LiveGeneric(), prefab, std::forward<Placement>(placement)...);
    }
    /// The same from the auto pooler.
    template <typename T, typename... Placement>
    static T* AutoPool(const std::shared_ptr<eng::Template>& prefab, Placement&&... placement)
    {
        return HandOut<T>(LiveAuto(), prefab, std::forward<Placement>(placement)...);
    }

    /// Gives the element back to the pooler its `UsesAutoPool` names; nothing when it is gone.
    static void ReturnToPool(IGenericPoolElement& element);
    /// Makes the pooler its `UsesAutoPool` names forget the element; nothing when it is gone
    /// (scene teardown).
    static void RemoveFromPool(IGenericPoolElement& element);

    /// The generic (auto) pooler's `SustainPool` with the auto flag false (true).
    static void SustainPool(const std::shared_ptr<eng::Template>& prefab, int objCount, const eng::Vec3& preWarmPos);
    static void SustainAutoPool(const std::shared_ptr<eng::Template>& prefab, int objCount,
                                const eng::Vec3& preWarmPos);

    /// The pre-warmer's `AddPrewarmEntry` for the generic (auto) pooler; nothing without one.
    static void AddEntryGeneric(const std::shared_ptr<eng::Template>& prefab, int objCount);
    static void AddEntryAuto(const std::shared_ptr<eng::Template>& prefab, int objCount);

    /// The registered components, or null (never registered, or destroyed).
    static ::sightrun::AutoPooler* AutoPooler() { return _autoPooler.Get(); }
    static ::sightrun::GenericPooler* GenericPooler() { return _genericPooler.Get(); }
    static PoolerPreWarmer* PoolPreWarmer();

    /// Registers a component kind; the poolers and the pre-warmer call these at creation.
    static void UseForExtensions(::sightrun::AutoPooler& pooler) { _autoPooler = &pooler; }
    static void UseForExtensions(::sightrun::GenericPooler& pooler) { _genericPooler = &pooler; }
    static void UseForExtensions(PoolerPreWarmer& preWarmer);

    /// Forgets every registered component (tests).
    static void Reset();

private:
    template <typename T, typename... Placement>
    static T* HandOut(::sightrun::GenericPooler* pooler, const std::shared_ptr<eng::Template>& prefab,
                      Placement&&... placement)
    {
        return pooler != nullptr
                   ? pooler->template InstantiateFromPool<T>(prefab, std::forward<Placement>(placement)...)
                   : nullptr;
    }

    /// The pooler if it exists and is not being destroyed.
    static ::sightrun::GenericPooler* LiveGeneric();
    static ::sightrun::AutoPooler* LiveAuto();

    static inline eng::Ref<::sightrun::AutoPooler> _autoPooler;
    static inline eng::Ref<::sightrun::GenericPooler> _genericPooler;
    static inline eng::Ref<PoolerPreWarmer> _poolPreWarmer;
};

} // namespace sightrun
