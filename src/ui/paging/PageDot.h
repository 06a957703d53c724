#pragma once
// One dot of a page indicator and an element of the object pools. It never finishes on its own
// (`IsAvailable` is always false), so it comes back to its pool only when its indicator
// decommissions it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "utility/pool/PooledComponent.h"

namespace eng {
class AutoRegister;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class PageDot : public PooledComponent {
public:
    /// Keeps the image's colour and sets its alpha.
    void SetDotAlpha(float alpha);

    static const eng::AutoRegister Registration;

private:
    eng::Ref<eng::Image> _image;
};

} // namespace sightrun
