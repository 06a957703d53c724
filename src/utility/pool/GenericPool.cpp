#include "utility/pool/GenericPool.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "utility/pool/IGenericPoolElement.h"

#include <limits>

namespace sightrun {
namespace {

// Keys start at 1, so the 0 of an element no pool has adopted never matches a pool. The counter
// only ever grows: a pool made after another was freed never takes its key.
std::int32_t NextPoolKey()
{
    static std::int32_t next = 0;
    next = next == std::numeric_limits<std::int32_t>::max() ? 1 : next + 1;
    return next;
}

} // namespace

GenericPool::GenericPool(std::shared_ptr<eng::Template> prefab, eng::Transform& parent)
    : Parent(parent), Prefab(std::move(prefab)), _key(NextPoolKey())
{}

IGenericPoolElement* GenericPool::TakeFirst()
{
    IGenericPoolElement* element = AvailableElements.TakeLast();
    if (element != nullptr) {
        InUseElements.Insert(*element);
    }
    return element;
}

void GenericPool::TrimTo(int objCount)
{
    if (objCount < 1) {
        return;
    }
    AvailableElements.CopyTo(_elementBuffer);
    for (std::size_t i = static_cast<std::size_t>(objCount); i < _elementBuffer.size(); ++i) {
        IGenericPoolElement& element = *_elementBuffer[i];
        RemoveFromPool(element);
        eng::SceneObject& object = element.ElementObject();
        object.GetWorld().Destroy(object);
    }
    _elementBuffer.clear();
}

void GenericPool::AddToPool(IGenericPoolElement& element)
{
    element.SetPoolRef(_key);
    InUseElements.Insert(element);
}

void GenericPool::ReturnToPool(IGenericPoolElement& element)
{
    AvailableElements.Insert(element); // also leaves the in-use set
    element.SetIsCommissioned(false);
}

void GenericPool::RemoveFromPool(IGenericPoolElement& element)
{
    AvailableElements.Erase(element);
    InUseElements.Erase(element);
}

void GenericPool::ForceDecommissionAll()
{
    InUseElements.CopyTo(_elementBuffer);
    for (IGenericPoolElement* element : _elementBuffer) {
        element->Decommission();
    }
    InUseElements.Clear();
    _elementBuffer.clear();
}

} // namespace sightrun
