#pragma once
// One pool, for one template: the elements handed out and the idle ones, switched off under the
// pool's holder object. The pool's key (written into each element's `PoolRef`) is unique per pool
// within the program run.

#include "engine/core/Object.h"
#include "utility/pool/PoolElementSet.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class Template;
class Transform;
} // namespace eng

namespace sightrun {

class IGenericPoolElement;

class GenericPool {
public:
    GenericPool(std::shared_ptr<eng::Template> prefab, eng::Transform& parent);
    virtual ~GenericPool() = default;
    GenericPool(const GenericPool&) = delete;
    GenericPool& operator=(const GenericPool&) = delete;

    /// Transform of the holder object; idle elements are its children.
    eng::Ref<eng::Transform> Parent;
    std::shared_ptr<eng::Template> Prefab;
    PoolElementSet InUseElements;
    PoolElementSet AvailableElements;

    /// The key its elements carry in `PoolRef`.
    std::int32_t Key() const { return _key; }

    bool HasAvailableElements() const { return !AvailableElements.Empty(); }
    int AvailableElementsCount() const { return static_cast<int>(AvailableElements.Size()); }
    bool HasInUseElements() const { return !InUseElements.Empty(); }

    /// Moves the first available element of the set's enumeration order (the one given back last)
    /// to the in-use set and returns it as T; null when none is available (or it is no T).
    template <typename T>
    T* PoolFirst()
    {
        return dynamic_cast<T*>(TakeFirst());
    }
    /// The same, untyped.
    IGenericPoolElement* TakeFirst();

    /// Keeps the first `objCount` available elements and destroys the rest (removed from the pool
    /// first). A count below 1 does nothing.
    virtual void TrimTo(int objCount);

    /// Adopts a new element: writes the key into its `PoolRef` and puts it in use.
    void AddToPool(IGenericPoolElement& element);
    /// Takes the element back: available, no longer in use, `IsCommissioned` false.
    void ReturnToPool(IGenericPoolElement& element);
    /// Forgets the element, whichever set holds it.
    void RemoveFromPool(IGenericPoolElement& element);
    /// Decommissions every element in use (each returns itself), then empties the in-use set.
    void ForceDecommissionAll();

private:
    std::int32_t _key;
    /// Scratch of `TrimTo` and `ForceDecommissionAll`; empty between calls, capacity kept.
    std::vector<IGenericPoolElement*> _elementBuffer;
};

} // namespace sightrun
