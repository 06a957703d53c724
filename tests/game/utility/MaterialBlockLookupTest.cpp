/*
 * Exercises per-renderer material overrides, which MaterialBlockLookup queues and then writes to
 * the renderers in a pass. A setter changes the renderer's block and queues it; the pass, reached
 * through a world step or by calling ApplyPass, makes the values visible to ResolveColor and
 * ResolveFloat. The lookup is static state shared between tests, so the fixture resets it before
 * and after each one. The renderers share a white material, so White means that no colour override
 * is in effect.
 */
#include "utility/MaterialBlockLookup.h"
#include "utility/ShaderConst.h"

#include "engine/core/SceneObject.h"
#include "tests/game/GameFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace sightrun::test {
namespace {

const eng::Color White{1.0f, 1.0f, 1.0f, 1.0f};
const eng::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
const eng::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};

class MaterialBlockLookupTest : public GameFixture {
protected:
    // Reset comes first so that no block or queue entry of an earlier test carries over; Init then
    // ties the lookup to this test's world.
    MaterialBlockLookupTest()
    {
        MaterialBlockLookup::Reset();
        MaterialBlockLookup::Init(World());
        _material->SetColor(White);
    }
    // Runs before the base fixture is torn down, so the lookup is emptied while this test's world
    // still exists.
    ~MaterialBlockLookupTest() override { MaterialBlockLookup::Reset(); }

    eng::MeshRenderer& MakeRenderer(const char* name)
    {
        auto& renderer = GameScene->CreateObject(name).AddComponent<eng::MeshRenderer>();
        renderer.SetSharedMaterial(_material);
        return renderer;
    }

    /// A component whose frame update changes a renderer, as the game's components do.
    struct Painter : eng::Component {
        std::function<void()> Paint;
        void Update() override
        {
            if (Paint) {
                Paint();
            }
        }
    };

private:
    std::shared_ptr<eng::Material> _material = std::make_shared<eng::Material>();
};

TEST_F(MaterialBlockLookupTest, ChangesReachTheRendererOnceAtTheNextPass)
{
    eng::MeshRenderer& body = MakeRenderer("Body");
    MaterialBlockLookup::SetColor(body, ShaderConst::Color, Red);
    // Overwrites Red in the same block, so the pass has a single entry to apply and the last value
    // wins.
    MaterialBlockLookup::SetColor(body, ShaderConst::Color, Blue);
    EXPECT_EQ(body.ResolveColor(ShaderConst::Color), White) << "nothing reaches the renderer before the pass";
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 1u) << "one assignment however many changes";

    Step();
    EXPECT_EQ(body.ResolveColor(ShaderConst::Color), Blue);
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 0u);
    EXPECT_EQ(body.SharedMaterial()->GetColor(), White) << "the shared material is never touched";
}

TEST_F(MaterialBlockLookupTest, UpdatesOfThisFrameAreAppliedThisFrame)
{
    eng::MeshRenderer& body = MakeRenderer("Body");
    auto& painter = GameScene->CreateObject("Painter").AddComponent<Painter>();
    // The change is made during Update, so one Step can show it only if the pass comes after the
    // component updates of that frame.
    painter.Paint = [&] { MaterialBlockLookup::SetFloat(body, "_Glossiness", 0.75f); };
    Step();
    EXPECT_FLOAT_EQ(body.ResolveFloat("_Glossiness"), 0.75f);
}

TEST_F(MaterialBlockLookupTest, ADestroyedRendererIsSkippedAndItsBlockCleared)
{
    eng::MeshRenderer& kept = MakeRenderer("Kept");
    eng::MeshRenderer& doomed = MakeRenderer("Doomed");
    MaterialBlockLookup::SetColor(kept, ShaderConst::Color, Red);
    MaterialBlockLookup::SetColor(doomed, ShaderConst::Color, Red);
    // Both renderers are already queued, so the pass has to deal with a doomed entry as well as
    // apply the kept one.
    World().Destroy(doomed.Owner());
    Step(); // the pass meets it switched off and skips it; it is freed at the end of the frame
    EXPECT_EQ(kept.ResolveColor(ShaderConst::Color), Red);
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 0u);

    // A renderer made later (perhaps at the freed one's address) starts without overrides.
    eng::MeshRenderer& again = MakeRenderer("Again");
    EXPECT_TRUE(MaterialBlockLookup::FetchBlock(again).IsEmpty());
    Step();
    EXPECT_EQ(again.ResolveColor(ShaderConst::Color), White);
}

TEST_F(MaterialBlockLookupTest, ResetBlockClearsAtOnceAndTheNextChangeBringsEverythingBack)
{
    eng::MeshRenderer& body = MakeRenderer("Body");
    eng::MeshRenderer& head = MakeRenderer("Head");
    // The null in the middle checks that the list overloads pass over an empty reference and still
    // reach head.
    const std::vector<eng::Ref<eng::MeshRenderer>> parts{body, nullptr, head};
    MaterialBlockLookup::SetColor(parts, ShaderConst::Color, Red);
    Step();
    ASSERT_EQ(head.ResolveColor(ShaderConst::Color), Red);

    MaterialBlockLookup::ResetBlock(parts);
    EXPECT_EQ(body.ResolveColor(ShaderConst::Color), White) << "reset does not wait for the pass";
    EXPECT_EQ(head.ResolveColor(ShaderConst::Color), White);
    Step();

    // Only the float is set, yet Red must return: the reset clears the renderer but the stored
    // block keeps its values, and the next pass writes the whole block.
    MaterialBlockLookup::SetFloat(parts, "_Glossiness", 0.2f);
    Step();
    EXPECT_EQ(body.ResolveColor(ShaderConst::Color), Red);
    EXPECT_FLOAT_EQ(body.ResolveFloat("_Glossiness"), 0.2f);
}

TEST_F(MaterialBlockLookupTest, SteadyStateChangesAllocateNothing)
{
    std::vector<eng::Ref<eng::MeshRenderer>> parts;
    for (const char* name : {"A", "B", "C"}) {
        parts.emplace_back(MakeRenderer(name));
    }
    // A first change and pass outside the counted scope, so that storage needed once is not
    // charged to the steady state.
    MaterialBlockLookup::SetColor(parts, ShaderConst::Color, Red);
    MaterialBlockLookup::ApplyPass();

    const AllocationScope scope;
    for (int frame = 0; frame < 10; ++frame) {
        // Alternating colours make every frame a real change, so skipping equal values could not
        // pass the test.
        MaterialBlockLookup::SetColor(parts, ShaderConst::Color, frame % 2 == 0 ? Blue : Red);
        MaterialBlockLookup::ApplyPass();
    }
    EXPECT_EQ(scope.Count(), 0u);
}

} // namespace
} // namespace sightrun::test
