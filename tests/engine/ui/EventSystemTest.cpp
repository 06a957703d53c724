#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

// Writes every pointer event it receives to the fixture's journal as "<label>.<Event>".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    PointerRecorder(std::vector<std::string>& journal, std::string label) : _journal(&journal), _label(std::move(label))
    {}
    void OnPointerDown(const PointerEventData&) override { Write("Down"); }
    void OnPointerUp(const PointerEventData&) override { Write("Up"); }
    void OnPointerClick(const PointerEventData&) override { Write("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Write("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Write("EndDrag"); }

private:
    void Write(const char* what) { _journal->push_back(_label + "." + what); }
    std::vector<std::string>* _journal;
    std::string _label;
};

class EventSystemTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Platform.SetScreenSize(IVec2(1080, 1920));
        CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    // A 200 x 200 image centred at (x, y) reference pixels from the canvas's bottom left.
    SceneObject& MakeTarget(SceneObject& parent, std::string name, Vec2 centre)
    {
        RectTransform& rect = MakeElement(parent, std::move(name), Vec2(0.0f), centre, Vec2(200.0f));
        rect.Owner().AddComponent<Image>();
        return rect.Owner();
    }

    void Tap(Vec2 at)
    {
        Platform.PressTouch(at);
        Step();
        Platform.ReleaseTouch();
        Step();
    }
};

TEST_F(EventSystemTest, RaycastFindsTheTopMostTarget)
{
    Canvas& back = MakeCanvas("Back", 5);
    Canvas& front = MakeCanvas("Front", 10);
    Canvas& middle = MakeCanvas("Middle", 7); // made last, sorted between
    SceneObject& lower = MakeTarget(back.Owner(), "Lower", Vec2(500.0f));
    SceneObject& upper = MakeTarget(back.Owner(), "Upper", Vec2(550.0f)); // later sibling: on top
    SceneObject& child = MakeTarget(lower, "Child", Vec2(100.0f));        // inside Lower, drawn after it
    SceneObject& overlay = MakeTarget(middle.Owner(), "Overlay", Vec2(900.0f));
    SceneObject& topmost = MakeTarget(front.Owner(), "Top", Vec2(950.0f));
    const IVec2 screen(1080, 1920);
    const auto hit = [&](Vec2 p) { return EventSystem::Raycast(World(), p, screen); };

    EXPECT_EQ(hit(Vec2(520.0f)), &upper);
    EXPECT_EQ(hit(Vec2(420.0f)), &child); // child of Lower, which lies under Upper only partly
    EXPECT_EQ(hit(Vec2(820.0f)), &overlay);
    EXPECT_EQ(hit(Vec2(940.0f)), &topmost); // front canvas beats the middle one made after it
    EXPECT_EQ(hit(Vec2(50.0f)), nullptr);

    // Not a raycast target, switched off, or under a group that lets raycasts through: passed over.
    upper.GetComponent<Image>()->RaycastTarget = false;
    EXPECT_EQ(hit(Vec2(520.0f)), &child);
    child.SetActive(false);
    EXPECT_EQ(hit(Vec2(520.0f)), &lower);
    topmost.SetActive(false);
    EXPECT_EQ(hit(Vec2(940.0f)), &overlay);
    auto& group = middle.Owner().AddComponent<CanvasGroup>();
    group.BlocksRaycasts = false;
    EXPECT_EQ(hit(Vec2(900.0f)), nullptr);
    group.SetEnabled(false); // a disabled group has no say
    EXPECT_EQ(hit(Vec2(900.0f)), &overlay);
    // An invisible group still blocks: alpha alone does not let touches through.
    group.SetEnabled(true);
    group.BlocksRaycasts = true;
    group.Alpha = 0.0f;
    EXPECT_EQ(hit(Vec2(900.0f)), &overlay);
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenReleasedOverItself)
{
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& object = MakeTarget(canvas.Owner(), "Button", Vec2(540.0f, 960.0f));
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    const Subscription counting = button.OnClick.Subscribe([&] { ++clicks; });
    auto* image = object.GetComponent<Image>();

    Platform.PressTouch(Vec2(540.0f, 960.0f));
    Step();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image->Tint(), button.PressedColor);
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverUi());
    EXPECT_EQ(EventSystem::Current()->SelectedObject(), &object);
    Platform.ReleaseTouch();
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(image->Tint(), button.NormalColor);

    // Pressed inside, released outside: no click (a slide short of the drag threshold neither).
    Platform.PressTouch(Vec2(540.0f, 960.0f));
    Step();
    Platform.MoveTouch(Vec2(900.0f, 960.0f));
    Step();
    Platform.ReleaseTouch();
    Step();
    EXPECT_EQ(clicks, 1);

    // Pressed outside, released inside: no click.
    Platform.PressTouch(Vec2(900.0f, 960.0f));
    Step();
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverUi()); // left for the game
    EXPECT_EQ(EventSystem::Current()->SelectedObject(), nullptr);
    Platform.MoveTouch(Vec2(540.0f, 960.0f));
    Step();
    Platform.ReleaseTouch();
    Step();
    EXPECT_EQ(clicks, 1);

    // A canceled touch, a group that is not interactable, and the button's own switch: no click.
    Platform.PressTouch(Vec2(540.0f, 960.0f));
    Step();
    Platform.CancelTouch();
    Step();
    auto& group = canvas.Owner().AddComponent<CanvasGroup>();
    group.Interactable = false;
    Tap(Vec2(540.0f, 960.0f));
    group.Interactable = true;
    button.Interactable = false;
    Tap(Vec2(540.0f, 960.0f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->Tint(), button.DisabledColor);
    button.Interactable = true;
    Tap(Vec2(540.0f, 960.0f));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestReceiverAndDragsEndClicks)
{
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& list = MakeTarget(canvas.Owner(), "List", Vec2(540.0f, 960.0f));
    list.GetComponent<RectTransform>()->SizeDelta = Vec2(800.0f);
    SceneObject& item = MakeTarget(list, "Item", Vec2(400.0f));
    SceneObject& label = MakeTarget(item, "Label", Vec2(100.0f)); // no receiver of its own
    list.AddComponent<PointerRecorder>(Journal, "List");
    item.AddComponent<PointerRecorder>(Journal, "Item");
    (void)label;

    Tap(Vec2(540.0f, 960.0f));
    EXPECT_EQ(Journal, (std::vector<std::string>{"Item.Down", "Item.Up", "Item.Click"}));

    // Each recorder takes drags too, so the item keeps its press; a drag still cancels the click.
    Journal.clear();
    Platform.PressTouch(Vec2(540.0f, 960.0f));
    Step();
    Platform.MoveTouch(Vec2(545.0f, 960.0f)); // under the threshold
    Step();
    Platform.MoveTouch(Vec2(600.0f, 960.0f));
    Step();
    Platform.MoveTouch(Vec2(620.0f, 960.0f));
    Step();
    Platform.ReleaseTouch();
    Step();
    EXPECT_EQ(Journal, (std::vector<std::string>{"Item.Down", "Item.BeginDrag", "Item.Drag", "Item.Drag", "Item.Up",
                                                 "Item.EndDrag"}));

    // A receiver destroyed while pressed gets nothing more, and nothing breaks.
    Journal.clear();
    Platform.PressTouch(Vec2(540.0f, 960.0f));
    Step();
    World().Destroy(item);
    Step();
    Platform.ReleaseTouch();
    Step();
    EXPECT_EQ(Journal, (std::vector<std::string>{"Item.Down"}));
}

