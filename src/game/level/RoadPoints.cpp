/*
 * Checks a level's road, tags its control points and hands it to the runner. On creation, the
 * component looks up the spline on its own object and passes it through `ProblemWith`; a road that
 * fails is logged with its content file and JSON path, and the handover is skipped. A road that
 * passes goes to the path follower of `Runner::Instance`, so the runner must exist by then.
 * `ApplyTags` is separate from this path: it works on a road object given by its caller and needs
 * no component instance.
 */
#include "game/level/RoadPoints.h"

#include "core/ControlPointTypeEnum.h"
#include "core/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "utility/SceneExt.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace sightrun {
namespace {

// The index is signed so that `count - 3` on a short road comes out negative and is skipped
// instead of wrapping round to a huge unsigned value.
void Tag(std::vector<eng::ControlPoint*>& points, std::ptrdiff_t index, ControlPointTypeEnum type)
{
    if (index >= 0 && index < static_cast<std::ptrdiff_t>(points.size())) {
        points[static_cast<std::size_t>(index)]->controlPointType = static_cast<int>(type);
    }
}

/// The content file `object`'s scene was loaded from, as content errors name it.
std::string SceneFile(const eng::SceneObject& object)
{
    const std::string& scene = object.GetScene().Name();
    const std::optional<std::string> path = eng::SceneLoader::FindFile(scene);
    // Falls back to the bare scene name when the loader finds no file for it, so the error still
    // names something.
    return path ? eng::Content::FileOf(*path).generic_string() : scene;
}

/// The JSON path of `object` in its scene file: its root's place among the roots, then its place
/// among each parent's children.
std::string ObjectPath(const eng::SceneObject& object)
{
    const eng::SceneObject* parent = object.Parent();
    std::size_t index = 0;
    if (parent == nullptr) {
        const eng::Scene& scene = object.GetScene();
        while (index < scene.RootCount() && &scene.Root(index) != &object) {
            ++index;
        }
        return fmt::format("/objects/{}", index);
    }
    while (index < parent->ChildCount() && &parent->Child(index) != &object) {
        ++index;
    }
    // Recurses up to the root, so the path is built from the top down: the third child of the
    // first root object gives "/objects/0/children/2".
    return fmt::format("{}/children/{}", ObjectPath(*parent), index);
}

} // namespace

const eng::AutoRegister RoadPoints::Registration([] { eng::Register<RoadPoints>("RoadPoints"); });

void RoadPoints::ApplyTags(eng::SceneObject& road)
{
    // Only direct children carrying a control point count, so other children do not shift the
    // indices used below.
    std::vector<eng::ControlPoint*> points;
    for (std::size_t i = 0; i < road.ChildCount(); ++i) {
        if (eng::ControlPoint* point = road.Child(i).GetComponent<eng::ControlPoint>()) {
            points.push_back(point);
        }
    }
    // Clearing first makes the call repeatable: a point tagged earlier loses its tag if the number
    // of points has changed since.
    for (eng::ControlPoint* point : points) {
        point->controlPointType = static_cast<int>(ControlPointTypeEnum::Default);
    }
    const auto count = static_cast<std::ptrdiff_t>(points.size());
    // With 5 points the tags fall on 1, 2 and 3, leaving 0 before the start and 4 past the
    // attraction. With 3 points `Finish` lands on 0 and `Attraction` replaces `Start` on 1.
    Tag(points, 1, ControlPointTypeEnum::Start);
    Tag(points, count - 3, ControlPointTypeEnum::Finish);
    Tag(points, count - 2, ControlPointTypeEnum::Attraction);
    if (eng::Spline* spline = road.GetComponent<eng::Spline>()) {
        spline->Refresh();
    }
}

std::string RoadPoints::ProblemWith(const eng::Spline& road)
{
    const std::size_t count = road.ControlPoints().size();
    if (count < static_cast<std::size_t>(MinControlPointCount)) {
        return fmt::format("the road has {} control point{}, fewer than the {} its start, finish and attraction "
                           "points need",
                           count, count == 1 ? "" : "s", MinControlPointCount);
    }
    const float length = road.Length();
    // Written as a negation so that a NaN length is refused here as well; an infinite one passes
    // and is caught by the next test.
    if (!(length > 0.0f)) {
        return "the road has no length (its points are all in one place)";
    }
    if (!std::isfinite(length)) {
        return "the road's length cannot be measured (its points are too far apart)";
    }
    return {};
}

void RoadPoints::Awake()
{
    _road = GetComponent<eng::Spline>();
    if (_road) {
        if (const std::string problem = ProblemWith(*_road); !problem.empty()) {
            eng::Log::Error("{}{}: {}: {}; the level cannot be played", SceneExt::ComponentName(*this),
                            SceneFile(Owner()), ObjectPath(Owner()), problem);
            // Returning here leaves the follower without this road, and `Refused` reports the
            // outcome. The warning path below does not set the flag.
            _refused = true;
            return;
        }
    }
    _playerController = Runner::Instance;
    eng::PathFollower* follower = _playerController ? _playerController->PathFollower() : nullptr;
    if (!_road || follower == nullptr) {
        eng::Log::Warning("{}no road on this object or no runner with a path follower; the road is not handed over",
                          SceneExt::ComponentName(*this));
        return;
    }
    follower->SetRoad(_road.Get());
}

} // namespace sightrun
