#pragma once
// Publishes the transform of the interface canvas for code that converts positions into it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class GameUI : public eng::Component {
public:
    /// The interface canvas's transform, set when a `GameUI` is created; reads null once gone.
    static inline eng::Ref<eng::Transform> CanvasTrm;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    eng::Ref<eng::Transform> _canvasTrm;
};

} // namespace sightrun
