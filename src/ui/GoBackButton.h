#pragma once
// A button that closes the top screen by firing `Hub.GoBack`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class GoBackButton : public eng::Component {
public:
    static const eng::AutoRegister Registration;

protected:
    /// Adds the click listener through `UIHooks::AddClickListener`.
    void Awake() override;

private:
    /// The object carrying the button, set in content.
    eng::Ref<eng::SceneObject> _button;
};

} // namespace sightrun
