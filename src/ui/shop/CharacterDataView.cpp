/*
 * Draws one character into a pooled shop item from the stored character pointer and the player
 * record in GameValues. Init stores the character and runs UpdateView, and the panel's signals run
 * the same method later, so every redraw goes through one path. A null character turns UpdateView
 * into a no-op. The model and the badge are borrowed from pools: each redraw swaps the model,
 * while the badge is kept until the character is unlocked or the view is decommissioned. The
 * panel's title lookup has to be filled before Init for the background to get its colour.
 */
#include "ui/shop/CharacterDataView.h"

#include "characters/CharacterData.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/ui/Image.h"
#include "game/GameValues.h"
#include "ui/GameUI.h"
#include "ui/results/VisualEffectUI.h"
#include "ui/shop/CharacterShopPanel.h"
#include "ui/shop/PriceOverlayUI.h"
#include "ui/shop/ShopScreen.h"
#include "utility/SceneExt.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {

const eng::AutoRegister CharacterDataView::Registration([] {
    eng::Register<CharacterDataView>("CharacterDataView")
        .Base<PooledComponent>()
        .Field("_lockedMaterial", &CharacterDataView::_lockedMaterial)
        .Field("modelRoot", &CharacterDataView::_modelRoot)
        .Field("_deselectedBackground", &CharacterDataView::_deselectedBackground)
        .Field("_selectedBackground", &CharacterDataView::_selectedBackground)
        .Field("_selectedBackgroundImage", &CharacterDataView::_selectedBackgroundImage)
        .Field("_adsOverlayPrefab", &CharacterDataView::_adsOverlayPrefab)
        .Field("_adsOverlayRoot", &CharacterDataView::_adsOverlayRoot);
});

void CharacterDataView::Awake()
{
    PooledComponent::Awake();
    CharacterShopPanel::ItemUpdated.Subscribe(*this, [this](const std::string& id) {
        if (_characterData != nullptr && _characterData->Id() == id) {
            UpdateView();
        }
    });
    CharacterShopPanel::CharacterSelected.Subscribe(*this, [this](const CharacterData* data) {
        // Only the view of the newly selected character matches here. The view that loses the
        // selection is not reached by this signal and redraws when ItemUpdated names its own id.
        if (_characterData != nullptr && data != nullptr && _characterData->Id() == data->Id()) {
            UpdateView();
        }
    });
}

void CharacterDataView::Decommission()
{
    // A repeated call stops here, so nothing is given back to the pools twice.
    if (!IsCommissioned()) {
        return;
    }
    ReleaseModel();
    // Back to the default, so an earlier EnableAux does not carry over to the next use of this
    // view.
    _shouldDisableAux = true;
    DiscardOverlay();
    // A view in its pool shows nothing, so the panel's signals leave it alone.
    _characterData = nullptr;
    PooledComponent::Decommission();
}

void CharacterDataView::Init(const CharacterData* data, int adsToUnlock)
{
    // Both values are stored before UpdateView, which takes no arguments because the signals run
    // it too.
    _characterData = data;
    _adsToUnlock = adsToUnlock;
    if (data != nullptr) {
        UpdateColor(data->Pricing());
    }
    UpdateView();
}

void CharacterDataView::UpdateColor(CharacterPricing pricing)
{
    // The pointer leads into the panel's static lookup, which can be cleared and refilled, so it
    // is fetched again on each call.
    _titleData = CharacterShopPanel::GetTitleData(pricing);
    if (eng::Image* image = _selectedBackgroundImage.Get(); image != nullptr && _titleData != nullptr) {
        image->SetColor(_titleData->Color);
    }
}

void CharacterDataView::ReleaseModel()
{
    if (CharacterModel* model = _model.Get()) {
        model->Decommission();
    }
    _model = nullptr;
}

void CharacterDataView::DiscardOverlay()
{
    if (PriceOverlayUI* overlay = _priceOverlay.Get()) {
        overlay->Decommission();
    }
    _priceOverlay = nullptr;
}

