/*
 * Routes a template to its pool on the way out and an element to its pool on the way back.
 * PoolerLibrary owns the pools and is searched by template; HashReference finds the same pools by
 * the key each element carries. A hand-out runs through HandOut, TakeFromPool and ObtainElement,
 * and copies the template only when no idle element is left. Pre-warming goes the other way: it
 * builds switched-off copies and sends them in through PoolingExt as if they were being returned.
 */
#include "utility/pool/GenericPooler.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {

const eng::AutoRegister GenericPooler::Registration([] { eng::Register<GenericPooler>("GenericPooler"); });

GenericPooler::~GenericPooler() = default;

void GenericPooler::Awake()
{
    // A virtual step, so that a derived pooler such as AutoPooler can register in its own role
    // without also taking the generic one.
    AfterAwake();
}

void GenericPooler::AfterAwake()
{
    PoolingExt::UseForExtensions(*this);
}

GenericPool& GenericPooler::InstantiatePool(const std::shared_ptr<eng::Template>& prefab)
{
    // The holder is made at the scene's root and then moved under the pooler keeping its world
    // placement, so it sits where the world origin is whatever the pooler's placement.
    eng::SceneObject& holder = Owner().GetScene().CreateObject(prefab->RootName() + " Pool");
    holder.GetTransform().SetParent(&GetTransform(), true);
    auto pool = std::make_unique<GenericPool>(prefab, holder.GetTransform());
    GenericPool& added = *pool;
    // The raw pointer stays good after the move below, which transfers ownership but not the pool
    // itself. Callers look with FindPool first: assigning over an existing entry would free the
    // old pool while its key still led to it.
    HashReference[added.Key()] = &added;
    PoolerLibrary[prefab.get()] = std::move(pool);
    return added;
}

GenericPool* GenericPooler::FindPool(const eng::Template& prefab) const
{
    // The key is the template's address, not its content. The pool's own shared pointer keeps the
    // template alive, so the address cannot pass to another template meanwhile.
    const auto found = PoolerLibrary.find(&prefab);
    return found != PoolerLibrary.end() ? found->second.get() : nullptr;
}

PoolHandOut GenericPooler::TakeFromPool(const std::shared_ptr<eng::Template>& prefab)
{
    if (!prefab) {
        eng::Log::Warning("{}No template to take from the pool", SceneExt::ComponentName(*this));
        return {};
    }
    GenericPool* pool = FindPool(*prefab);
    return ObtainElement(pool != nullptr ? *pool : InstantiatePool(prefab));
}

PoolHandOut GenericPooler::ObtainElement(GenericPool& pool)
{
    if (IGenericPoolElement* element = pool.TakeFirst()) {
        return {element, &element->ElementObject()};
    }
    return InstantiateNew(pool);
}

PoolHandOut GenericPooler::InstantiateNew(GenericPool& pool)
{
    eng::SceneObject* instance = GetWorld().Instantiate(pool.Prefab, pool.Parent.Get(), false);
    if (instance == nullptr) {
        return {};
    }
    IGenericPoolElement* element = instance->GetComponent<IGenericPoolElement>();
    for (std::size_t i = 0; element == nullptr && i < instance->ChildCount(); ++i) {
        element = instance->Child(i).GetComponent<IGenericPoolElement>();
    }
    if (element != nullptr) {
        pool.AddToPool(*element);
        OnInstantiateNewPostProcess(*element);
    }
    return {element, instance};
}

void GenericPooler::OnInstantiateNewPostProcess(IGenericPoolElement& /*element*/) {}

PoolHandOut GenericPooler::HandOut(const std::shared_ptr<eng::Template>& prefab, const Placement& placement)
{
    const PoolHandOut handOut = TakeFromPool(prefab);
    IGenericPoolElement* element = handOut.Element;
    // A copy without a pool element belongs to no pool and is passed on unplaced and
    // uncommissioned; As can still look for the wanted component on its root object.
    if (element == nullptr) {
        return handOut;
    }
    eng::Transform& transform = element->ElementTransform();
    // HasParent is separate from the pointer so that a null Parent still reaches SetParent.
    // Parenting comes before placing, since a later SetParent that does not keep the world
    // position could shift the element.
    if (placement.HasParent) {
        transform.SetParent(placement.Parent, placement.WorldPositionStays);
    }
    if (placement.Position != nullptr) {
        transform.SetPosition(*placement.Position);
    }
    if (placement.Rotation != nullptr) {
        transform.SetRotation(*placement.Rotation);
    }
    element->SetIsCommissioned(true);
    element->Commission();
    return handOut;
}

