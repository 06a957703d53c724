/*
 * Builds and tears down what a level places around its road: tinted danger patches under the
 * obstacles, and a finish area with landmark, suitcase, fireworks and finish line. `Init` reads
 * the road from the runner's path follower and the finish settings from the game manager's current
 * level configuration, and hangs everything under two root objects that `Clear` later destroys.
 * Two static events start the finish routines, which work on the objects `Init` stored, so `Init`
 * has to come first for them to have anything to show. The second routine ends the level by moving
 * the runner to its complete state once the suitcase is gone or inactive.
 */
#include "game/level/LevelManager.h"

#include "core/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "game/GameManager.h"
#include "game/LevelConfig.h"
#include "game/level/DangerPatch.h"
#include "gameplay/finish/AttractionEffect.h"
#include "gameplay/finish/AttractionGeneric.h"
#include "gameplay/finish/Firework.h"
#include "gameplay/finish/Suitcase.h"
#include "gameplay/obstacles/ObstacleGeneric.h"
#include "utility/SceneExt.h"

#include <algorithm>
#include <cstddef>

namespace sightrun {
namespace {

eng::Vec3 PointPosition(const eng::Ref<eng::ControlPoint>& point, const char* name, const LevelManager& manager)
{
    // A missing point is not fatal: the caller gets the world origin and carries on, and the
    // warning names which point was absent.
    if (const eng::ControlPoint* found = point.Get()) {
        return found->GetTransform().Position();
    }
    eng::Log::Warning("{}no {} point stored; the finish area is placed from the origin",
                      SceneExt::ComponentName(manager), name);
    return eng::Vec3(0.0f);
}

// Unit vector from `from` towards `to`; the world's forward axis when the two coincide, so a
// degenerate road places its objects instead of filling them with NaN.
eng::Vec3 DirectionBetween(const eng::Vec3& from, const eng::Vec3& to)
{
    const eng::Vec3 delta = to - from;
    const float length = glm::length(delta);
    return length > 1e-6f ? delta / length : eng::axis::Forward;
}

} // namespace

const eng::AutoRegister LevelManager::Registration([] {
    eng::Register<LevelManager>("LevelManager")
        .Field("dangerZoneColor", &LevelManager::DangerZoneColor)
        .Field("roadWidth", &LevelManager::RoadWidth);
});

// The instance, both events and the three points are static and outlive any one manager, so they
// are emptied here together; a leftover subscriber or point would otherwise carry over into the
// next run.
void LevelManager::ResetStatics()
{
    Instance.Reset();
    LaunchFireworkEffect.Clear();
    LaunchCompleteEffect.Clear();
    StartPoint.Reset();
    FinishPoint.Reset();
    AttractionPoint.Reset();
}

void LevelManager::Awake()
{
    Instance = this;
}

void LevelManager::OnEnable()
{
    LaunchFireworkEffect.SubscribeWhileEnabled(*this, [this] { StartFireworks(); });
    LaunchCompleteEffect.SubscribeWhileEnabled(*this, [this] { StartCompleteEffect(); });
}

eng::Transform* LevelManager::AttractionTransform() const
{
    AttractionGeneric* attraction = _attraction.Get();
    return attraction != nullptr ? &attraction->GetTransform() : nullptr;
}

// Returns 0 when no landmark is placed, so callers must not divide by the result unchecked. An
// `AttractionEffect` reports its own scale; any other landmark gives the mean of its local axes,
// so a scale of (1, 2, 3) yields 2.
float LevelManager::AttractionAverageScale() const
{
    AttractionGeneric* attraction = _attraction.Get();
    if (attraction == nullptr) {
        return 0.0f;
    }
    if (const auto* effect = dynamic_cast<const AttractionEffect*>(attraction)) {
        return effect->Scale();
    }
    const eng::Vec3 scale = attraction->GetTransform().LocalScale();
    return (scale.x + scale.y + scale.z) / 3.0f;
}

eng::Transform* LevelManager::SuitcaseTransform() const
{
    Suitcase* suitcase = _suitcase.Get();
    return suitcase != nullptr ? &suitcase->GetTransform() : nullptr;
}

// Returns null without a template, after a warning naming `what`. The parent is the finish root,
// so `Init` must have created that root before the first call; destroying the root then takes the
// copy with it.
eng::SceneObject* LevelManager::CreateUnderFinishObjects(const std::shared_ptr<eng::Template>& original,
                                                         const char* what)
{
    if (!original) {
        eng::Log::Warning("{}the level configuration has no {} template; none placed", SceneExt::ComponentName(*this),
                          what);
        return nullptr;
    }
    return GetWorld().Instantiate(original, _finishObjectsTransform.Get(), false);
}

// Can be called again for each level: a repeated call first clears the previous area, so roots and
// lists never pile up. The flag is set before the early return below, so even a level without a
// configuration is cleared properly next time.
void LevelManager::Init()
{
    if (_alreadyInit) {
        Clear();
    }
    _alreadyInit = true;
    // In the manager's own scene, which lives across levels; `Clear` removes it.
    eng::SceneObject& finishObjects = Owner().GetScene().CreateObject(FinishObjectsName);
    _finishObjects = &finishObjects;
    _finishObjectsTransform = &finishObjects.GetTransform();

    // The danger zones need only the road and its obstacles, so they are built before the
    // configuration is checked and exist even when the finish area stays empty.
    BuildDangerZones();

    const GameManager* game = GameManager::Instance.Get();
    const std::shared_ptr<LevelConfig> config = game != nullptr ? game->CurrentLevelConfig() : nullptr;
    if (!config) {
        eng::Log::Error("{}no current level configuration; the finish area stays empty",
                        SceneExt::ComponentName(*this));
        return;
    }

    const eng::Vec3 a = PointPosition(AttractionPoint, "attraction", *this);
    const eng::Vec3 f = PointPosition(FinishPoint, "finish", *this);
    // The unit direction from the finish to the attraction point; the finish objects are set out
    // along it. With the finish at z = 100 and the attraction point at z = 110, `d` is (0, 0, 1),
    // and a `DistanceToObject` of 5 puts an object at z = 115 before its offset.
    const eng::Vec3 d = DirectionBetween(f, a);

    const AttractionParameters& attraction = config->AttractionParameters;
    if (attraction.Use) {
        if (eng::SceneObject* landmark = CreateUnderFinishObjects(attraction.Object, "landmark")) {
            _attraction = landmark->GetComponent<AttractionGeneric>();
            eng::Transform& transform = landmark->GetTransform();
            // The position is set before `LookAt`, since the facing is worked out from where the
            // object stands. The landmark lies beyond A for a positive distance and looks back at
            // it.
            transform.SetPosition(a + d * attraction.DistanceToObject + attraction.OffsetPos);
            transform.LookAt(a, eng::axis::Up);
        }
    }

    const SuitcaseParameters& suitcaseParameters = config->SuitcaseParameters;
    if (eng::SceneObject* suitcase = CreateUnderFinishObjects(suitcaseParameters.Object, "suitcase")) {
        _suitcase = suitcase->GetComponent<Suitcase>();
        eng::Transform& transform = suitcase->GetTransform();
        transform.SetPosition(a + d * suitcaseParameters.DistanceToObject + suitcaseParameters.OffsetPos);
        transform.LookAt(a, eng::axis::Up);
        // Only the heading of facing A is kept: the suitcase stands level unless the offset tilts it.
        const float heading = transform.LocalEulerAngles().y;
        transform.SetLocalEulerAngles(eng::Vec3(0.0f, heading, 0.0f) + suitcaseParameters.OffsetAngle);
    }

    const FireworkParameters& fireworks = config->FireworkParameters;
    // A negative count is treated as none.
    const int count = std::max(fireworks.Count, 0);
    if (count > 0 && !fireworks.Object) {
        eng::Log::Warning("{}the level configuration has no firework template; none placed",
                          SceneExt::ComponentName(*this));
    }
    for (int i = 0; i < count && fireworks.Object; ++i) {
        // Entries keep their creation index even when a copy lacks its component, so pairs
        // stay the pairs the configuration describes.
        eng::SceneObject* firework = CreateUnderFinishObjects(fireworks.Object, "firework");
        _fireworks.emplace_back(firework != nullptr ? firework->GetComponent<Firework>() : nullptr);
    }

    const FinishLineParameters& finishLine = config->FinishLineParameters;
    if (eng::SceneObject* line = CreateUnderFinishObjects(finishLine.Object, "finish line")) {
        eng::Transform& transform = line->GetTransform();
        // Adding the unit vector `d` puts the line one unit past the finish point, towards the
        // attraction point, on top of the configured offset.
        transform.SetPosition(f + finishLine.OffsetPos + d);
        transform.LookAt(a, eng::axis::Up);
    }
}

// Lays one patch per obstacle along the road. Without a runner, follower, road or obstacle it
// returns before creating the root, leaving the zone list empty.
void LevelManager::BuildDangerZones()
{
    const Runner* runner = Runner::Instance.Get();
    const eng::PathFollower* follower = runner != nullptr ? runner->PathFollower() : nullptr;
    const eng::Spline* road = follower != nullptr ? follower->Road() : nullptr;
    if (road == nullptr) {
        return;
    }
    std::vector<ObstacleGeneric*> obstacles;
    // Obstacles are looked for in the scene that holds the road, which need not be the manager's
    // own scene where the patches are created.
    const eng::Scene& level = road->Owner().GetScene();
    for (std::size_t i = 0; i < level.RootCount(); ++i) {
        level.Root(i).GetComponentsInChildren(obstacles, false);
    }
    if (obstacles.empty()) {
        return;
    }

    // In the manager's own scene beside the finish area; `Clear` removes it.
    eng::SceneObject& root = Owner().GetScene().CreateObject(DangerZonesName);
    _dangerZonesRoot = &root;
    auto material = std::make_shared<eng::Material>();
    material->SetName("DangerZone");
    material->SetColor(DangerZoneColor);
    // Drawn over the road it lies on, however the two depths round.
    material->SetFloat("_DepthBias", 1.0f);

    DangerPatchSettings settings;
    // The patch is cut at this distance either side of the road's middle: a `RoadWidth` of 6 gives
    // cuts at -3 and 3.
    settings.HalfWidth = 0.5f * RoadWidth;
    for (ObstacleGeneric* obstacle : obstacles) {
        const eng::Transform& transform = obstacle->GetTransform();
        // Turns the obstacle's world position into road terms: `at` is the distance along the
        // road, `across` the signed sideways offset. An obstacle 1.5 units left of the middle gets
        // `across` = -1.5; its height above the road drops out of the dot product.
        const float at = NearestRoadDistance(*road, transform.Position());
        const eng::Vec3 right = road->RotationAt(at) * eng::axis::Right;
        const float across = glm::dot(transform.Position() - road->PositionAt(at), right);
        DangerPatch patch = BuildDangerPatch(*road, at, across, obstacle->SweptReach(), settings);
        // Every obstacle gets an entry, even one whose reach misses the road: that entry keeps
        // `From` and `To` at the obstacle's own distance and has no patch. The reference is good
        // only until the next `emplace_back`, so it must not be kept beyond this pass.
        DangerZone& zone = _dangerZones.emplace_back();
        zone.Obstacle = obstacle;
        zone.From = at;
        zone.To = at;
        if (patch.Mesh.Empty()) {
            continue;
        }
        zone.From = patch.From;
        zone.To = patch.To;
        eng::SceneObject& object = root.CreateChild(obstacle->Owner().Name());
        auto& filter = object.AddComponent<eng::MeshFilter>();
        // The vertices are already in world space, so the new object's transform is left
        // untouched; moving it or its root would shift the patch off the road.
        filter.SetSharedMesh(std::make_shared<const eng::Mesh>(std::move(patch.Mesh)));
        object.AddComponent<eng::MeshRenderer>().SetSharedMaterial(material);
        zone.Patch = &filter;
    }
    // Obstacles are gathered in scene order, so the zones are put in order of where they begin
    // along the road. This must wait until the loop is done, because sorting moves the entries.
    std::sort(_dangerZones.begin(), _dangerZones.end(),
              [](const DangerZone& a, const DangerZone& b) { return a.From < b.From; });
}

void LevelManager::Clear()
{
    // The finish sequences work on this area: the show would launch (or index past) the next
    // area's fireworks, and the wait would complete the next level at once.
    _fireworkCor.Stop();
    _completeEffectCor.Stop();
    for (const eng::Ref<eng::SceneObject>& root : {_finishObjects, _dangerZonesRoot}) {
        // The root may already be gone or on its way out, for instance with its scene, so only a
        // live one is destroyed.
        if (eng::SceneObject* object = root.Get(); object != nullptr && !object->IsDestroying()) {
            GetWorld().Destroy(*object);
        }
    }
    _finishObjects.Reset();
    _finishObjectsTransform.Reset();
    _dangerZonesRoot.Reset();
    _dangerZones.clear();
    _attraction.Reset();
    _suitcase.Reset();
    _fireworks.clear();
    _alreadyInit = false;
}

// Stopping the running show first means a repeated event restarts it instead of having two shows
// move the same fireworks.
void LevelManager::StartFireworks()
{
    _fireworkCor.Stop();
    _fireworkCor = eng::StartRoutine(*this, LaunchFireworkEffectCor());
}

void LevelManager::StartCompleteEffect()
{
    _completeEffectCor.Stop();
    _completeEffectCor = eng::StartRoutine(*this, LaunchCompleteEffectCor());
}

// Sets off the fireworks in pairs, one on each side of the runner, with a pause after each pair.
// Five fireworks go off as 0 and 1, 2 and 3, then 4 alone on the right.
eng::Routine LevelManager::LaunchFireworkEffectCor()
{
    // Held as a `Ref`, not a raw pointer, because the runner can disappear while the routine waits
    // between frames; it is tested again before each pair.
    const eng::Ref<Runner> runner = Runner::Instance;
    if (!runner) {
        eng::Log::Warning("{}no runner; no fireworks", SceneExt::ComponentName(*this));
        co_return;
    }
    const GameManager* game = GameManager::Instance.Get();
    const std::shared_ptr<LevelConfig> config = game != nullptr ? game->CurrentLevelConfig() : nullptr;
    if (!config) {
        co_return;
    }
    // This reference points into the configuration; the `config` pointer kept by the routine holds
    // that object alive across the waits, even if the game moves on to another level.
    const FireworkParameters& parameters = config->FireworkParameters;

    // Real time throughout: the finish slow motion must not stretch the show.
    float timer = parameters.PauseDurationBeforeLaunch;
    while (timer > 0.0f) {
        timer -= eng::Time::UnscaledDeltaTime();
        co_await eng::NextFrame{};
    }
    // The configured count alone is not enough: without a firework template the list is empty
    // while `Count` may still be positive. The clamp to 0 comes before the cast, as a negative
    // number would become a huge unsigned one.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(parameters.Count, 0)), _fireworks.size());
    for (std::size_t i = 0; i < count; i += 2) {
        if (!runner) {
            co_return;
        }
        // Read afresh for each pair, so later fireworks appear beside where the runner is by then.
        const eng::Transform& transform = runner->GetTransform();
        const eng::Vec3 position = transform.Position();
        const eng::Vec3 right = transform.Right();
        const float distance = parameters.DistanceToCharacter;
        // An odd count leaves the last firework without a partner; it still goes off.
        for (std::size_t k = i; k < std::min(i + 2, count); ++k) {
            if (Firework* firework = _fireworks[k].Get()) {
                const float side = k == i ? 1.0f : -1.0f;
                firework->GetTransform().SetPosition(position + right * (side * distance));
            }
        }
        // A second loop, so both fireworks of a pair stand in place before either is launched.
        for (std::size_t k = i; k < std::min(i + 2, count); ++k) {
            if (Firework* firework = _fireworks[k].Get()) {
                firework->Launch();
            }
        }
        timer = parameters.LaunchPeriod;
        while (timer > 0.0f) {
            timer -= eng::Time::UnscaledDeltaTime();
            co_await eng::NextFrame{};
        }
    }
}

// Starts the landmark's effect and the suitcase's opening together, then waits for the suitcase
// alone. With no suitcase the wait ends at once and the level completes without a pause.
eng::Routine LevelManager::LaunchCompleteEffectCor()
{
    if (AttractionGeneric* attraction = _attraction.Get()) {
        attraction->LaunchEffect();
    }
    if (Suitcase* suitcase = _suitcase.Get()) {
        suitcase->OpenAnimation();
    }
    while (true) {
        // Looked up again each frame, since the suitcase may be destroyed during the wait; both
        // that and its being inactive count as finished.
        const Suitcase* suitcase = _suitcase.Get();
        if (suitcase == nullptr || !suitcase->IsActive()) {
            break;
        }
        co_await eng::NextFrame{};
    }
    if (Runner* runner = Runner::Instance.Get()) {
        runner->SetState(RunnerState::Complete);
    } else {
        eng::Log::Warning("{}no runner to complete the level", SceneExt::ComponentName(*this));
    }
}

} // namespace sightrun
