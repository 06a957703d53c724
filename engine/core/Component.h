#pragma once
// Behaviour attached to a scene object. The world calls the hooks below; all are optional.
//
// Lifecycle: `Awake` once, when the component first exists on an active object (at creation, or
// when its object is first switched on). `OnEnable`/`OnDisable` whenever the component starts or
// stops being enabled on an active object. `Start` once, before its first `Update`; a component
// enabled during a frame starts in the next one. `OnDestroy` when it is freed, at the end of the
// frame in which it or its object was destroyed. Disabling a component stops its routines and ends
// the subscriptions bound while enabled.

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class SceneObject;
class Transform;
class World;
struct Collision;
struct RoutineState;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    /// The component's own switch; it runs only while its object is also active in hierarchy.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return _live; }

    /// Keeps `subscription` until this component is freed (see `Event::Subscribe(owner, ...)`).
    void Bind(Subscription subscription);
    /// Keeps `subscription` until this component is next disabled, or freed.
    void BindWhileEnabled(Subscription subscription);

    template <typename T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Called every frame while enabled and started. Components that do not override it are
    /// dropped from the frame list after the first call, so an empty hook costs nothing.
    virtual void Update() { _wantsUpdate = false; }
    /// Called every fixed step while enabled and started (same opt-out rule as `Update`).
    virtual void FixedUpdate() { _wantsFixedUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

private:
    friend class SceneObject;
    friend class World;
    friend struct ComponentSlots;
    friend class RoutineScheduler;
    friend class PhysicsWorld; // delivers OnCollisionEnter

    /// Brings the lifecycle in line with `Enabled()` and the object's activity.
    void Refresh();
    void StopRoutines();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _wantsUpdate = true;
    bool _wantsFixedUpdate = true;
    std::int32_t _updateSlot = -1;
    std::int32_t _fixedUpdateSlot = -1;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::vector<Subscription> _bound;
    std::vector<Subscription> _boundWhileEnabled;
};

/// Slot accessors of the world's per-frame component lists.
struct ComponentSlots {
    static std::int32_t& Update(Component& c) { return c._updateSlot; }
    static std::int32_t& FixedUpdate(Component& c) { return c._fixedUpdateSlot; }
};

} // namespace eng

#include "engine/core/SceneObject.h"

template <typename T>
T* eng::Component::GetComponent() const
{
    return _owner->GetComponent<T>();
}
