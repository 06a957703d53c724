#pragma once
// Builds scene objects from checked plans and brings them to life. Internal to engine/data.
//
// Order, for a scene and for a template copy alike: every object and component is created and
// every field filled (components stay dormant, no hook runs); then references are resolved, so
// the order of the file does not matter; then `Awake` runs on every component whose object is
// active, depth first in file order; then `OnEnable` on every enabled one, in the same order.
// So each Awake sees all fields of all new components filled, and each OnEnable sees every new
// component awake. `Start` follows before the components' first frame update, as usual.

#include "engine/data/detail/Plan.h"

#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace eng {

class Component;
class Scene;
class SceneObject;
class Template;
class Transform;
class World;

class TreeBuilder {
public:
    /// Builds the roots of a scene file into `scene`.
    static void BuildScene(Scene& scene, const std::vector<detail::ObjectPlan>& roots);
    /// A copy of `original` (see `World::Instantiate`); null when there is nothing to copy, no
    /// scene to put it in, or the template is already being copied further up (a template whose
    /// components copy it again from their hooks would never end).
    static SceneObject* Instantiate(World& world, const std::shared_ptr<Template>& original, Transform* parent,
                                    bool worldPositionStays, const Vec3* position, const Quat* rotation);
    /// Forgets the templates being copied (part of `Content::Reset`).
    static void ResetInstantiating();

private:
    friend class TreeBuilderSteps;

    static void Attach(SceneObject& object, std::unique_ptr<Component> component, bool enabled);
    /// Awake of all, then OnEnable of all, for the trees under `roots` that still exist.
    static void Awaken(const std::vector<Ref<SceneObject>>& roots);
};

} // namespace eng
