// 3D models in the interface: where the draw list puts a viewport's model pass among its
// subtree's images and texts, which meshes go into it, and where each model is placed.

#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AllocationCounter.h"

#include "engine/core/Transform.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModelViewport.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

constexpr IVec2 Screen{540, 960}; // canvas scale 0.5

// A canvas with, in order: a backdrop image; a list (the viewport, 400 x 600 in the middle) with
// its background, an item (200 x 200, pivot in the middle, 100 left of the list's centre) holding
// an image, a stand at scale 150 with a model raised by 0.6, and a label; then a badge image over
// everything. Beside the list, a mesh on the "UI" layer under no viewport.
class UiModelViewportTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        Backdrop = &AddImage(MakeElement(canvas.Owner(), "Backdrop", Vec2(0.5f), Vec2(0.0f), Vec2(1080.0f, 1920.0f)));
        List = &MakeElement(canvas.Owner(), "List", Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 600.0f));
        Viewport = &List->Owner().AddComponent<UiModelViewport>();
        AddImage(*List);
        RectTransform& item = MakeElement(List->Owner(), "Item", Vec2(0.5f), Vec2(-100.0f, 0.0f), Vec2(200.0f));
        AddImage(item);
        SceneObject& stand = item.Owner().CreateChild("Stand");
        stand.GetTransform().SetLocalScale(Vec3(150.0f));
        SceneObject& model = stand.CreateChild("Model");
        model.GetTransform().SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
        Model = &AddMesh(model, UiModelViewport::ModelLayer);
        // A part on the default layer: the viewport leaves it to the scene.
        AddMesh(model.CreateChild("Shadow"), 0);
        RectTransform& label = MakeElement(item.Owner(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(200.0f, 60.0f));
        Label = &label.Owner().AddComponent<Text>();
        Label->SetText("COINS");
        AddMesh(MakeElement(canvas.Owner(), "Loose", Vec2(0.5f), Vec2(400.0f, 0.0f), Vec2(50.0f)).Owner(),
                UiModelViewport::ModelLayer);
        Badge = &AddImage(MakeElement(canvas.Owner(), "Badge", Vec2(0.5f), Vec2(0.0f), Vec2(50.0f)));
    }

    static Image& AddImage(RectTransform& rect) { return rect.Owner().AddComponent<Image>(); }

    static MeshRenderer& AddMesh(SceneObject& object, int layer)
    {
        object.SetLayer(layer);
        object.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Box);
        return object.AddComponent<MeshRenderer>();
    }

    UiDrawList Build()
    {
        UiDrawList list;
        BuildUiDrawList(World(), Screen.x, Screen.y, list);
        return list;
    }

    /// What each command draws, in order: "images", "models" or "text".
    static std::vector<std::string> Kinds(const UiDrawList& list)
    {
        std::vector<std::string> kinds;
        for (const UiDrawCommand& command : list.Commands) {
            kinds.push_back(command.IsModelPass()                        ? "models"
                            : command.Texture == &FontAtlas::Texture()   ? "text"
                            : command.Texture == &SpriteSheet::Texture() ? "images"
                                                                         : "other");
        }
        return kinds;
    }

    Image* Backdrop = nullptr;
    RectTransform* List = nullptr;
    UiModelViewport* Viewport = nullptr;
    MeshRenderer* Model = nullptr;
    Text* Label = nullptr;
    Image* Badge = nullptr;
};

TEST_F(UiModelViewportTest, ModelsComeAfterTheViewportsImagesAndBeforeItsTexts)
{
    const UiDrawList list = Build();
    // Backdrop, list and item images in one run; the models; the label; the badge after it all.
    ASSERT_EQ(Kinds(list), (std::vector<std::string>{"images", "models", "text", "images"}));
    EXPECT_EQ(list.Commands[0].IndexCount, 3u * 6u);
    EXPECT_EQ(list.Commands[1].FirstIndex, list.Commands[0].IndexCount);
    EXPECT_GT(list.Commands[2].IndexCount, 0u);
    EXPECT_EQ(list.Commands[3].IndexCount, 6u);

    ASSERT_EQ(list.ModelPasses.size(), 1u);
    const UiModelPass& pass = list.ModelPasses[0];
    EXPECT_EQ(list.Commands[1].ModelPass, 0);
    // Only the "UI"-layer mesh under the viewport: not the default-layer part, not the loose one.
    ASSERT_EQ(pass.MeshCount, 1u);
    ASSERT_EQ(list.ModelMeshes.size(), 1u);
    EXPECT_EQ(list.ModelMeshes[pass.FirstMesh].Renderer, Model);
    EXPECT_EQ(list.ModelMeshes[pass.FirstMesh].Filter, Model->Owner().GetComponent<MeshFilter>());
    // Clipped to the list: 200 x 300 pixels in the middle of the screen.
    EXPECT_TRUE(pass.Clip);
    EXPECT_EQ(pass.ClipRect.Min, Vec2(170.0f, 330.0f));
    EXPECT_EQ(pass.ClipRect.Size, Vec2(200.0f, 300.0f));
}

