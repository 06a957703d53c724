/*
 * Creates and looks up a scene's root objects, handing deeper paths on to the root found.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace eng {

Scene::Scene(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

// Defined here because destroying the roots needs the complete SceneObject type.
Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name)
{
    _roots.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    return *_roots.back();
}

SceneObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() == rootName) {
            // For "Level/Road/Start", root "Level" searches "Road/Start". The first root of that
            // name decides, even if a later namesake would match.
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

} // namespace eng
