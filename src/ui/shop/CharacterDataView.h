#pragma once
// One character in the shop: its live model on the "UI" layer, the background that marks the
// current character, the locked look (every material replaced by one silhouette material) and,
// for a locked video character, a badge with the videos still to watch. The pages take these
// views from the object pools; the shop's current-character preview is one too, kept for the
// shop's lifetime.
//
// A view redraws itself when `CharacterShopPanel::ItemUpdated` or `CharacterSelected` names its
// character; a tap on it fires `CharacterSelected`. The selected character stands raised by
// `SelectedRaise` in its model root's parent space.

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"
#include "ui/shop/ScrollTitleData.h"
#include "utility/pool/PooledComponent.h"

#include <cstdint>
#include <memory>

namespace eng {
class AutoRegister;
class Image;
class Material;
class SceneObject;
class Template;
class Transform;
} // namespace eng

namespace sightrun {

class CharacterData;
class CharacterModel;
class PriceOverlayUI;

class CharacterDataView : public PooledComponent, public eng::IPointerClickHandler {
public:
    /// The model root's local position while the character is the current one.
    static constexpr eng::Vec3 SelectedRaise{0.0f, 0.6f, 0.0f};

    /// Shows `data`, a video character needing `adsToUnlock` videos.
    void Init(const CharacterData* data, int adsToUnlock);
    /// Colours the selected background as the title of `pricing`.
    void UpdateColor(CharacterPricing pricing);
    /// Redraws everything from the player record: model, badge, selection, look; plays the unlock
    /// burst when a random unlock is waiting for it.
    void UpdateView();
    /// Makes it a child of `parent` at its origin, unrotated, at scale 1.
    void AttachTo(eng::Transform& parent);
    /// Shows the model's auxiliary parts from now on (the shop's preview of the current character).
    void EnableAux();

    /// The character shown, or null.
    const CharacterData* Data() const { return _characterData; }
    /// The model shown, or null.
    CharacterModel* Model() const;
    /// The badge shown, or null.
    PriceOverlayUI* PriceOverlay() const;
    eng::Transform* ModelRoot() const;
    bool IsSelectedShown() const;

    void OnPointerClick(const eng::PointerEventData& data) override;

    /// While handed out: the model and the badge go back to their pools, the view forgets its
    /// character, switches off and goes back to its own pool.
    void Decommission() override;

    static const eng::AutoRegister Registration;

protected:
    /// Caches its object and transform and listens to the panel's two signals.
    void Awake() override;

private:
    void ReleaseModel();
    void DiscardOverlay();

    // Content fields, in the order they are registered.
    std::shared_ptr<eng::Material> _lockedMaterial;
    eng::Ref<eng::Transform> _modelRoot;
    eng::Ref<eng::SceneObject> _deselectedBackground;
    eng::Ref<eng::SceneObject> _selectedBackground;
    eng::Ref<eng::Image> _selectedBackgroundImage;
    std::shared_ptr<eng::Template> _adsOverlayPrefab;
    eng::Ref<eng::Transform> _adsOverlayRoot;

    const CharacterData* _characterData = nullptr;
    eng::Ref<CharacterModel> _model;
    eng::Ref<PriceOverlayUI> _priceOverlay;
    int _adsToUnlock = 0;
    const ScrollTitleData* _titleData = nullptr;
    bool _shouldDisableAux = true;
};

} // namespace sightrun
