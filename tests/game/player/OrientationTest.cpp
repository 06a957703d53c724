// The device orientation watcher: one event per change, none for the orientation it starts in.

#include "player/Orientation.h"

#include "tests/game/GameFixture.h"

#include "engine/core/SceneObject.h"

#include <vector>

namespace sightrun::test {
namespace {

using eng::DeviceOrientation;

class OrientationTest : public GameFixture {
protected:
    // The handler is subscribed before any test creates the component, so an event raised by the
    // creation itself would also land in Seen.
    OrientationTest()
    {
        Orientation::ResetStatics();
        _subscription = Orientation::ChangeOrientation.Subscribe([this](DeviceOrientation o) { Seen.push_back(o); });
    }
    ~OrientationTest() override { Orientation::ResetStatics(); }

    std::vector<DeviceOrientation> Seen;

private:
    // Declared after Seen, so it is destroyed before the list its handler appends to.
    eng::Subscription _subscription;
};

TEST_F(OrientationTest, RaisesEachChangeOnceWithTheNewOrientation)
{
    GameScene->CreateObject("Orientation").AddComponent<Orientation>();
    Step(2);
    EXPECT_TRUE(Seen.empty());

    Platform.SetOrientation(DeviceOrientation::LandscapeLeft);
    // Several frames pass on one orientation: an event raised per frame instead of per change
    // would leave three LandscapeLeft entries here.
    Step(3);
    Platform.SetOrientation(DeviceOrientation::FaceUp);
    Step();
    // Reporting FaceUp a second time is no change, so Seen ends with two entries and not three.
    Platform.SetOrientation(DeviceOrientation::FaceUp);
    Step();
    EXPECT_EQ(Seen, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft, DeviceOrientation::FaceUp}));
}

TEST_F(OrientationTest, TheOrientationAtCreationIsNotAChange)
{
    Platform.SetOrientation(DeviceOrientation::PortraitUpsideDown);
    Step(); // the snapshot now holds the device's orientation
    GameScene->CreateObject("Orientation").AddComponent<Orientation>();
    Step(2);
    EXPECT_TRUE(Seen.empty());
}

} // namespace
} // namespace sightrun::test
