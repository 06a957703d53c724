#include "game/level/RoadPoints.h"

#include "core/ControlPointTypeEnum.h"
#include "core/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "utility/SceneExt.h"

#include <vector>

namespace sightrun {
namespace {

void Tag(std::vector<eng::ControlPoint*>& points, std::ptrdiff_t index, ControlPointTypeEnum type)
{
    if (index >= 0 && index < static_cast<std::ptrdiff_t>(points.size())) {
        points[static_cast<std::size_t>(index)]->controlPointType = static_cast<int>(type);
    }
}

} // namespace

const eng::AutoRegister RoadPoints::Registration([] { eng::Register<RoadPoints>("RoadPoints"); });

void RoadPoints::ApplyTags(eng::SceneObject& road)
{
    std::vector<eng::ControlPoint*> points;
    for (std::size_t i = 0; i < road.ChildCount(); ++i) {
        if (eng::ControlPoint* point = road.Child(i).GetComponent<eng::ControlPoint>()) {
            points.push_back(point);
        }
    }
    for (eng::ControlPoint* point : points) {
        point->controlPointType = static_cast<int>(ControlPointTypeEnum::Default);
    }
    const auto count = static_cast<std::ptrdiff_t>(points.size());
    Tag(points, 1, ControlPointTypeEnum::Start);
    Tag(points, count - 3, ControlPointTypeEnum::Finish);
    Tag(points, count - 2, ControlPointTypeEnum::Attraction);
    if (eng::Spline* spline = road.GetComponent<eng::Spline>()) {
        spline->Refresh();
    }
}

void RoadPoints::Awake()
{
    _road = GetComponent<eng::Spline>();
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
