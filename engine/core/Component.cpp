#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component()
{
    // Normally done when the component was freed; this covers a world torn down mid-frame. The
    // bound subscriptions end with their vectors.
    StopRoutines();
}

Transform& Component::GetTransform() const
{
    return _owner->GetTransform();
}
World& Component::GetWorld() const
{
    return _owner->GetWorld();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    Refresh();
}

void Component::Bind(Subscription subscription)
{
    _bound.push_back(std::move(subscription));
}

void Component::BindWhileEnabled(Subscription subscription)
{
    _boundWhileEnabled.push_back(std::move(subscription));
}

void Component::Refresh()
{
    bool objectActive = _owner->ActiveInHierarchy();
    if (objectActive && !_awoken) {
        _awoken = true;
        Awake();
        objectActive = _owner->ActiveInHierarchy(); // Awake may switch its object off
    }
    const bool live = objectActive && _enabled && !IsDestroying();
    if (live == _live) {
        return;
    }
    _live = live;
    World& world = GetWorld();
    if (live) {
        world.OnComponentLive(*this);
        OnEnable();
    } else {
        world.OnComponentDead(*this);
        StopRoutines();
        _boundWhileEnabled.clear();
        OnDisable();
    }
}

void Component::StopRoutines()
{
    for (const auto& routine : _routines) {
        RoutineScheduler::Stop(*routine);
    }
    _routines.clear();
}

} // namespace eng
