#pragma once
// The scene component that keeps one pool per template and hands elements out of them. Elements
// go back only when their owner decommissions them. At creation it registers itself as
// `PoolingExt`'s generic pooler; the rest of the game goes through `PoolingExt`.
//
// Handing out reuses an idle element when the template's pool has one and copies the template
// otherwise; then the element is placed (parent first, then world position and rotation), marked
// commissioned and `Commission`ed. Hand-out, return and removal cost constant time and, once the
// pools have grown, allocate nothing.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "utility/pool/GenericPool.h"
#include "utility/pool/IGenericPoolElement.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {
class AutoRegister;
class SceneObject;
class Template;
class Transform;
} // namespace eng

namespace sightrun {

/// What one hand-out produced: the element (null when the template carries none) and the root
/// object of the copy handed out (null when nothing could be made).
struct PoolHandOut {
    IGenericPoolElement* Element = nullptr;
    eng::SceneObject* Instance = nullptr;
};

class GenericPooler : public eng::Component {
public:
    GenericPooler() = default;
    ~GenericPooler() override;

    /// Pools by template.
    std::unordered_map<const eng::Template*, std::unique_ptr<GenericPool>> PoolerLibrary;
    /// The same pools by key.
    std::unordered_map<std::int32_t, GenericPool*> HashReference;

    // Hand-out; each returns the element as T, or null when nothing could be handed out.
    template <typename T>
    T* InstantiateFromPool(const std::shared_ptr<eng::Template>& prefab)
    {
        return As<T>(HandOut(prefab, {}));
    }
    template <typename T>
    T* InstantiateFromPool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position)
    {
        return As<T>(HandOut(prefab, {.Position = &position}));
    }
    template <typename T>
    T* InstantiateFromPool(const std::shared_ptr<eng::Template>& prefab, const eng::Quat& rotation)
    {
        return As<T>(HandOut(prefab, {.Rotation = &rotation}));
    }
    template <typename T>
    T* InstantiateFromPool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position,
                           const eng::Quat& rotation)
    {
        return As<T>(HandOut(prefab, {.Position = &position, .Rotation = &rotation}));
    }
    template <typename T>
    T* InstantiateFromPool(const std::shared_ptr<eng::Template>& prefab, eng::Transform* parent,
                           bool worldPositionStays)
    {
        return As<T>(HandOut(prefab, {.HasParent = true, .Parent = parent, .WorldPositionStays = worldPositionStays}));
    }
    template <typename T>
    T* InstantiateFromPool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position,
                           const eng::Quat& rotation, eng::Transform* parent, bool worldPositionStays)
    {
        return As<T>(HandOut(prefab, {&position, &rotation, true, parent, worldPositionStays}));
    }
    template <typename T>
    T* InstantiateFromPool(const std::shared_ptr<eng::Template>& prefab, const eng::Vec3& position,
                           eng::Transform* parent, bool worldPositionStays)
    {
        return As<T>(HandOut(prefab, {&position, nullptr, true, parent, worldPositionStays}));
    }
    template <typename T>
    T* InstantiateFromPool(const std::shared_ptr<eng::Template>& prefab, const eng::Quat& rotation,
                           eng::Transform* parent, bool worldPositionStays)
    {
        return As<T>(HandOut(prefab, {nullptr, &rotation, true, parent, worldPositionStays}));
    }

    /// The template's pool (made when missing), then `ObtainElement` of it. Not yet placed or
    /// commissioned.
    PoolHandOut TakeFromPool(const std::shared_ptr<eng::Template>& prefab);
    /// An idle element of the pool when it has one, else `InstantiateNew`.
    virtual PoolHandOut ObtainElement(GenericPool& pool);
    /// A new copy of the template under the pool's holder; its element (on the root, else on
    /// the first child that has one) is adopted by the pool and post-processed.
    virtual PoolHandOut InstantiateNew(GenericPool& pool);
    /// Runs on every element this pooler creates on demand.
    virtual void OnInstantiateNewPostProcess(IGenericPoolElement& element);

    /// A new pool for the template, with its holder object under this pooler.
    GenericPool& InstantiatePool(const std::shared_ptr<eng::Template>& prefab);
    /// The template's pool, or null.
    GenericPool* FindPool(const eng::Template& prefab) const;

    /// Brings the template's idle elements to exactly `objCount`: trims surplus, pre-warms what
    /// is missing (parked at `prewarmPos`).
    void SustainPool(const std::shared_ptr<eng::Template>& prefab, int objCount, const eng::Vec3& prewarmPos,
                     bool autoPool);
    /// Makes `objCount` idle elements of the template, switched off, under its pool's holder.
    void InitializeObjects(const std::shared_ptr<eng::Template>& prefab, int objCount, const eng::Vec3& prewarmPos,
                           bool isAuto);

    /// Takes a handed-out element back into the pool its `PoolRef` names, keeping its world
    /// placement under the pool's holder. An unknown key is logged and ignored.
    void ReturnToPool(IGenericPoolElement& element);
    /// Forgets the element if its key names one of this pooler's pools.
    virtual void RemoveFromPool(IGenericPoolElement& element);
    /// Decommissions every element in use, pool by pool.
    void ForceDecommissionAll();

protected:
    /// The creation step: runs `AfterAwake`.
    void Awake() override;
    /// Registers this pooler as `PoolingExt`'s generic pooler.
    virtual void AfterAwake();

private:
    static const eng::AutoRegister Registration;

    struct Placement {
        const eng::Vec3* Position = nullptr;
        const eng::Quat* Rotation = nullptr;
        bool HasParent = false;
        eng::Transform* Parent = nullptr;
        bool WorldPositionStays = false;
    };

    PoolHandOut HandOut(const std::shared_ptr<eng::Template>& prefab, const Placement& placement);

    template <typename T>
    static T* As(const PoolHandOut& handOut)
    {
        if (T* typed = dynamic_cast<T*>(handOut.Element)) {
            return typed;
        }
        return handOut.Instance != nullptr ? handOut.Instance->GetComponent<T>() : nullptr;
    }
};

} // namespace sightrun
