/*
 * Follows one finger from touch to release and sends the matching events to components found under
 * it. Process reads the first touch each frame and passes it to Begin, Move or End, which share
 * the open press in _press. Begin picks the receivers once and they stay fixed for the whole
 * press. Handlers may disable this component in the middle of a call, which clears _press, so the
 * code copies event data before sending and checks _press again afterwards.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiStatics.h"
#include "engine/ui/UiTraversal.h"

namespace eng {
namespace {

// Not owned; one pointer serves every world. OnEnable sets it, and OnDisable clears it only if it
// still points to that component.
EventSystem* g_currentEventSystem = nullptr;

// The receiver is checked again at each send, because an earlier handler may have disabled it
// since the press began. The cast can fail without harm: a down receiver chosen for its release
// handler may not handle the press.
template <typename Handler, typename Call>
void Send(const Ref<Component>& receiver, Call&& call)
{
    Component* component = receiver.Get();
    if (component == nullptr || !component->IsActiveAndEnabled()) {
        return;
    }
    if (auto* handler = dynamic_cast<Handler*>(component)) {
        call(*handler);
    }
}

} // namespace

const AutoRegister EventSystem::Registration([] {
    Register<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::DragThreshold);
});

EventSystem* EventSystem::Current()
{
    return g_currentEventSystem;
}

void EventSystem::ResetStatics()
{
    g_currentEventSystem = nullptr;
}

void EventSystem::OnEnable()
{
    // Only a system in the same world blocks this one; a system of another world is replaced as
    // the current one.
    if (g_currentEventSystem != nullptr && g_currentEventSystem != this &&
        &g_currentEventSystem->GetWorld() == &GetWorld()) {
        Log::Warning("EventSystem '{}': another event system is running ('{}'); this one stays idle", Owner().Name(),
                     g_currentEventSystem->Owner().Name());
        return;
    }
    g_currentEventSystem = this;
    _running = true;
    GetWorld().Phase(FramePhase::Pointer).SubscribeWhileEnabled(*this, [this] { Process(); });
}

void EventSystem::OnDisable()
{
    if (_running && _press) {
        // A press cut short by the system going away still tells its receiver it ended.
        End(_press->data.Position, true, Ui::ScreenSize());
    }
    _press.reset();
    _running = false;
    // An idle system, or one replaced by another world's, must leave the pointer alone.
    if (g_currentEventSystem == this) {
        g_currentEventSystem = nullptr;
    }
}

SceneObject* EventSystem::Raycast(World& world, Vec2 screenPoint, IVec2 screen)
{
    std::vector<Canvas*> canvases;
    Canvas::CollectRootCanvases(world, canvases);
    // The list runs back to front, so it is read in reverse and the first canvas with a hit ends
    // the search.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject* hit = nullptr;
        ForEachUiElement(**it, screen, [&](const UiElementVisit& element) {
            if (!element.BlocksRaycasts || !element.Rect.Contains(screenPoint)) {
                return;
            }
            for (std::size_t i = 0; i < element.Object->ComponentCount(); ++i) {
                auto* graphic = dynamic_cast<const Graphic*>(&element.Object->ComponentAt(i));
                if (graphic != nullptr && graphic->RaycastTarget && graphic->IsActiveAndEnabled()) {
                    hit = element.Object; // later in drawing order lies on top
                    return;
                }
            }
        });
        if (hit != nullptr) {
            return hit;
        }
    }
    return nullptr;
}

void EventSystem::Process()
{
    IVec2 screen = Ui::ScreenSize();
    if (Platform* platform = GetWorld().GetPlatform()) {
        screen = platform->ScreenSize();
        // Stored so that code without the platform at hand, such as OnDisable, works with the same
        // size.
        Ui::SetScreenSize(screen);
    }
    if (Input::TouchCount() == 0) {
        if (_press) {
            End(_press->data.Position, true, screen); // the finger vanished without an end
        }
        return;
    }
    const Touch& touch = Input::GetTouch(0);
    // Another finger now holds the first slot, so the old press is canceled. Unless the new touch
    // is in its Began phase, nothing starts: the later cases find no press.
    if (_press && _press->fingerId != touch.FingerId) {
        End(_press->data.Position, true, screen);
    }
    switch (touch.Phase) {
    case TouchPhase::Began:
        if (_press) {
            End(_press->data.Position, true, screen);
        }
        // Ending the old press may have run a handler that disabled this component; a new press
        // must not start then.
        if (_running) {
            Begin(touch.Position, touch.FingerId, screen);
        }
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (_press) {
            Move(touch.Position, touch.DeltaPosition, screen);
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (_press) {
            End(touch.Position, touch.Phase == TouchPhase::Canceled, screen);
        }
        break;
    }
}

void EventSystem::Begin(const Vec2& position, int fingerId, IVec2 screen)
{
    Press press;
    press.fingerId = fingerId;
    // A miss still opens a press, with a null target and no receivers, so the finger is tracked
    // but sends no events.
    SceneObject* hit = Raycast(GetWorld(), position, screen);
    press.target = hit;
    press.data.FingerId = fingerId;
    press.data.Position = position;
    press.data.PressPosition = position;
    press.data.CurrentTarget = hit;
    press.data.PressTarget = hit;
    if (hit != nullptr) {
        press.downReceiver = FindHandler<IPointerDownHandler>(hit);
        press.clickReceiver = FindHandler<IPointerClickHandler>(hit);
        press.dragReceiver = FindHandler<IDragHandler>(hit);
        // A component that handles only the release still hears about it, through the same slot.
        if (!press.downReceiver) {
            press.downReceiver = FindHandler<IPointerUpHandler>(hit);
        }
    }
    _press = std::move(press);
    // The selection follows presses; a press on nothing clears it.
    Component* selected = _press->downReceiver ? _press->downReceiver.Get() : _press->clickReceiver.Get();
    _selected = selected != nullptr ? &selected->Owner() : nullptr;
    // The handler gets a copy, since disabling the event system from inside it destroys the press.
    const PointerEventData data = _press->data;
    Send<IPointerDownHandler>(_press->downReceiver, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(const Vec2& position, const Vec2& delta, IVec2 screen)
{
    Press& press = *_press;
    press.data.Position = position;
    press.data.Delta = delta;
    if (!press.dragReceiver) {
        return;
    }
    if (!press.data.Dragging) {
        // Measured from where the press began, not from the last frame. With a threshold of 10, an
        // offset of (6, 8) has length 10 and starts the drag.
        if (glm::length(position - press.data.PressPosition) < DragThreshold) {
            return;
        }
        press.data.Dragging = true;
        // A drag takes the press over from a different receiver: it gets its release now and no click.
        if (press.downReceiver && press.downReceiver.Get() != press.dragReceiver.Get()) {
            const PointerEventData up = press.data;
            const Ref<Component> released = press.downReceiver;
            // Emptied before the send, so that End does not deliver a second release.
            press.downReceiver.Reset();
            Send<IPointerUpHandler>(released, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            if (!_press) {
                return; // the receiver switched the event system off
            }
        }
        // Holds also when one component takes both press and drag, so a press that became a drag
        // does not end in a click.
        _press->eligibleForClick = false;
        _press->data.CurrentTarget = Raycast(GetWorld(), position, screen);
        const PointerEventData begin = _press->data;
        const Ref<Component> dragger = _press->dragReceiver;
        Send<IBeginDragHandler>(dragger, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    // A finger at rest sends no drag events. The press is tested again because the begin handler
    // may have ended it.
    if (delta != Vec2(0.0f) && _press) {
        _press->data.CurrentTarget = Raycast(GetWorld(), position, screen);
        const PointerEventData drag = _press->data;
        const Ref<Component> dragger = _press->dragReceiver;
        Send<IDragHandler>(dragger, [&](IDragHandler& h) { h.OnDrag(drag); });
    }
}

void EventSystem::End(const Vec2& position, bool canceled, IVec2 screen)
{
    // Taken out before any handler runs: a handler that disables the event system then finds no
    // press, and the release is not sent twice.
    Press press = std::move(*_press);
    _press.reset();
    press.data.Position = position;
    SceneObject* over = canceled ? nullptr : Raycast(GetWorld(), position, screen);
    press.data.CurrentTarget = over;
    const PointerEventData data = press.data;
    Send<IPointerUpHandler>(press.downReceiver, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Compares receivers, not the objects hit. Pressing a label inside a button and releasing on
    // the button's background still clicks, as both lead to the same component.
    if (!canceled && press.eligibleForClick && press.clickReceiver && over != nullptr &&
        FindHandler<IPointerClickHandler>(over) == press.clickReceiver.Get()) {
        Send<IPointerClickHandler>(press.clickReceiver, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Sent after the release, and also when the press was canceled, so a started drag is closed
    // either way.
    if (press.data.Dragging) {
        Send<IEndDragHandler>(press.dragReceiver, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

} // namespace eng
