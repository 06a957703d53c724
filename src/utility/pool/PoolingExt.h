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

    // Hand-out from the generic pooler, returning the element as T (null when there is none).
    template <typename T>
    static T* Pool(const std::shared_ptr<eng::Template>& prefab)
    {
        auto* pooler = LiveGeneric();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab) : nullptr;
    }
    template <typename T>
    static T* Pool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position)
    {
        auto* pooler = LiveGeneric();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab, position) : nullptr;
    }
    template <typename T>
    static T* Pool(const std::shared_ptr<eng::Template>& prefab, const eng::Quat& rotation)
    {
        auto* pooler = LiveGeneric();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab, rotation) : nullptr;
    }
    template <typename T>
    static T* Pool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position, const eng::Quat& rotation)
    {
        auto* pooler = LiveGeneric();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab, position, rotation) : nullptr;
    }
    template <typename T>
    static T* Pool(const std::shared_ptr<eng::Template>& prefab, eng::Transform* parent, bool worldPosStays)
    {
        auto* pooler = LiveGeneric();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab, parent, worldPosStays) : nullptr;
    }
    template <typename T>
    static T* Pool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position, const eng::Quat& rotation,
                   eng::Transform* parent, bool worldPosStays)
    {
        auto* pooler = LiveGeneric();
        return pooler != nullptr
                   ? pooler->template InstantiateFromPool<T>(prefab, position, rotation, parent, worldPosStays)
                   : nullptr;
    }

    // The same six from the auto pooler.
    template <typename T>
    static T* AutoPool(const std::shared_ptr<eng::Template>& prefab)
    {
        auto* pooler = LiveAuto();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab) : nullptr;
    }
    template <typename T>
    static T* AutoPool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position)
    {
        auto* pooler = LiveAuto();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab, position) : nullptr;
    }
    template <typename T>
    static T* AutoPool(const std::shared_ptr<eng::Template>& prefab, const eng::Quat& rotation)
    {
        auto* pooler = LiveAuto();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab, rotation) : nullptr;
    }
    template <typename T>
    static T* AutoPool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position,
                       const eng::Quat& rotation)
    {
        auto* pooler = LiveAuto();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab, position, rotation) : nullptr;
    }
    template <typename T>
    static T* AutoPool(const std::shared_ptr<eng::Template>& prefab, eng::Transform* parent, bool worldPosStays)
    {
        auto* pooler = LiveAuto();
        return pooler != nullptr ? pooler->template InstantiateFromPool<T>(prefab, parent, worldPosStays) : nullptr;
    }
    template <typename T>
    static T* AutoPool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position,
                       const eng::Quat& rotation, eng::Transform* parent, bool worldPosStays)
    {
        auto* pooler = LiveAuto();
        return pooler != nullptr
                   ? pooler->template InstantiateFromPool<T>(prefab, position, rotation, parent, worldPosStays)
                   : nullptr;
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
    /// The pooler if it exists and is not being destroyed.
    static ::sightrun::GenericPooler* LiveGeneric();
    static ::sightrun::AutoPooler* LiveAuto();

    static inline eng::Ref<::sightrun::AutoPooler> _autoPooler;
    static inline eng::Ref<::sightrun::GenericPooler> _genericPooler;
    static inline eng::Ref<PoolerPreWarmer> _poolPreWarmer;
};

} // namespace sightrun
