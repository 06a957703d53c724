// Content becomes field values: every field kind, references in any order, template copies,
// shared assets, and the registry's reset.

#include "tests/engine/data/ContentFixture.h"

#include "engine/camera/Camera.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"

#include <gmock/gmock.h>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FieldLoadingTest : public ContentFixture {};

// Expected values differ from Probe's defaults except where noted, so a field that was silently
// skipped shows up.
TEST_F(FieldLoadingTest, EveryFieldKindIsFilledAndReferencesMayPointForward)
{
    Scene* scene = Load("Fields");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ErrorCount(), 0u);
    SceneObject* holder = scene->Find("Holder");
    SceneObject* later = scene->Find("Later");
    SceneObject* child = scene->Find("Later/Child");
    // Stops the test before any of the three pointers is dereferenced.
    ASSERT_TRUE(holder && later && child);

    EXPECT_EQ(holder->Layer(), 5); // "UI"
    EXPECT_EQ(later->Layer(), 9);
    ExpectVec(holder->GetTransform().LocalPosition(), {1, 2, 3});
    ExpectVec(holder->GetTransform().Forward(), {1, 0, 0}); // 90 degrees about Y turns forward to +X
    ExpectVec(holder->GetTransform().LocalScale(), {2, 2, 2});

    const Probe& p = *holder->GetComponent<Probe>();
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Count, 42);
    // The largest 32-bit unsigned value; it does not fit a signed 32-bit integer.
    EXPECT_EQ(p.Mask, 4294967295u);
    // Too large for 32 bits, so a narrower step on the way would cut it.
    EXPECT_EQ(p.Big, 9000000000LL);
    EXPECT_FLOAT_EQ(p.Speed, 2.5f);
    EXPECT_DOUBLE_EQ(p.Precise, 0.125);
    EXPECT_EQ(p.Label, "hello");
    // Exact comparison works here because small whole numbers have no rounding in floats.
    EXPECT_EQ(p.Offset, Vec2(1, 2));
    EXPECT_EQ(p.Direction, Vec3(0, 0, 1));
    EXPECT_EQ(p.Plane, Vec4(1, 2, 3, 4));
    EXPECT_EQ(p.Tint, Color(0.5f, 0.25f, 1.0f, 1.0f)); // three channels: alpha 1
    EXPECT_EQ(p.Temper, Mood::Angry);
    EXPECT_THAT(p.Numbers, ElementsAre(3, 4, 5));
    EXPECT_EQ(p.Weights, (std::map<std::string, float>{{"a", 1.5f}, {"b", 2.0f}}));
    EXPECT_FLOAT_EQ(p.Tuning.Speed, 9.0f);
    EXPECT_EQ(p.Tuning.Count, 2); // not written: keeps the record's default
    EXPECT_EQ(p.Tuning.Temper, Mood::Sleepy);
    EXPECT_THAT(p.Tuning.Points, ElementsAre(Vec3(1, 1, 1)));
    ASSERT_EQ(p.Tunings.size(), 2u);
    EXPECT_EQ(p.Tunings[1].Count, 4);

    // References are compared by address. The type of the Ref decides whether it leads to the
    // object itself, its transform or its component.
    EXPECT_EQ(p.Target.Get(), child);
    EXPECT_EQ(p.Anchor.Get(), &later->GetTransform());
    EXPECT_EQ(p.Peer.Get(), child->GetComponent<Probe>());
    ASSERT_EQ(p.Points.size(), 2u);
    EXPECT_EQ(p.Points[1].Get(), &child->GetTransform());

    ASSERT_TRUE(p.Config);
    EXPECT_EQ(p.Config->Level, 3);
    EXPECT_EQ(p.Config->Tuning.Count, 8);
    // "templates/Crate.json" and "templates/Crate" are one path: one shared template.
    ASSERT_TRUE(p.Spawn);
    // Comparing shared pointers compares addresses, so an equal but separate template would fail.
    EXPECT_EQ(p.Spawn, p.Config->Prefab);
    EXPECT_EQ(p.Spawn->RootName(), "Crate");

    const Camera& camera = *holder->GetComponent<Camera>();
    EXPECT_FALSE(camera.Enabled());
    EXPECT_FLOAT_EQ(camera.FieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera.NearClip, 0.3f);
    EXPECT_EQ(camera.ClearColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
    // 32 is 1 << 5, the bit for layer 5, which is also Holder's layer.
    EXPECT_EQ(camera.CullingMask, 32u);

    const Tagged& tagged = *holder->GetComponent<Tagged>();
    EXPECT_EQ(tagged.Tag, "inherited"); // a field registered on the base
    EXPECT_EQ(tagged.Extra, 3);
}

