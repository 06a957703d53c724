// Bad content never stops the game: each fault gives exactly one error line naming the file, the
// JSON path and the reason, and the load is refused or the field keeps its default.

#include "tests/engine/data/ContentFixture.h"

#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"

#include <gmock/gmock.h>

#include <functional>

namespace eng::test {
namespace {

// One row of the table: a faulty scene, what its error line must say and what must survive the
// fault.
struct BadContent {
    const char* Name;
    /// Fragments the one error line must contain: file, JSON path, reason.
    std::vector<std::string> Line;
    /// Null: the scene must be refused. Otherwise checks the loaded scene.
    std::function<void(Scene&)> Check;
};

// GoogleTest prints a parameter with this operator when a case fails; without it the raw bytes of
// the struct would be dumped.
std::ostream& operator<<(std::ostream& out, const BadContent& bad)
{
    return out << bad.Name;
}

class ContentErrorTest : public ContentFixture, public ::testing::WithParamInterface<BadContent> {};

// Runs once per row. The single error line is checked for every fault; after that the rows split
// into scenes that must be refused and scenes that must load with the damage contained.
TEST_P(ContentErrorTest, GivesOneLineAndTheGameGoesOn)
{
    const BadContent& bad = GetParam();
    int reports = 0;
    // Subscribed before the load, so that a report sent during it is counted.
    const Subscription subscription = World().SceneLoaded().Subscribe([&](const std::string&) { ++reports; });

    eng::Scene* scene = Load(bad.Name);

    // An ASSERT, because back() below needs at least one line. Two errors for one fault fail just
    // as none does.
    ASSERT_EQ(ErrorCount(), 1u);
    // Takes the last line whatever its level, so the error must also be the last thing logged by
    // the load.
    const std::string& line = LogLines.back().Text;
    for (const std::string& fragment : bad.Line) {
        EXPECT_THAT(line, ::testing::HasSubstr(fragment));
    }
    // An empty std::function tests false, which is how a row marks a scene that must be refused.
    if (!bad.Check) {
        EXPECT_EQ(scene, nullptr);
        EXPECT_EQ(reports, 0);
        return;
    }
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(reports, 1);
    // A failed ASSERT inside Check leaves only the function it stands in, so the step below still
    // runs.
    bad.Check(*scene);
    Step(); // and the game runs on
}

/// Checks the probe of the scene's "Holder".
std::function<void(Scene&)> Holder(std::function<void(const Probe&)> check)
{
    // The check is captured by value because the returned function is stored in the table and runs
    // after this call has ended. The ASSERT macros need a function returning void, which this
    // lambda is, and they stop before a missing holder or probe is dereferenced.
    return [check](Scene& scene) {
        SceneObject* holder = scene.Find("Holder");
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->GetComponent<Probe>(), nullptr);
        check(*holder->GetComponent<Probe>());
    };
}

// Expected values are chosen against Probe's defaults. Count starts at 7, so a row expecting 1
// shows that the healthy fields were still read, while a row expecting a default shows that the
// faulty field was left alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrorTest,
    ::testing::Values(
        BadContent{"errors/Missing", {"scenes/errors/Missing.json", "file not found"}, nullptr},
        BadContent{"errors/BadJson", {"errors/BadJson.json", "invalid JSON", "line 1"}, nullptr},
        BadContent{"errors/HugeNumber", {"errors/HugeNumber.json", "invalid JSON", "number overflow"}, nullptr},
        BadContent{"errors/NotAScene", {"errors/NotAScene.json", ": /: ", "expected {\"objects\""}, nullptr},
        BadContent{"errors/UnknownType",
                   {"errors/UnknownType.json", "/objects/0/components/1/type", "unknown component type \"Nope\""},
                   Holder([](const Probe& p) { EXPECT_EQ(p.Count, 1); })},
        BadContent{"errors/UnknownField",
                   {"errors/UnknownField.json", "/objects/0/components/0/fields/Speedd", "unknown field \"Speedd\""},
                   Holder([](const Probe& p) { EXPECT_EQ(p.Count, 1); })},
        BadContent{"errors/WrongType",
                   {"/objects/0/components/0/fields/Count", "wrong value type", "the string \"many\""},
                   Holder([](const Probe& p) {
                       // 7 is the default of the refused field. The 3.0 differs from Speed's
                       // default of 1.5, so it came from the content.
                       EXPECT_EQ(p.Count, 7);
                       EXPECT_FLOAT_EQ(p.Speed, 3.0f);
                   })},
        BadContent{"errors/RefToNothing",
                   {"/objects/0/components/0/fields/Target", "reference to nothing", "\"Nobody/Here\""},
                   Holder([](const Probe& p) { EXPECT_FALSE(p.Target); })},
        BadContent{"errors/MissingComponent",
                   {"/objects/0/components/0/fields/Peer", "reference to nothing", "has no Probe component"},
                   Holder([](const Probe& p) { EXPECT_FALSE(p.Peer); })},
        BadContent{"errors/MissingAsset",
                   {"errors/MissingAsset.json", "/fields/Config", "assets/Missing.json: file not found"},
                   Holder([](const Probe& p) { EXPECT_FALSE(p.Config); })},
        BadContent{"errors/MissingListEntry",
                   {"assets/PartList.json", "/fields/Next/1", "assets/Missing.json: file not found"},
                   Holder([](const Probe& p) {
                       ASSERT_TRUE(p.Config);
                       // The fault is reported at index 1, yet Next[1] is a good asset: the failed
                       // entry is dropped and later ones close up, so indexes can shift after an
                       // error.
                       ASSERT_EQ(p.Config->Next.size(), 2u); // the other entries stay
                       EXPECT_EQ(p.Config->Next[1]->Id, "first");
                   })},
        BadContent{"errors/WrongAsset",
                   {"/fields/Config", "\"assets/Materials/Wood\" is Material, not TestConfig"},
                   Holder([](const Probe& p) { EXPECT_FALSE(p.Config); })},
        BadContent{
            "errors/AssetCycle",
            {"assets/LoopB.json", "/fields/Next/0", "reference cycle: assets/LoopA -> assets/LoopB -> assets/LoopA"},
            Holder([](const Probe& p) {
                ASSERT_TRUE(p.Config);
                // The first asset keeps its link to the second; only the link that closes the loop
                // is given up.
                ASSERT_EQ(p.Config->Next.size(), 1u);
                EXPECT_TRUE(p.Config->Next[0]->Next.empty()); // the looping field keeps its default
            })},
        BadContent{"errors/TemplateCycle",
                   {"templates/CycleB.json", "/children/0/template",
                    "template cycle: templates/CycleA -> templates/CycleB -> templates/CycleA"},
                   [](Scene& scene) {
                       // A holds B; B's copy of A is left out.
                       ASSERT_NE(scene.Find("A/B"), nullptr);
                       EXPECT_EQ(scene.Find("A/B")->ChildCount(), 0u);
                   }},
        BadContent{
            "errors/BadListElement", {"/fields/Numbers/1", "expected a whole number"}, Holder([](const Probe& p) {
                // These are the defaults of Numbers. Unlike the asset list above, one bad element
                // rejects the whole list instead of leaving a shorter one.
                EXPECT_THAT(p.Numbers, ::testing::ElementsAre(1, 2));
                EXPECT_EQ(p.Count, 1);
            })},
        BadContent{"errors/UnknownEnum",
                   {"/fields/Temper", "unknown Mood value \"Furious\"", "Calm, Angry, Sleepy"},
                   Holder([](const Probe& p) { EXPECT_EQ(p.Temper, Mood::Calm); })},
        BadContent{
            "errors/OutOfRange",
            {"errors/OutOfRange.json", "/objects/0/components/0/fields/Speed", "1e+30 is outside the range 0 to 100"},
            Holder([](const Probe& p) {
                // Out of range means refused, not clamped: Speed is registered with 0 to 100 and
                // stays at 1.5 instead of becoming 100.
                EXPECT_FLOAT_EQ(p.Speed, 1.5f);
                EXPECT_EQ(p.Count, 3);
            })},
        BadContent{"errors/OutOfRangeInRecord",
                   {"/objects/0/components/0/fields/Tunings/1/Count", "-1 is outside the range 0 to 10"},
                   Holder([](const Probe& p) {
                       ASSERT_EQ(p.Tunings.size(), 2u);
                       EXPECT_EQ(p.Tunings[0].Count, 4);
                       // The limit comes from Tuning's registration, so it applies inside a list
                       // of records too. Only this Count falls back to the record's default of 2;
                       // Speed in the same record is still read as 6.
                       EXPECT_EQ(p.Tunings[1].Count, 2);
                       EXPECT_FLOAT_EQ(p.Tunings[1].Speed, 6.0f);
                   })},
        BadContent{"errors/OutsidePath",
                   {"/fields/Config", "\"../secrets\" is not a path inside the content folder"},
                   Holder([](const Probe& p) { EXPECT_FALSE(p.Config); })}),
    [](const ::testing::TestParamInfo<BadContent>& info) {
        // GoogleTest allows only letters, digits and underscores in a case name, so the folder is
        // cut off: in "errors/BadJson" the slash is at 6 and the name starts at 7. With no slash,
        // npos + 1 wraps to 0 and the whole name is used.
        const std::string name = info.param.Name;
        return name.substr(name.find('/') + 1);
    });

class TemplateCycleTest : public ContentFixture {};

// This loop appears only while a copy is being made, when a hook such as SpawnOnAwake::Awake asks
// for the same template again. Unless the copy in progress is noticed, each copy would start
// another without end.
TEST_F(TemplateCycleTest, ATemplateCopyingItselfFromItsHooksStopsAtOneCopy)
{
    const std::shared_ptr<Template> spawner = AssetDatabase::LoadTemplate("templates/SelfSpawner");
    ASSERT_TRUE(spawner);

    SceneObject* copy = World().Instantiate(spawner);

    ASSERT_NE(copy, nullptr);
    // The outer copy survives; only the nested one is refused.
    EXPECT_EQ(copy->ChildCount(), 0u);
    EXPECT_EQ(MainScene().RootCount(), 1u);
    // Counts the load and the copy together, so the two may not both report the loop.
    ASSERT_EQ(ErrorCount(), 1u);
    EXPECT_THAT(
        LogLines.back().Text,
        ::testing::HasSubstr("SelfSpawner.json: template cycle: templates/SelfSpawner -> templates/SelfSpawner"));
    Step();
}

} // namespace
} // namespace eng::test
