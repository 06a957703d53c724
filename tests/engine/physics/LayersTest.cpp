/*
 * Checks the static layer table: the names bound to indices, the handing out of user layers, and
 * the pairwise collision switches that CollisionMask exposes as bits. Failed lookups and rejected
 * names return -1, an empty string or false, and bad input must leave the table as it was.
 */
#include "engine/core/Layers.h"

#include "tests/support/WorldFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace eng::test {
namespace {

class LayersTest : public WorldFixture {
protected:
    // Layer names and collision switches are static, so without this reset those set by one test
    // would still be there in the next.
    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        Layers::Reset();
    }
};

TEST_F(LayersTest, EngineLayersHaveTheirFixedNamesAndIndices)
{
    const std::pair<const char*, int> builtIn[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const auto& [name, index] : builtIn) {
        EXPECT_EQ(Layers::NameToLayer(name), index) << name;
        EXPECT_EQ(Layers::LayerToName(index), name) << index;
    }
    EXPECT_EQ(Layers::NameToLayer("Player"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    // Index 3 lies between the engine's named layers but has no name itself; -1 and 32 fall just
    // outside the valid range of 0 to 31.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST_F(LayersTest, RegisterHandsOutUserLayersOnceEach)
{
    const int player = Layers::Register("Player");
    const int obstacles = Layers::Register("Obstacles");
    EXPECT_EQ(player, Layers::FirstUserLayer);
    EXPECT_EQ(obstacles, Layers::FirstUserLayer + 1);
    EXPECT_EQ(Layers::Register("Player"), player);
    EXPECT_EQ(Layers::NameToLayer("Obstacles"), obstacles);
    EXPECT_EQ(Layers::LayerToName(player), "Player");

    EXPECT_EQ(Layers::Register("Default"), 0) << "an engine name is found, not copied";
    EXPECT_EQ(Layers::Register(""), -1);
}

TEST_F(LayersTest, RegisterFailsLoudlyWhenEveryUserLayerIsTaken)
{
    for (int i = Layers::FirstUserLayer; i < Layers::Count; ++i) {
        // Layers are handed out in ascending order without gaps, so each new name must land
        // exactly on the loop index.
        ASSERT_EQ(Layers::Register(fmt::format("L{}", i)), i);
    }
    EXPECT_EQ(Layers::Register("OneTooMany"), -1);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "OneTooMany"));
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("L8"), -1);
    // Reset frees the slots as well as the names, so registration starts again at the first user
    // layer.
    EXPECT_EQ(Layers::Register("Player"), Layers::FirstUserLayer);
}

TEST_F(LayersTest, SetNameRejectsBadIndicesAndDuplicateNames)
{
    EXPECT_TRUE(Layers::SetName(12, "Obstacles"));
    EXPECT_EQ(Layers::NameToLayer("Obstacles"), 12);
    EXPECT_TRUE(Layers::SetName(12, "Obstacles")) << "naming a layer what it is already called is fine";
    // A name belongs to one layer at a time: 12 already holds it, so 13 is refused.
    EXPECT_FALSE(Layers::SetName(13, "Obstacles"));
    EXPECT_FALSE(Layers::SetName(32, "Far"));
    EXPECT_FALSE(Layers::SetName(14, ""));
    EXPECT_EQ(Layers::NameToLayer("Far"), -1);
    // Register takes the first free user layer rather than the one after the highest named, so
    // naming layer 12 has no effect on it.
    EXPECT_EQ(Layers::Register("Next"), Layers::FirstUserLayer) << "explicit names do not shift Register";
}

TEST_F(LayersTest, IgnoringAPairIsOneSymmetricSwitch)
{
    EXPECT_FALSE(Layers::GetIgnoreLayerCollision(8, 9));
    Layers::IgnoreLayerCollision(8, 9, true);
    EXPECT_TRUE(Layers::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Layers::GetIgnoreLayerCollision(9, 8));
    // A set bit means the two layers collide. Ignoring the pair clears bit 9 in the mask of layer
    // 8 (0xFFFFFDFF) and bit 8 in that of layer 9 (0xFFFFFEFF).
    EXPECT_EQ(Layers::CollisionMask(8), ~(1u << 9));
    EXPECT_EQ(Layers::CollisionMask(9), ~(1u << 8));
    EXPECT_EQ(Layers::CollisionMask(0), 0xFFFFFFFFu);

    Layers::IgnoreLayerCollision(9, 8, false);
    EXPECT_FALSE(Layers::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Layers::CollisionMask(8), 0xFFFFFFFFu);

    // Leaving out the last argument means ignore. A layer can also be paired with itself, here at
    // the highest index.
    Layers::IgnoreLayerCollision(31, 31);
    EXPECT_TRUE(Layers::GetIgnoreLayerCollision(31, 31));
    Layers::Reset();
    EXPECT_FALSE(Layers::GetIgnoreLayerCollision(31, 31));
}

TEST_F(LayersTest, OutOfRangeLayersChangeNothing)
{
    // The game passes NameToLayer results, which are -1 for a name nobody registered.
    Layers::IgnoreLayerCollision(-1, 0, true);
    // Each call pairs layer 0 with a bad index, once on either side, so the mask of layer 0 would
    // show a half-applied change.
    Layers::IgnoreLayerCollision(0, 32, true);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "IgnoreLayerCollision"));
    for (int i = 0; i < Layers::Count; ++i) {
        EXPECT_EQ(Layers::CollisionMask(i), 0xFFFFFFFFu) << i;
    }
    EXPECT_FALSE(Layers::GetIgnoreLayerCollision(-1, 0));
}

} // namespace
} // namespace eng::test
