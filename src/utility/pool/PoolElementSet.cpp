/*
 * Keeps pool elements in a vector while each element records its set and slot, so insertion and
 * removal need no search. An element is in at most one set, and Insert moves it out of the
 * previous one. Both destructors cut the link.
 */
#include "utility/pool/PoolElementSet.h"

namespace sightrun {

IGenericPoolElement::~IGenericPoolElement()
{
    if (_poolSet != nullptr) {
        _poolSet->Erase(*this);
    }
}

PoolElementSet::~PoolElementSet()
{
    Clear();
}

bool PoolElementSet::Insert(IGenericPoolElement& element)
{
    if (element._poolSet == this) {
        return false;
    }
    if (element._poolSet != nullptr) {
        element._poolSet->Erase(element);
    }
    element._poolSet = this;
    element._poolSlot = static_cast<std::int32_t>(_items.size());
    _items.push_back(&element);
    return true;
}

bool PoolElementSet::Erase(IGenericPoolElement& element)
{
    if (element._poolSet != this) {
        return false;
    }
    const auto slot = static_cast<std::size_t>(element._poolSlot);
    IGenericPoolElement* last = _items.back();
    // The last element fills the gap, so order is not kept: erasing A from [A, B, C] gives [C, B].
    // If the element is itself last, these writes change nothing.
    _items[slot] = last;
    last->_poolSlot = static_cast<std::int32_t>(slot);
    _items.pop_back();
    element._poolSet = nullptr;
    element._poolSlot = -1;
    return true;
}

IGenericPoolElement* PoolElementSet::TakeLast()
{
    if (_items.empty()) {
        return nullptr;
    }
    IGenericPoolElement* element = _items.back();
    Erase(*element);
    return element;
}

void PoolElementSet::CopyTo(std::vector<IGenericPoolElement*>& out) const
{
    out.assign(_items.begin(), _items.end());
}

void PoolElementSet::Clear()
{
    for (IGenericPoolElement* element : _items) {
        element->_poolSet = nullptr;
        element->_poolSlot = -1;
    }
    _items.clear();
}

} // namespace sightrun
