#pragma once
// Keeps a button usable only while a rewarded video is loaded, checked every frame while enabled.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace eng {
class Button;
}

namespace sightrun {

class AdsButtonTester final : public eng::Component, public IUpdatable {
public:
    /// The button switched; set in content. A missing button is skipped.
    eng::Ref<eng::Button> _button;

    /// Registers the component and its field with the content loader.
    static const eng::AutoRegister Registration;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnSystemUpdate(float deltaTime) override;
};

} // namespace sightrun
