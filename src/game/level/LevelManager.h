#pragma once
// Builds the finish area of each level (landmark, suitcase, fireworks, finish line) from the
// level's configuration, placed relative to the road's tagged points, and drives the finish: the
// fireworks when the runner passes the finish point, the landmark's effect and the suitcase's
// opening when it reaches the attraction point, and then the runner's `Complete`. It knows the
// runner only through `Runner` (core/Runner.h); the runner knows it by its statics below.
//
// Directions: A is the attraction point, F the finish point, d the unit vector from F towards A
// (the straight line, not the road's curve). Objects "face A" with their forward axis pointing at
// A and the world's up as their up hint.

#include "core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
class ControlPoint;
class MeshFilter;
class SceneObject;
class Template;
class Transform;
} // namespace eng

namespace sightrun {

class AttractionGeneric;
class Firework;
class ObstacleGeneric;
class Suitcase;

/// One obstacle's danger zone on the road.
struct DangerZone {
    eng::Ref<ObstacleGeneric> Obstacle;
    /// The drawn patch; null when none of the obstacle's reach is on the road.
    eng::Ref<eng::MeshFilter> Patch;
    /// Road distances where the patch begins and ends (both the obstacle's own distance when there
    /// is no patch).
    float From = 0.0f;
    float To = 0.0f;
};

class LevelManager : public eng::Component {
public:
    /// The instance in the main scene, set at its creation; reads null once it is gone.
    static inline eng::Ref<LevelManager> Instance;
    /// Fired by the runner on entering `Finish`: starts the fireworks.
    static inline Signal<> LaunchFireworkEffect{"LaunchFireworkEffect"};
    /// Fired by the runner on entering `Attraction`: starts the landmark and the suitcase.
    static inline Signal<> LaunchCompleteEffect{"LaunchCompleteEffect"};
    /// The current road's tagged points, stored by the runner's level reset before `Init`.
    static inline eng::Ref<eng::ControlPoint> StartPoint;
    static inline eng::Ref<eng::ControlPoint> FinishPoint;
    static inline eng::Ref<eng::ControlPoint> AttractionPoint;

    /// Name of the object that parents everything built for one finish area.
    static constexpr const char* FinishObjectsName = "Finish Objects";
    /// Name of the object that parents the danger zones of one level.
    static constexpr const char* DangerZonesName = "Danger Zones";

    /// Tint of the danger zones (content key "dangerZoneColor"): reads as danger, and its alpha
    /// keeps the road showing through.
    eng::Color DangerZoneColor{0.95f, 0.22f, 0.15f, 0.4f};
    /// Width of the drawn road (content key "roadWidth"); the zones stay within it.
    float RoadWidth = 6.0f;

    /// Builds the finish area of the current level configuration and the danger zones of the
    /// obstacles on the runner's road, destroying the previous ones first. Missing templates or
    /// points are logged and skipped; without a runner on a road there are no zones.
    void Init();
    /// Stops the fireworks show and the complete-effect wait, destroys the finish area and the
    /// danger zones (deferred to the end of the frame) and forgets their objects.
    void Clear();

    /// The danger zones of the current road, nearest the start first.
    const std::vector<DangerZone>& DangerZones() const { return _dangerZones; }

    /// The placed landmark's transform; null when the level has no landmark.
    eng::Transform* AttractionTransform() const;
    /// The landmark's mean pulse scale (`AttractionEffect::Scale`); for a landmark without that
    /// effect the mean of its local scale; 0 without a landmark.
    float AttractionAverageScale() const;
    /// The placed suitcase's transform; null when there is none.
    eng::Transform* SuitcaseTransform() const;
    /// The parent of the current finish area; null before `Init` and after `Clear`.
    eng::SceneObject* FinishObjects() const { return _finishObjects.Get(); }
    /// The placed fireworks in creation order (entries read null once a firework is gone).
    const std::vector<eng::Ref<Firework>>& Fireworks() const { return _fireworks; }

    /// Forgets the instance and the points and drops every subscriber of the two signals.
    static void ResetStatics();
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    eng::Routine LaunchFireworkEffectCor();
    eng::Routine LaunchCompleteEffectCor();
    void StartFireworks();
    void StartCompleteEffect();
    /// A copy of `original` under the finish objects, or null (logged) without a template.
    eng::SceneObject* CreateUnderFinishObjects(const std::shared_ptr<eng::Template>& original, const char* what);
    /// Marks the danger zone of every obstacle in the scene of the runner's road.
    void BuildDangerZones();

    eng::Ref<eng::SceneObject> _finishObjects;
    eng::Ref<eng::Transform> _finishObjectsTransform;
    bool _alreadyInit = false;
    eng::Ref<AttractionGeneric> _attraction;
    eng::Ref<Suitcase> _suitcase;
    std::vector<eng::Ref<Firework>> _fireworks;
    eng::Ref<eng::SceneObject> _dangerZonesRoot;
    std::vector<DangerZone> _dangerZones;
    eng::RoutineHandle _fireworkCor;
    eng::RoutineHandle _completeEffectCor;
};

} // namespace sightrun
