/*
 * Walks every loaded scene depth first from its roots and sorts the live components it meets into
 * lists of cameras, meshes, particle systems and trails. `Collect` empties the lists and starts
 * the walk, and `Visit` calls itself for the children, handing down whether a model viewport lies
 * at or above them. `ChooseCamera` reads only the camera list, so its answer is as old as the last
 * `Collect`.
 */
#include "engine/render/SceneCollector.h"

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/ui/UiModelViewport.h"

namespace eng {

void SceneCollector::Collect(const World& world)
{
    _cameras.clear();
    _meshes.clear();
    _particles.clear();
    _trails.clear();
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        const Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            Visit(scene.Root(r), false);
        }
    }
}

void SceneCollector::Visit(const SceneObject& object, bool inViewport)
{
    // Parents are visited first, so an object's own switch is all that is left to check.
    if (!object.ActiveSelf() || object.IsDestroying()) {
        // Returning here skips the children too, so one switched-off or dying object hides its
        // whole subtree.
        return;
    }
    // Once true, the flag stays true for everything below, whatever the children are. It is a
    // by-value parameter, so siblings of the viewport are unaffected.
    inViewport = inViewport || UiModelViewport::IsViewport(object);
    const bool interfaceDraws = inViewport && object.Layer() == UiModelViewport::ModelLayer;
    const MeshFilter* filter = nullptr;
    const MeshRenderer* meshRenderer = nullptr;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) {
            continue;
        }
        // Cameras are tested before `interfaceDraws`, so a camera on the model layer below a
        // viewport is still collected.
        if (auto* camera = dynamic_cast<Camera*>(&component)) {
            _cameras.push_back(camera);
        } else if (interfaceDraws) {
            continue;
        } else if (auto* mesh = dynamic_cast<const MeshRenderer*>(&component)) {
            // The first enabled renderer wins and later ones on the same object are ignored; the
            // filter below follows the same rule.
            meshRenderer = meshRenderer != nullptr ? meshRenderer : mesh;
        } else if (auto* meshFilter = dynamic_cast<const MeshFilter*>(&component)) {
            filter = filter != nullptr ? filter : meshFilter;
        } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&component)) {
            _particles.push_back(particles);
        } else if (auto* trail = dynamic_cast<const TrailRenderer*>(&component)) {
            _trails.push_back(trail);
        }
    }
    // The two may sit in either order among the components, so they are paired only after the
    // loop. An object with just one of them draws nothing.
    if (meshRenderer != nullptr && filter != nullptr) {
        _meshes.push_back({meshRenderer, filter});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), inViewport);
    }
}

Camera* SceneCollector::ChooseCamera() const
{
    for (Camera* camera : _cameras) {
        if (camera->Owner().Name() == "Main Camera") {
            return camera;
        }
    }
    return _cameras.empty() ? nullptr : _cameras.front();
}

} // namespace eng