void GenericPooler::SustainPool(const std::shared_ptr<eng::Template>& prefab, int objCount, const eng::Vec3& prewarmPos,
                                bool autoPool)
{
    if (!prefab) {
        return;
    }
    GenericPool* pool = FindPool(*prefab);
    if (pool == nullptr) {
        InitializeObjects(prefab, objCount, prewarmPos, autoPool);
        return;
    }
    // Elements in use are not counted. With objCount 5, 3 idle elements lead to 2 new copies,
    // while 8 idle ones lead to 3 being destroyed.
    const int available = pool->AvailableElementsCount();
    if (available > objCount) {
        pool->TrimTo(objCount);
    } else if (available < objCount) {
        InitializeObjects(prefab, objCount - available, prewarmPos, autoPool);
    }
}

void GenericPooler::InitializeObjects(const std::shared_ptr<eng::Template>& prefab, int objCount,
                                      const eng::Vec3& prewarmPos, bool isAuto)
{
    if (!prefab) {
        return;
    }
    GenericPool* found = FindPool(*prefab);
    GenericPool& pool = found != nullptr ? *found : InstantiatePool(prefab);
    // A count of 0 or less makes no copies, though the pool now exists. A failure part way keeps
    // the copies already returned to the pool.
    for (int i = 0; i < objCount; ++i) {
        eng::SceneObject* instance = GetWorld().Instantiate(prefab);
        if (instance == nullptr) {
            return;
        }
        instance->SetActive(false);
        instance->GetTransform().SetPosition(prewarmPos);
        IGenericPoolElement* element = instance->GetComponent<IGenericPoolElement>();
        if (element == nullptr) {
            // A copy that could never come back would lie about unseen; pre-warming needs the
            // element on the root.
            eng::Log::Warning("{}Template {} has no pool element on its root; not pre-warmed",
                              SceneExt::ComponentName(*this), prefab->RootName());
            GetWorld().Destroy(*instance);
            return;
        }
        // Flag and key must be set before the return: the flag selects the pooler, and the key
        // selects the pool within it.
        element->SetUsesAutoPool(isAuto);
        element->SetPoolRef(pool.Key());
        PoolingExt::ReturnToPool(*element);
    }
}

void GenericPooler::ReturnToPool(IGenericPoolElement& element)
{
    const auto found = HashReference.find(element.PoolRef());
    if (found == HashReference.end()) {
        eng::Log::Warning("{}No pool with key {} to return {} to", SceneExt::ComponentName(*this), element.PoolRef(),
                          element.ElementObject().Name());
        return;
    }
    GenericPool& pool = *found->second;
    eng::Transform& transform = element.ElementTransform();
    // An element handed out in place is still under the holder; its placement stays as it is.
    if (transform.Parent() != pool.Parent.Get()) {
        transform.SetParent(pool.Parent.Get(), true);
    }
    // Returning an element that is already idle leaves the sets unchanged, because Insert finds it
    // in its own set.
    pool.ReturnToPool(element);
}

void GenericPooler::RemoveFromPool(IGenericPoolElement& element)
{
    const auto found = HashReference.find(element.PoolRef());
    if (found != HashReference.end()) {
        found->second->RemoveFromPool(element);
    }
}

void GenericPooler::ForceDecommissionAll()
{
    // PoolerLibrary must not gain a pool during this walk, as a rehash would invalidate the
    // iterators; this binds the Decommission code that runs from here.
    for (auto& [prefab, pool] : PoolerLibrary) {
        pool->ForceDecommissionAll();
    }
}

} // namespace sightrun
