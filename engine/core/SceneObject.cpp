/*
 * Maintains the object tree: ownership, activity, lookup and moves between parents and scenes.
 * Each object is held by exactly one list, its parent's children or its scene's roots, and _parent
 * tells which. Changes to activity or parentage end in RefreshHierarchy, which walks the subtree
 * so that components can follow. Content can also be attached dormant first and woken afterwards
 * through AwakeTree.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace eng {
namespace {

template <typename T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owners, const T& item)
{
    auto it = std::find_if(owners.begin(), owners.end(), [&](const auto& p) { return p.get() == &item; });
    assert(it != owners.end());
    std::unique_ptr<T> taken = std::move(*it);
    // The slot is already empty, so erasing it destroys nothing and keeps the order of the rest.
    owners.erase(it);
    return taken;
}

} // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : _name(std::move(name)), _scene(&scene), _transform(*this) {}

SceneObject::~SceneObject()
{
    // Children go before components so that nothing below outlives what it hangs from.
    _children.clear();
    _components.clear();
}

World& SceneObject::GetWorld() const
{
    return _scene->GetWorld();
}

bool SceneObject::ActiveInHierarchy() const
{
    for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
        // Checking the mark at each level means that marking a parent deactivates everything below
        // it at once.
        if (!o->_active || o->IsDestroying()) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active)
{
    if (_active == active) {
        return;
    }
    _active = active;
    RefreshHierarchy();
}

SceneObject* SceneObject::Find(std::string_view path) const
{
    const SceneObject* current = this;
    // "Body/Head" steps to "Body", then "Head". An empty path gives this object itself, and among
    // children of the same name only the first is followed.
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

SceneObject& SceneObject::CreateChild(std::string name)
{
    auto child = std::make_unique<SceneObject>(*_scene, std::move(name));
    child->_parent = this;
    _children.push_back(std::move(child));
    return *_children.back();
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached._owner = this;
    _components.push_back(std::move(component));
    // Comes last so that hooks run here already find the component on its owner.
    attached.Refresh();
}

void SceneObject::AttachDormant(std::unique_ptr<Component> component, bool enabled)
{
    component->_owner = this;
    component->_enabled = enabled;
    _components.push_back(std::move(component));
}

void SceneObject::AwakeTree()
{
    // By index: an Awake may add components or children, which wake as they are added.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // The reference stays good when the list grows, since the components themselves live on
        // the heap.
        Component& component = *_components[i];
        // Asked again for each component, because an earlier Awake may have switched the object
        // off.
        if (!component._awoken && ActiveInHierarchy()) {
            // Set before the call, so that a nested walk started from Awake does not wake the
            // component twice.
            component._awoken = true;
            component.Awake();
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->AwakeTree();
    }
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner()
{
    // Relies on _parent and _scene still naming the current holder, so it has to run before either
    // changes.
    return _parent != nullptr ? TakeOut(_parent->_children, *this) : TakeOut(_scene->_roots, *this);
}

std::unique_ptr<Component> SceneObject::DetachComponent(Component& component)
{
    return TakeOut(_components, component);
}

void SceneObject::SetParent(SceneObject* parent)
{
    if (parent == _parent) {
        return;
    }
    // The walk starts at the new parent itself, so parenting an object to itself is refused too,
    // without any message.
    for (const SceneObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == this) {
            return; // would make the object its own ancestor
        }
    }
    // Holds the object while it is in neither list; without it, leaving the old list would destroy
    // the object.
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    _parent = parent;
    if (parent != nullptr) {
        // The new parent may be in another scene. With a null parent the scene stays as it is and
        // the object becomes one of its roots.
        MoveToScene(*parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    // Must follow the relinking, since activity is worked out by climbing the new parents.
    RefreshHierarchy();
}

void SceneObject::MoveToScene(Scene& scene)
{
    _scene = &scene;
    for (const auto& child : _children) {
        // Descendants keep their own scene pointer, which GetWorld and DetachFromOwner read, so
        // all of them must change.
        child->MoveToScene(scene);
    }
}

void SceneObject::RefreshHierarchy()
{
    // By index: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // An object's own components are refreshed before those of its children.
        _components[i]->Refresh();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshHierarchy();
    }
}

// Only sets flags; nothing is freed and no hook is run from here.
void SceneObject::MarkDestroyingTree()
{
    MarkDestroying();
    for (const auto& component : _components) {
        component->MarkDestroying();
    }
    for (const auto& child : _children) {
        child->MarkDestroyingTree();
    }
}

} // namespace eng
