#pragma once
// A set of non-owned pointers with constant-time insert, erase and membership test and no
// allocation once its capacity has grown. Each element keeps its own slot number (intrusive),
// read through `SlotOf`, so an element can be in several sets at once, one slot per set.
//
// Erasing leaves a hole that `Compact()` closes; holes make erase safe while the set is being
// walked with `ForEach`, and inserts during a walk are seen by that walk only if it walks by index
// past the old end (`ForEach` does not: it visits the elements present when it began).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

template <typename T, std::int32_t& (*SlotOf)(T&)>
class IndexedSet {
public:
    /// Adds `item` unless it is already in; returns whether it was added.
    bool Insert(T& item)
    {
        std::int32_t& slot = SlotOf(item);
        if (slot >= 0) {
            return false;
        }
        slot = static_cast<std::int32_t>(_items.size());
        _items.push_back(&item);
        return true;
    }

    /// Takes `item` out, leaving a hole; returns whether it was in.
    bool Erase(T& item)
    {
        std::int32_t& slot = SlotOf(item);
        if (slot < 0) {
            return false;
        }
        _items[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        ++_holes;
        return true;
    }

    bool Contains(T& item) const { return SlotOf(item) >= 0; }

    /// Number of elements, holes excluded.
    std::size_t Size() const { return _items.size() - _holes; }
    bool Empty() const { return Size() == 0; }

    /// Calls `visit(T&)` for each element present when the walk began that is still in the set
    /// when its turn comes.
    template <typename Visit>
    void ForEach(Visit&& visit)
    {
        const std::size_t end = _items.size();
        for (std::size_t i = 0; i < end; ++i) {
            if (T* item = _items[i]) {
                visit(*item);
            }
        }
    }

    /// Closes the holes, keeping the order of the remaining elements.
    void Compact()
    {
        if (_holes == 0) {
            return;
        }
        std::size_t write = 0;
        for (T* item : _items) {
            if (item != nullptr) {
                SlotOf(*item) = static_cast<std::int32_t>(write);
                _items[write++] = item;
            }
        }
        _items.resize(write);
        _holes = 0;
    }

    /// Empties the set and marks every former element as out of it; keeps the capacity.
    void Clear()
    {
        for (T* item : _items) {
            if (item != nullptr) {
                SlotOf(*item) = -1;
            }
        }
        _items.clear();
        _holes = 0;
    }

    void Reserve(std::size_t capacity) { _items.reserve(capacity); }

private:
    std::vector<T*> _items;
    std::size_t _holes = 0;
};

} // namespace eng
