#pragma once
// A node of a scene: a name, an active switch, a layer, one transform, components and children.
// A scene object owns its components and children; the scene owns its root objects.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Scene;
class World;

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// The object's own switch.
    bool ActiveSelf() const { return _active; }
    /// Its own switch and every parent's; false once the object is being destroyed.
    bool ActiveInHierarchy() const;
    /// Switches the object; its components and its children's follow (enable or disable).
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    /// Marked objects are kept when their scene is unloaded: they move, with their children, to
    /// the world's "DontDestroyOnLoad" scene (a marked child leaves its unloaded parent for it).
    bool SurvivesUnload() const { return _survivesUnload; }
    void SetSurvivesUnload(bool survives) { _survivesUnload = survives; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    SceneObject* Parent() const { return _parent; }
    Scene& GetScene() const { return *_scene; }
    World& GetWorld() const;

    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children[index]; }
    /// The descendant at a slash-separated path of child names ("Body/Head"), or null.
    SceneObject* Find(std::string_view path) const;

    /// Creates an active child at the origin of this object's space.
    SceneObject& CreateChild(std::string name);

    /// Creates a component of type T on this object; its `Awake` and `OnEnable` run at once
    /// when the object is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /// The first component of type T (or derived from it), or null. Components being destroyed
    /// are still found until they are freed.
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    /// The first T on this object or a descendant, depth first; inactive ones only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    /// Appends every T on this object and its descendants to `out`, depth first.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                out.push_back(found);
            }
        }
        for (const auto& child : _children) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }

    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class TreeBuilder; // builds content: components first, hooks after

    void Attach(std::unique_ptr<Component> component);
    /// Attaches without running any hook; `AwakeTree` and `RefreshHierarchy` bring it to life.
    void AttachDormant(std::unique_ptr<Component> component, bool enabled);
    /// Runs `Awake` on every component of this object and its descendants that has not had it,
    /// while its object is active in hierarchy; nothing else.
    void AwakeTree();
    /// Moves ownership of this object under `parent` (null: a root of the parent's scene or of
    /// its own), then brings its components in line with the new activity.
    void SetParent(SceneObject* parent);
    void MoveToScene(Scene& scene);
    /// Runs `Refresh` on every component of this object and its descendants.
    void RefreshHierarchy();
    void MarkDestroyingTree();
    std::unique_ptr<SceneObject> DetachFromOwner();
    std::unique_ptr<Component> DetachComponent(Component& component);

    std::string _name;
    bool _active = true;
    bool _survivesUnload = false;
    int _layer = 0;
    Scene* _scene;
    SceneObject* _parent = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
};

} // namespace eng
