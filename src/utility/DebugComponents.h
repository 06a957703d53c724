#pragma once
// Three field-less scene components for debugging and start-up: placed on an object in a scene
// or template, they log its switching or keep it off from the start.

#include "engine/core/Component.h"

namespace sightrun {

/// Logs "Object <name> enabled" each time it is enabled.
class DebugEnabled : public eng::Component {
protected:
    void OnEnable() override;
};

/// Logs "Disabled object <name>" each time it is disabled.
class DebugDisabled : public eng::Component {
protected:
    void OnDisable() override;
};

/// Switches its own object off at creation, so authored objects can start hidden.
class DisableOnAwake : public eng::Component {
protected:
    void Awake() override;
};

} // namespace sightrun
