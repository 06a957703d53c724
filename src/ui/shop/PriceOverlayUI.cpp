#include "ui/shop/PriceOverlayUI.h"

#include "core/Hub.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStatics.h"
#include "utility/StringCache.h"

namespace sightrun {

const eng::AutoRegister PriceOverlayUI::Registration([] {
    eng::Register<PriceOverlayUI>("PriceOverlayUI")
        .Base<PooledComponent>()
        .Field("_adsRoot", &PriceOverlayUI::_adsRoot)
        .Field("_adsText", &PriceOverlayUI::_adsText);
});

void PriceOverlayUI::Awake()
{
    PooledComponent::Awake();
    Hub::ShopScrolled.Subscribe(*this, [this] { UpdatePosition(); });
    Hub::ShopClosed.Subscribe(*this, [this] { Decommission(); });
    // The pages' layout settles in the late phase, after a scroll step has moved them: the badge
    // takes its place again once the frame's layout is done. Subscribed once for the badge's
    // lifetime (a pooled badge comes and goes often) and idle while it is off.
    GetWorld().Phase(eng::FramePhase::EndOfFrame).Subscribe(*this, [this] {
        if (IsActiveAndEnabled()) {
            UpdatePosition();
        }
    });
}

void PriceOverlayUI::Decommission()
{
    if (!IsCommissioned()) {
        return;
    }
    _transformToFollow = nullptr;
    PooledComponent::Decommission();
}

eng::Text* PriceOverlayUI::AdsText() const
{
    return _adsText.Get();
}

eng::Transform* PriceOverlayUI::Followed() const
{
    return _transformToFollow.Get();
}

void PriceOverlayUI::AttachTo(eng::Transform& parent)
{
    _transformToFollow = &parent;
    UpdatePosition();
}

void PriceOverlayUI::UpdatePosition()
{
    eng::Transform* follow = _transformToFollow.Get();
    if (follow == nullptr) {
        return;
    }
    eng::Transform& transform = ElementTransform();
    transform.SetRotation(follow->Rotation());
    // Interface elements are placed by their rect transforms, so "the same place" is the same
    // point on screen: the badge's pivot goes onto the centre of the followed element.
    auto* rect = transform.Owner().GetComponent<eng::RectTransform>();
    if (rect == nullptr) {
        transform.SetPosition(follow->Position());
        return;
    }
    const eng::IVec2 screen = eng::Ui::ScreenSize();
    eng::Vec2 unitScale{1.0f};
    const eng::Vec2 target = eng::RectTransform::RectOf(follow->Owner(), screen, unitScale).Center();
    const eng::SceneObject* parent = transform.Owner().Parent();
    const eng::UiFrame frame = parent != nullptr ? eng::RectTransform::FrameOf(*parent, screen)
                                                 : eng::UiFrame{{0.0f, 0.0f}, {1.0f, 1.0f}, screen};
    rect->AnchorMin = eng::Vec2(0.0f);
    rect->AnchorMax = eng::Vec2(0.0f);
    rect->Pivot = eng::Vec2(0.5f);
    const eng::Vec3 local = transform.LocalPosition();
    transform.SetLocalPosition(eng::Vec3(0.0f, 0.0f, local.z));
    rect->AnchoredPosition = (target - frame.Origin) / frame.Scale;
}

void PriceOverlayUI::SetModeAds(int watchedCount, int requiredForUnlock)
{
    if (eng::SceneObject* root = _adsRoot.Get()) {
        root->SetActive(true);
    }
    if (eng::Text* text = _adsText.Get()) {
        const std::string& value = StringCache::CachedString(requiredForUnlock - watchedCount);
        if (text->GetText() != value) {
            text->SetText(value);
        }
    }
}

} // namespace sightrun