// A button inside a dragged list (a shop page): dragging hands the touch to the list, so the
// button is released without a click.
TEST_F(EventSystemTest, DragOverAButtonGoesToTheEnclosingDragReceiver)
{
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& list = MakeTarget(canvas.Owner(), "List", Vec2(540.0f, 960.0f));
    list.GetComponent<RectTransform>()->SizeDelta = Vec2(800.0f);
    list.AddComponent<PointerRecorder>(Journal, "List");
    auto& button = MakeTarget(list, "Item", Vec2(400.0f)).AddComponent<Button>();
    int clicks = 0;
    const Subscription counting = button.OnClick.Subscribe([&] { ++clicks; });

    Platform.PressTouch(Vec2(540.0f, 960.0f));
    Step();
    EXPECT_TRUE(button.IsPressed());
    Platform.MoveTouch(Vec2(700.0f, 960.0f));
    Step();
    EXPECT_FALSE(button.IsPressed());
    Platform.ReleaseTouch();
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Journal, (std::vector<std::string>{"List.BeginDrag", "List.Drag", "List.EndDrag"}));
}

// The click is delivered before the frame's updates, so game code reacting to a menu closing in
// Update sees it in the same frame as the release.
TEST_F(EventSystemTest, ClickArrivesBeforeTheFramesUpdates)
{
    Canvas& canvas = MakeCanvas("Canvas");
    auto& button = MakeTarget(canvas.Owner(), "Button", Vec2(540.0f, 960.0f)).AddComponent<Button>();
    int clicks = 0;
    const Subscription counting = button.OnClick.Subscribe([&] { ++clicks; });
    std::vector<int> seenInUpdate;
    auto& recorder = CreateObject("Game").AddComponent<HookRecorder>(Journal, "Game");
    recorder.On("Update", [&] { seenInUpdate.push_back(clicks); });
    Tap(Vec2(540.0f, 960.0f));
    EXPECT_EQ(seenInUpdate, (std::vector<int>{0, 1}));
}

TEST_F(EventSystemTest, SecondEventSystemStaysIdle)
{
    auto& second = CreateObject("Second").AddComponent<EventSystem>();
    EXPECT_NE(EventSystem::Current(), &second);
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "another event system is running"));
}

} // namespace
} // namespace eng::test
