#pragma once
// Turns the first touch into pointer events for the interface, once per frame in the world's
// Pointer phase (before the game's frame work). A press hits the top-most raycast target under the
// finger: canvases front to back by sort order, inside a canvas the last drawn first; elements
// under a group that lets raycasts through are skipped. A touch that hits no element gets no
// events and is left to the game (`IsPointerOverUi` tells it).
//
// One event system runs per world: a second one enabled while the first lives logs a warning and
// stays idle.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

#include <optional>
#include <vector>

namespace eng {

class Component;
class World;

class EventSystem : public Component {
public:
    /// Pixels a pressed finger moves before a drag begins.
    float DragThreshold = 10.0f;

    /// The running event system, or null.
    static EventSystem* Current();

    /// The top-most raycast target at `screenPoint` on a screen of `screen` pixels, or null.
    static SceneObject* Raycast(World& world, Vec2 screenPoint, IVec2 screen);

    /// True from a press that hit an interface element until its finger lifts.
    bool IsPointerOverUi() const { return _press.has_value() && _press->target.Get() != nullptr; }
    /// The control last pressed (or set); cleared by a press on nothing.
    SceneObject* SelectedObject() const { return _selected.Get(); }
    void SetSelectedObject(SceneObject* object) { _selected = object; }

    /// Handles this frame's touch; the Pointer phase calls it.
    void Process();

    static const AutoRegister Registration;
    /// Forgets the running event system (tests).
    static void ResetStatics();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Press {
        int fingerId = 0;
        Ref<SceneObject> target;
        Ref<Component> downReceiver;
        Ref<Component> clickReceiver;
        Ref<Component> dragReceiver;
        PointerEventData data;
        bool eligibleForClick = true;
    };

    void Begin(const Vec2& position, int fingerId, IVec2 screen);
    void Move(const Vec2& position, const Vec2& delta, IVec2 screen);
    void End(const Vec2& position, bool canceled, IVec2 screen);

    std::optional<Press> _press;
    Ref<SceneObject> _selected;
    bool _running = false;
};

/// The nearest live component implementing `Handler` on `object` or its parents, or null.
template <typename Handler>
Component* FindHandler(SceneObject* object)
{
    for (SceneObject* current = object; current != nullptr; current = current->Parent()) {
        for (std::size_t i = 0; i < current->ComponentCount(); ++i) {
            Component& component = current->ComponentAt(i);
            if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component) != nullptr) {
                return &component;
            }
        }
    }
    return nullptr;
}

} // namespace eng