// One scene holds two copies of a template. The first carries overrides and additions, and the
// second shows that these do not leak from one copy to the other.
TEST_F(FieldLoadingTest, TemplateCopiesKeepTheirOwnReferencesAndTakeOverrides)
{
    Scene* scene = Load("Nested");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ErrorCount(), 0u);
    ASSERT_EQ(scene->RootCount(), 2u);
    SceneObject& first = scene->Root(0);
    SceneObject& second = scene->Root(1);

    EXPECT_EQ(first.Name(), "Crate1");
    EXPECT_EQ(second.Name(), "Crate");
    ExpectVec(first.GetTransform().LocalPosition(), {5, 0, 0}); // overridden
    ExpectVec(first.GetTransform().LocalScale(), {2, 2, 2});    // the template's
    ExpectVec(second.GetTransform().LocalPosition(), {0, 1, 0});

    // The template's parts come first, then what the scene added.
    ASSERT_EQ(first.ChildCount(), 2u);
    EXPECT_EQ(first.Child(0).Name(), "Lid");
    EXPECT_EQ(first.Child(1).Name(), "Extra");
    ASSERT_EQ(first.ComponentCount(), 2u);
    // A dynamic_cast to a reference throws std::bad_cast if the component is not a Probe, which
    // fails the test. Index 0 is the template's probe, index 1 the one the scene added.
    auto& inner = dynamic_cast<Probe&>(first.ComponentAt(0));
    auto& outer = dynamic_cast<Probe&>(first.ComponentAt(1));
    EXPECT_EQ(inner.Tag, "crate");
    EXPECT_EQ(inner.Target.Get(), &first.Child(0)); // "Crate/Lid" means this copy's lid
    EXPECT_EQ(inner.Peer.Get(), &inner);
    // The added probe can refer to parts that came from the template as well as to the scene's own
    // additions.
    EXPECT_EQ(outer.Target.Get(), &first.Child(0));
    EXPECT_EQ(outer.Anchor.Get(), &first.Child(1).GetTransform());
    // The second copy points at its own lid, so references are resolved for each copy.
    EXPECT_EQ(second.GetComponent<Probe>()->Target.Get(), &second.Child(0));

    const std::shared_ptr<Material> wood = AssetDatabase::Load<Material>("assets/Materials/Wood");
    // Needed for the comparisons below, which would also hold between two null pointers.
    ASSERT_TRUE(wood);
    EXPECT_EQ(first.Child(0).GetComponent<MeshRenderer>()->SharedMaterial(), wood);
    // Assets behave the opposite way to object references: both copies share one material.
    EXPECT_EQ(second.Child(0).GetComponent<MeshRenderer>()->SharedMaterial(), wood);
}

TEST_F(FieldLoadingTest, OnePathIsOneSharedInstanceUntilTheDatabaseIsCleared)
{
    const auto config = AssetDatabase::Load<TestConfig>("assets/Config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Path(), "assets/Config");
    EXPECT_EQ(AssetDatabase::Load<TestConfig>("assets/Config.json"), config);
    // An extension, a leading ./ or a doubled slash does not make a different path, so these
    // spellings must reach the same instance.
    EXPECT_EQ(AssetDatabase::Load<TestConfig>("./assets//Config"), config);

    // The path exists but holds another type, so the caller gets null and an error line instead of
    // a miscast pointer.
    EXPECT_EQ(AssetDatabase::Load<Material>("assets/Config"), nullptr);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "Config.json: is TestConfig, not Material"));

    AssetDatabase::Clear();
    const auto reloaded = AssetDatabase::Load<TestConfig>("assets/Config");
    ASSERT_TRUE(reloaded);
    // The config pointer still holds the old instance, so a new one cannot reuse its address and a
    // difference is a sure sign of a fresh load.
    EXPECT_NE(reloaded, config);
    EXPECT_EQ(config->Level, 3); // the old instance stays valid for whoever holds it
}

TEST_F(FieldLoadingTest, ResetDropsTypesRegisteredAtRunTimeAndKeepsTheProgramsOwn)
{
    // Registered from a test body and so not part of the program's own set; left behind, it could
    // be found by later cases in the same process.
    struct Temporary : Component {};
    Register<Temporary>("Temporary");
    ASSERT_NE(TypeRegistry::Find("Temporary"), nullptr);

    Content::Reset();

    EXPECT_EQ(TypeRegistry::Find("Temporary"), nullptr);
    EXPECT_NE(TypeRegistry::Find("Probe"), nullptr);  // an AutoRegister of these tests
    EXPECT_NE(TypeRegistry::Find("Camera"), nullptr); // the engine's own
    EXPECT_EQ(AssetDatabase::Count(), 0u);
}

TEST_F(FieldLoadingTest, ALimitReachesTheFieldWhicheverIsDeclaredFirst)
{
    // Hides eng::test::Tagged inside this test: typeid(Tagged) and &Tagged::Tag below mean this
    // struct.
    struct Tagged : Component {
        int Tag = 0;
    };
    for (const bool limitFirst : {true, false}) {
        SCOPED_TRACE(limitFirst ? "limit first" : "type first");
        // Without this the second pass could find the limit left by the first and succeed without
        // testing its own order.
        Content::Reset();
        if (limitFirst) {
            // The field has not been registered in this pass yet, so the limit must be remembered
            // by type and field name until Register supplies it.
            TypeRegistry::Limit(typeid(Tagged), "Tag", {0, 3});
        }
        Register<Tagged>("Tagged").Field("Tag", &Tagged::Tag);
        if (!limitFirst) {
            // Here the field already exists, so the limit has to be applied to it after the fact.
            TypeRegistry::Limit(typeid(Tagged), "Tag", {0, 3});
        }
        const FieldInfo* field = TypeRegistry::Find("Tagged")->FindField("Tag");
        // Range is empty for a field without limits, so this is checked before Max is read.
        ASSERT_TRUE(field->Range);
        EXPECT_EQ(field->Range->Max, 3.0);
    }

    Content::Reset();
    // The same registration without a Limit call: a Range found now could only be left over from
    // the passes above.
    Register<Tagged>("Tagged").Field("Tag", &Tagged::Tag);
    EXPECT_FALSE(TypeRegistry::Find("Tagged")->FindField("Tag")->Range) << "a reset forgets run-time limits";
}

} // namespace
} // namespace eng::test