void CharacterDataView::UpdateView()
{
    if (_characterData == nullptr) {
        return;
    }
    const std::string& id = _characterData->Id();

    // 1. The model, fresh from its pool.
    ReleaseModel();
    // Looked up by id in the catalogue rather than taken from _characterData. A character without
    // an entry or a prefab leaves the item without a model, and the steps below still run.
    const CharacterData* catalogued = CharacterManager::GetCharacterDataById(id);
    if (catalogued != nullptr && catalogued->Prefab()) {
        if (CharacterModel* model = PoolingExt::Pool<CharacterModel>(catalogued->Prefab())) {
            _model = model;
            // Each redraw takes a model from the pool, so the flag has to be applied again here.
            if (_shouldDisableAux) {
                model->DisableAux();
            }
            if (eng::Transform* root = _modelRoot.Get()) {
                model->AttachTo(*root);
            }
            model->SetLayerRecursively(eng::Layers::NameToLayer(ShopScreen::ModelLayerName));
        }
    }

    // 2. and 3. The video badge while a video character is locked.
    const bool unlocked = GameValues::IsCharacterUnlocked(id);
    if (unlocked) {
        DiscardOverlay();
    } else if (_characterData->Pricing() == CharacterPricing::RewardedVideo) {
        if (PriceOverlayUI* stale = _priceOverlay.Get(); stale != nullptr && !stale->IsCommissioned()) {
            // The shop's closing took it back already.
            _priceOverlay = nullptr;
        }
        // A badge still in use is kept and only gets new counts below, so a redraw after a counted
        // video does not take a second one.
        if (!_priceOverlay) {
            // Under the canvas itself rather than the item, so the badge draws over the pages. A
            // pooled view may still wait under its pool here, so the canvas is not looked for
            // among its parents.
            eng::Transform* canvas = GameUI::CanvasTrm.Get();
            auto* overlay = canvas != nullptr ? PoolingExt::Pool<PriceOverlayUI>(_adsOverlayPrefab, canvas, false)
                                              : PoolingExt::Pool<PriceOverlayUI>(_adsOverlayPrefab);
            if (overlay != nullptr) {
                _priceOverlay = overlay;
                if (eng::Transform* root = _adsOverlayRoot.Get()) {
                    overlay->AttachTo(*root);
                }
            }
        }
        if (PriceOverlayUI* overlay = _priceOverlay.Get()) {
            // The badge gets the watched count and the total, not the remainder: with 2 of 5
            // videos watched it is passed 2 and 5.
            overlay->SetModeAds(GameValues::WatchedAdsFor(id), _adsToUnlock);
        }
    }

    // 4. The selection marks; the current character stands raised.
    const bool selected = id == GameValues::CurrentCharacter();
    if (eng::SceneObject* background = _deselectedBackground.Get()) {
        background->SetActive(!selected);
    }
    if (eng::SceneObject* background = _selectedBackground.Get()) {
        background->SetActive(selected);
    }
    if (eng::Transform* root = _modelRoot.Get()) {
        // Written in both cases, so a view that was raised comes back down to the origin when its
        // character is no longer the current one.
        root->SetLocalPosition(selected ? SelectedRaise : eng::Vec3(0.0f));
    }

    // 5. The burst of a random unlock, played by the first view that redraws after it.
    if (ShopScreen::UnlockCharacterNow) {
        // Cleared before the signal fires, so a redraw caused by a listener cannot start the burst
        // again.
        ShopScreen::UnlockCharacterNow = false;
        VisualEffectUI::UnlockCharacterFX.Fire(&ElementTransform());
    }

    // 6. Its own materials once unlocked, the silhouette while locked.
    if (CharacterModel* model = _model.Get()) {
        if (unlocked) {
            // Reset explicitly, so the look does not depend on what the pooled model wore before.
            model->ResetMaterial();
        } else if (_lockedMaterial) {
            model->OverrideMaterial(_lockedMaterial);
        }
    }
}

CharacterModel* CharacterDataView::Model() const
{
    return _model.Get();
}

PriceOverlayUI* CharacterDataView::PriceOverlay() const
{
    return _priceOverlay.Get();
}

eng::Transform* CharacterDataView::ModelRoot() const
{
    return _modelRoot.Get();
}

bool CharacterDataView::IsSelectedShown() const
{
    const eng::SceneObject* background = _selectedBackground.Get();
    // Answers from what is drawn, not from GameValues, so it reflects the last UpdateView.
    return background != nullptr && background->ActiveSelf();
}

void CharacterDataView::AttachTo(eng::Transform& parent)
{
    AttachElementTo(parent);
    // The badge follows the item's place, which has just changed.
    if (PriceOverlayUI* overlay = _priceOverlay.Get()) {
        overlay->UpdatePosition();
    }
}

void CharacterDataView::EnableAux()
{
    // The flag outlasts the current model: later redraws read it until Decommission sets it back.
    _shouldDisableAux = false;
    if (CharacterModel* model = _model.Get()) {
        model->EnableAux();
    }
}

void CharacterDataView::OnPointerClick(const eng::PointerEventData& /*data*/)
{
    // The pointer is null for a view without a character, so subscribers have to check it, as the
    // one in Awake does.
    CharacterShopPanel::CharacterSelected.Fire(_characterData);
}

} // namespace sightrun
