#pragma once
// A text mirror: after the frame's work, `_text` takes the text of `_shadowText`, so a label
// drawn behind another (its shadow) always reads the same.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class Text;
} // namespace eng

namespace sightrun {

class ShadowText : public eng::Component, public ILateUpdatable {
public:
    static const eng::AutoRegister Registration;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Copies the text across; nothing is copied while both already read the same.
    void OnSystemLateUpdate(float deltaTime) override;

private:
    eng::Ref<eng::Text> _text;
    eng::Ref<eng::Text> _shadowText;
};

} // namespace sightrun
