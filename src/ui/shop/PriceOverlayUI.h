#pragma once
// The badge over a locked video character: the number of videos still to watch. It is not a child
// of its item but of the canvas, so it draws over the pages; it puts itself over the point it
// follows when placed, after every scroll step of the shop (`Hub.ShopScrolled`) and at the end
// of every frame (once the pages' layout has settled), and goes back to its pool when the shop
// closes (`Hub.ShopClosed`).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utility/pool/PooledComponent.h"

#include <cstdint>

namespace eng {
class AutoRegister;
class SceneObject;
class Text;
class Transform;
} // namespace eng

namespace sightrun {

class PriceOverlayUI : public PooledComponent {
public:
    /// Centres the badge on the followed point's place on screen and takes its rotation.
    void UpdatePosition();
    /// Follows `parent` from now on.
    void AttachTo(eng::Transform& parent);
    /// Shows the video badge with `requiredForUnlock - watchedCount`.
    void SetModeAds(int watchedCount, int requiredForUnlock);

    /// The number shown, or null.
    eng::Text* AdsText() const;
    eng::Transform* Followed() const;

    /// While handed out: switches off and goes back to its pool.
    void Decommission() override;

    static const eng::AutoRegister Registration;

protected:
    /// Caches its object and transform and listens to the shop's scroll and close.
    void Awake() override;

private:
    // Content fields, in the order they are registered.
    eng::Ref<eng::SceneObject> _adsRoot;
    eng::Ref<eng::Text> _adsText;

    eng::Ref<eng::Transform> _transformToFollow;
};

} // namespace sightrun
