/*
 * Checks that a logged error starts with the bracketed name of the scene object it concerns,
 * whether the object or its component is passed, and stays bare without a context.
 */
#include "utility/C.h"

#include "tests/game/GameFixture.h"

#include "engine/core/SceneObject.h"

namespace sightrun::test {
namespace {

using LogContextTest = GameFixture;

TEST_F(LogContextTest, LinesLeadWithTheNameOfTheObjectTheyAreAbout)
{
    eng::SceneObject& object = GameScene->CreateObject("Suitcase");
    auto& component = object.AddComponent<eng::Component>();
    C::LogError("lid stuck", &component);
    C::LogError("lid stuck", &object);
    C::LogError("no context");
    EXPECT_EQ(Errors, (std::vector<std::string>{"[Suitcase] lid stuck", "[Suitcase] lid stuck", "no context"}));
}

} // namespace
} // namespace sightrun::test
