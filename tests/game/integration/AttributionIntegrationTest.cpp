// How the attribution component starts its service, and the object the start-up makes for the
// analytics components.

#include "integration/AttributionIntegration.h"

#include "core/Hub.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "integration/AnalyticsIntegration.h"
#include "integration/EventServices.h"
#include "integration/IntegrationBootstrap.h"
#include "tests/game/GameFixture.h"
#include "tests/game/integration/RecordingEventServices.h"
#include "tests/game/utility/ContentField.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

// Gives the tests a known application id, recorders in place of the event services and a copy of
// the log lines, all set up before a test steps its first frame.
class AttributionIntegrationTest : public GameFixture {
protected:
    AttributionIntegrationTest()
    {
        Platform.SetApplicationId("com.example.attribution");
        // The listener ignores the log level, so a key written at any level it is handed ends up
        // in `Lines`.
        eng::Log::SetListener([this](eng::LogLevel, std::string_view line) { Lines.emplace_back(line); });
    }

    // Built before the constructor body runs, so the services are installed from the start. It is
    // an optional so that a test can reset it, which runs the recorder's destructor and so calls
    // `EventServices::Reset()` in mid-test.
    std::optional<RecordingEventServices> Services{std::in_place};
    std::vector<std::string> Lines;
};

TEST_F(AttributionIntegrationTest, FirstFrameStartsTheServiceWithTheKeyWhichIsNeverLogged)
{
    IntegrationBootstrap::Reset(); // this test makes its own component
    eng::SceneObject& object = GameScene->CreateObject("Attribution Receiver");
    auto& attribution = object.AddComponent<AttributionIntegration>();
    // Both fields must be written before the first `Step`, because that is the frame in which the
    // component passes them on.
    ContentField<std::string>(attribution, "DevKey") = "k3y-of-the-studio";
    ContentField<bool>(attribution, "_enableDebug") = true;
    EXPECT_EQ(Services->Journal, std::vector<std::string>{}) << "nothing before the first frame";

    Step();

    // Comparing the whole journal fixes the order and rules out extra calls. The key is passed
    // twice, on its own and again to `Initialise`, whose second argument is the name of the object
    // that owns the component.
    EXPECT_EQ(Services->Journal, (std::vector<std::string>{
                                     "attribution developer key 'k3y-of-the-studio'",
                                     "attribution debug true",
                                     "attribution application 'com.example.attribution'",
                                     "attribution initialise 'k3y-of-the-studio' 'Attribution Receiver'",
                                 }));
    // Searching for the first three characters also catches a key that was logged in shortened
    // form.
    for (const std::string& line : Lines) {
        EXPECT_EQ(line.find("k3y"), std::string::npos) << line;
    }
}

TEST_F(AttributionIntegrationTest, StartUpMakesTheShippedIntegrationObjectOnceAndKeepsIt)
{
    // The content root has to be set before the first `Step`, since the object is made from the
    // shipped template in that frame.
    eng::Content::SetRoot(SIGHTRUN_CONTENT_DIR);
    Step();

    eng::SceneObject* integration = GameScene->Find("SDK Integration");
    ASSERT_NE(integration, nullptr);
    EXPECT_TRUE(integration->SurvivesUnload());
    EXPECT_NE(integration->GetComponent<AnalyticsIntegration>(), nullptr);
    EXPECT_NE(integration->GetComponent<AttributionIntegration>(), nullptr);
    // Made in the first frame and started in it: the shipped template has an empty key.
    EXPECT_EQ(Services->Journal, (std::vector<std::string>{
                                     "social initialise",
                                     "attribution developer key ''",
                                     "attribution debug false",
                                     "attribution application 'com.example.attribution'",
                                     "attribution initialise '' 'SDK Integration'",
                                 }));
    EXPECT_EQ(Errors, std::vector<std::string>{});

    // A second start-up on the same world must leave the first object as the single one, even
    // after three more frames.
    IntegrationBootstrap::Bootstrap(World());
    Step(3);
    std::size_t copies = 0;
    // `Find` returns one object and would hide a duplicate, so the roots are counted by name.
    for (std::size_t i = 0; i < GameScene->RootCount(); ++i) {
        copies += GameScene->Root(i).Name() == "SDK Integration" ? 1 : 0;
    }
    EXPECT_EQ(copies, 1U);
    Hub::LevelStartedAnalytic.Fire();
    // The last entry shows that the analytics component still answers the hub after the repeated
    // start-up.
    EXPECT_EQ(Services->Journal.back(), "social level_start {level=1}");
}

TEST_F(AttributionIntegrationTest, RunWithoutEventServicesMakesNoObject)
{
    // The recorders go before any frame has run, so the start-up finds no services. It must then
    // make nothing and also report no error.
    Services.reset();
    Step(2);

    EXPECT_EQ(GameScene->Find("SDK Integration"), nullptr);
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

} // namespace
} // namespace sightrun::test
