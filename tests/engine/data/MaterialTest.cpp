// Shared materials, per-renderer instances and property blocks.

#include "tests/engine/data/ContentFixture.h"

#include "engine/data/AssetDatabase.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"

namespace eng::test {
namespace {

// Checks which of three layers a renderer's value comes from: its property block, its own material
// instance, or the material it shares. SetUp points two renderers at one loaded material, so a
// test changes one layer through First or Wood and then reads both renderers with ResolveColor or
// ResolveFloat to see how far the change reaches.
class MaterialTest : public ContentFixture {
protected:
    void SetUp() override
    {
        ContentFixture::SetUp();
        Wood = AssetDatabase::Load<Material>("assets/Materials/Wood");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use Wood
        // without checking it.
        ASSERT_TRUE(Wood);
        First = &CreateObject("First").AddComponent<MeshRenderer>();
        Second = &CreateObject("Second").AddComponent<MeshRenderer>();
        First->SetSharedMaterial(Wood);
        Second->SetSharedMaterial(Wood);
    }

    std::shared_ptr<Material> Wood;
    MeshRenderer* First = nullptr;
    MeshRenderer* Second = nullptr;
    const Color Red{1, 0, 0, 1};
    const Color Blue{0, 0, 1, 1};
    const Color WoodColor{0.6f, 0.4f, 0.2f, 1.0f};
};

TEST_F(MaterialTest, MaterialAssetReadsItsProperties)
{
    EXPECT_EQ(Wood->Name(), "Wood");
    EXPECT_EQ(Wood->GetColor(), WoodColor);
    EXPECT_FLOAT_EQ(Wood->GetFloat("_Glossiness"), 0.3f);
    EXPECT_EQ(Wood->MainTextureOffset(), Vec2(0.0f, 0.5f));
    // A property the material lacks reads as all zeros instead of failing.
    EXPECT_EQ(Wood->GetColor("_Missing"), Color(0.0f));
}

TEST_F(MaterialTest, PropertyBlockOverridesOneRendererOnlyUntilCleared)
{
    MaterialPropertyBlock block;
    block.SetColor("_Color", Blue);
    block.SetColor("_Color", Red); // overwritten in place
    First->SetPropertyBlock(block);
    block.SetFloat("_Glossiness", 1.0f); // the renderer kept its own copy

    EXPECT_EQ(First->ResolveColor("_Color"), Red);
    // The block held no glossiness when it was set, so this falls through to the material's 0.3.
    EXPECT_FLOAT_EQ(First->ResolveFloat("_Glossiness"), 0.3f);
    EXPECT_EQ(Second->ResolveColor("_Color"), WoodColor);
    EXPECT_EQ(Wood->GetColor(), WoodColor);

    First->ClearPropertyBlock();
    EXPECT_FALSE(First->HasPropertyBlock());
    EXPECT_EQ(First->ResolveColor("_Color"), WoodColor);
}

TEST_F(MaterialTest, InstanceMaterialIsTheRenderersOwnWhileSharedChangesReachTheOthers)
{
    const std::shared_ptr<Material> own = First->InstanceMaterial();
    ASSERT_TRUE(own);
    // A second call returns the same instance, not another copy.
    EXPECT_EQ(First->InstanceMaterial(), own);
    EXPECT_EQ(own->Name(), "Wood (Instance)");
    own->SetColor(Blue);
    // Changed after the instance was made, which must not follow it.
    Wood->SetColor(Red);

    EXPECT_EQ(First->ResolveColor("_Color"), Blue);
    EXPECT_EQ(Second->ResolveColor("_Color"), Red);
    EXPECT_EQ(Second->InstanceMaterial(1), nullptr); // no such slot
}

} // namespace
} // namespace eng::test
