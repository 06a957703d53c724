/*
 * Covers the objects that connect a level scene to the game: the road's point tags, the handover
 * of the road to the runner, and the level colours. The tagging test calls the static function on
 * a hand-built road and needs no component to wake. The other two let activation or the level load
 * do the work, so the objects that receive the result have to exist before that moment.
 */
#include "tests/game/game/level/LevelFixture.h"

#include "core/ControlPointTypeEnum.h"
#include "engine/camera/Camera.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/path/Spline.h"
#include "game/level/RoadPoints.h"
#include "game/level/SetColorFromConfigToObject.h"

#include <fmt/format.h>

#include <vector>

namespace sightrun::test {
namespace {

// Short names let an expected row of tags be read at a glance. The casts are needed because a
// control point stores its type as an int.
constexpr int D = static_cast<int>(ControlPointTypeEnum::Default);
constexpr int S = static_cast<int>(ControlPointTypeEnum::Start);
constexpr int F = static_cast<int>(ControlPointTypeEnum::Finish);
constexpr int A = static_cast<int>(ControlPointTypeEnum::Attraction);

// Count is the number of children that carry a control point, and Tags holds the expected type of
// each one in road order.
struct TagCase {
    int Count;
    std::vector<int> Tags;
};

class RoadTagTest : public LevelFixture, public ::testing::WithParamInterface<TagCase> {};

TEST_P(RoadTagTest, TagsStartFinishAndAttractionFromTheEnds)
{
    const TagCase& c = GetParam();
    eng::SceneObject& road = GameScene->CreateObject("Road");
    road.AddComponent<eng::Spline>();
    std::vector<eng::ControlPoint*> points;
    for (int i = 0; i < c.Count; ++i) {
        eng::SceneObject& point = road.CreateChild(fmt::format("Point{}", i));
        point.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
        points.push_back(&point.AddComponent<eng::ControlPoint>());
        points.back()->controlPointType = A; // stale tags are cleared
        // The extra child takes child index 1, so the second point becomes child 2. Code that
        // counted children instead of points would put the tags in the wrong places.
        if (i == 0) {
            road.CreateChild("Decoration"); // children without a point are not counted
        }
    }

    RoadPoints::ApplyTags(road);

    std::vector<int> tags;
    for (const eng::ControlPoint* point : points) {
        tags.push_back(point->controlPointType);
    }
    EXPECT_EQ(tags, c.Tags);
}

// With n points, start goes to index 1, finish to n - 3 and attraction to n - 2: that is 9 and 10
// of 12, or 2 and 3 of 5. With 3 points finish lands on 0, while start and attraction both land on
// 1 and attraction stays.
INSTANTIATE_TEST_SUITE_P(Roads, RoadTagTest,
                         ::testing::Values(TagCase{12, {D, S, D, D, D, D, D, D, D, F, A, D}},
                                           TagCase{5, {D, S, F, A, D}},
                                           // Too short for three distinct points: later tags win.
                                           TagCase{3, {F, A, D}}));

} // namespace

using LevelObjectsTest = LevelFixture;

TEST_F(LevelObjectsTest, RoadPointsHandsItsRoadToTheRunnersFollower)
{
    // Created before the road is activated, so there is already a follower to receive the spline.
    PlayerController& runner = CreateRunner();
    eng::SceneObject& road = GameScene->CreateObject("Road");
    road.SetActive(false); // as a level scene is built: components first, then creation
    auto& spline = road.AddComponent<eng::Spline>();
    // Uses the component's own minimum, so the road stays just long enough if that limit changes.
    for (int i = 0; i < RoadPoints::MinControlPointCount; ++i) {
        eng::SceneObject& point = road.CreateChild(fmt::format("Point{}", i));
        point.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
        point.AddComponent<eng::ControlPoint>();
    }
    road.AddComponent<RoadPoints>();
    road.SetActive(true);

    ASSERT_NE(runner.PathFollower(), nullptr);
    // Compares addresses: the follower must refer to this very spline, not to an equal one.
    EXPECT_EQ(runner.PathFollower()->Road(), &spline);
}

TEST_F(LevelObjectsTest, LevelColoursPaintTheCameraAndTheContourInstance)
{
    Config->GroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    Config->IsolineColor = {0.9f, 0.8f, 0.7f, 1.0f};
    const eng::Color original{1.0f, 1.0f, 1.0f, 1.0f};
    // Both renderers start with this one material, so painting it directly would recolour the
    // other object too.
    auto shared = std::make_shared<eng::Material>();
    shared->SetColor(original);

    struct Painted {
        eng::Camera* Camera;
        eng::MeshRenderer* Renderer;
    };
    // Every object gets both a camera and a renderer. The part its flag does not select acts as
    // the control and must keep its colour.
    auto make = [&](const char* name, bool ground, bool isoline) {
        eng::SceneObject& object = GameScene->CreateObject(name);
        Painted painted{&object.AddComponent<eng::Camera>(), &object.AddComponent<eng::MeshRenderer>()};
        painted.Renderer->SetSharedMaterial(shared);
        auto& colours = object.AddComponent<SetColorFromConfigToObject>();
        colours.Ground = ground;
        colours.Isoline = isoline;
        return painted;
    };
    const Painted ground = make("Camera", true, false);
    const Painted contour = make("Contour", false, true);

    // Comes after the painted objects, because they have to be present when the load event fires.
    CreateGameManager();
    Step(); // the level scene loads and `LevelLoaded` fires

    EXPECT_EQ(ground.Camera->ClearColor, Config->GroundColor);
    EXPECT_EQ(ground.Renderer->SharedMaterial()->GetColor(), original);
    // With the ground flag off, the camera keeps its opaque black clear colour.
    EXPECT_EQ(contour.Camera->ClearColor, eng::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(contour.Renderer->SharedMaterial()->GetColor(), Config->IsolineColor);
    EXPECT_EQ(shared->GetColor(), original) << "the shared material asset is left alone";
}

} // namespace sightrun::test
