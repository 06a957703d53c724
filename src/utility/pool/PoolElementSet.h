#pragma once
// A set of pool elements with constant-time insert, erase and membership test, and no allocation
// once its capacity has grown. Each element remembers the one set holding it and its slot there,
// so an element is in at most one set at a time: inserting it elsewhere takes it out of the old
// set. A set that is freed lets go of its elements, and a freed element leaves its set.
// Erasing moves the last element into the hole, so the enumeration order is not stable.

#include "utility/pool/IGenericPoolElement.h"

#include <cstddef>
#include <vector>

namespace sightrun {

class PoolElementSet {
public:
    PoolElementSet() = default;
    ~PoolElementSet();
    PoolElementSet(const PoolElementSet&) = delete;
    PoolElementSet& operator=(const PoolElementSet&) = delete;

    /// Adds `element`, taking it out of any other set first; false when it was already here.
    bool Insert(IGenericPoolElement& element);
    /// Takes `element` out; false when it was not here.
    bool Erase(IGenericPoolElement& element);
    bool Contains(const IGenericPoolElement& element) const { return element._poolSet == this; }

    std::size_t Size() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    /// The element at `index` of the enumeration order (0 <= index < Size()).
    IGenericPoolElement& At(std::size_t index) const { return *_items[index]; }
    /// Takes out and returns the last element of the enumeration order; null when empty.
    IGenericPoolElement* TakeLast();
    /// Replaces the content of `out` with the elements, in enumeration order.
    void CopyTo(std::vector<IGenericPoolElement*>& out) const;
    /// Lets go of every element; keeps the capacity.
    void Clear();

private:
    std::vector<IGenericPoolElement*> _items;
};

} // namespace sightrun