TEST_F(UiModelViewportTest, WhatTheViewportsStateChanges)
{
    struct Case {
        const char* Name;
        bool Clip;
        bool Enabled;
        float Alpha;
        std::vector<std::string> Kinds;
    };
    const Case cases[] = {
        {"unclipped", false, true, 1.0f, {"images", "models", "text", "images"}},
        // Without a live viewport the label draws where it stands, and no model is drawn.
        {"disabled", true, false, 1.0f, {"images", "text", "images"}},
        {"half faded", true, true, 0.5f, {"images", "models", "text", "images"}},
        {"faded out", true, true, 0.0f, {"images"}},
    };
    auto& group = List->Owner().AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Viewport->Clip = c.Clip;
        Viewport->SetEnabled(c.Enabled);
        group.Alpha = c.Alpha;
        const UiDrawList list = Build();
        EXPECT_EQ(Kinds(list), c.Kinds);
        if (!list.ModelPasses.empty()) {
            EXPECT_EQ(list.ModelPasses[0].Clip, c.Clip);
            EXPECT_FLOAT_EQ(list.ModelMeshes[0].Alpha, c.Alpha);
        }
    }
}

TEST_F(UiModelViewportTest, AModelHangsOffItsElementsPivotAtTheCanvasScaleAndFacesTheViewer)
{
    const UiDrawList list = Build();
    ASSERT_EQ(list.ModelMeshes.size(), 1u);
    const Mat4& model = list.ModelMeshes[0].Model;
    const auto at = [&](Vec3 local) { return Vec3(model * Vec4(local, 1.0f)); };
    // The item's pivot is 50 pixels left of the screen's centre (270, 480); the stand's scale 150
    // at canvas scale 0.5 makes a unit 75 pixels, so the raise of 0.6 lifts the model by 45.
    const Vec3 origin = at(Vec3(0.0f));
    EXPECT_NEAR(origin.x, 220.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 480.0f + 45.0f, 1e-3f);
    EXPECT_NEAR(origin.z, 0.0f, 1e-3f);
    // Two units up: 150 pixels higher (a 2-unit character stands 300 canvas units tall).
    EXPECT_NEAR(at(Vec3(0.0f, 2.0f, 0.0f)).y - origin.y, 150.0f, 1e-3f);
    // Its front (+Z) comes towards the viewer, and its right hand (+X) shows on the viewer's left.
    EXPECT_NEAR(at(Vec3(0.0f, 0.0f, 1.0f)).z - origin.z, -75.0f, 1e-3f);
    EXPECT_NEAR(at(Vec3(1.0f, 0.0f, 0.0f)).x - origin.x, -75.0f, 1e-3f);

    // A quarter turn of the item in the screen's plane carries the model round its pivot.
    List->Owner().Find("Item")->GetTransform().SetLocalRotation(QuatFromEuler(Vec3(0.0f, 0.0f, 90.0f)));
    const UiDrawList turned = Build();
    const Vec3 raised = Vec3(turned.ModelMeshes[0].Model * Vec4(Vec3(0.0f), 1.0f));
    EXPECT_NEAR(raised.x, 220.0f - 45.0f, 1e-3f);
    EXPECT_NEAR(raised.y, 480.0f, 1e-3f);
}

TEST_F(UiModelViewportTest, ASteadyFrameBuildsItsListWithoutAllocating)
{
    UiDrawList list;
    BuildUiDrawList(World(), Screen.x, Screen.y, list);
    BuildUiDrawList(World(), Screen.x, Screen.y, list);
    const sightrun::test::AllocationScope scope;
    BuildUiDrawList(World(), Screen.x, Screen.y, list);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(list.ModelMeshes.size(), 1u);
}

} // namespace
} // namespace eng::test
