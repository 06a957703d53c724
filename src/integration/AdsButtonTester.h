#pragma once
// Keeps a button usable only while a rewarded video is loaded, checked every frame while enabled.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class Button;
} // namespace eng

namespace sightrun {

class AdsButtonTester final : public eng::Component, public IUpdatable {
public:
    static const eng::AutoRegister Registration;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    /// The button switched; set in content. A missing button is skipped.
    eng::Ref<eng::Button> _button;
};

} // namespace sightrun
