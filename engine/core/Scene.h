#pragma once
// A named set of root scene objects, owned by the world.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    World& GetWorld() const { return *_world; }

    /// Creates an active root object at the origin.
    SceneObject& CreateObject(std::string name);

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t index) const { return *_roots[index]; }
    /// The object at a slash-separated path from a root ("Level/Road/Start"), or null.
    SceneObject* Find(std::string_view path) const;

    /// True from `World::UnloadScene` until the scene is removed at the end of the frame.
    bool IsUnloading() const { return _unloading; }

private:
    friend class SceneObject;
    friend class World;

    World* _world;
    std::string _name;
    bool _unloading = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace eng
