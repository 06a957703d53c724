/*
 * Runs a star rating prompt from the tap to the report. Awake builds the store address and gives
 * each star a way back to the screen; a tapped star then calls SelectStar, which redraws the row
 * and records the index that SubmitRateUs turns into a rating. Show clears the selection flag
 * these methods share, so a choice from an earlier showing cannot be submitted. Empty star and
 * button references are skipped.
 */
#include "ui/prompts/RateUsScreen.h"

#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/GameValues.h"
#include "ui/prompts/RateUsStar.h"
#include "utility/SceneExt.h"

#include <algorithm>

namespace sightrun {

const eng::AutoRegister RateUsScreen::Registration([] {
    eng::Register<RateUsScreen>("RateUsScreen")
        .Base<BaseScreen>()
        .Field("_stars", &RateUsScreen::_stars)
        .Field("_submitButton", &RateUsScreen::_submitButton)
        .Field("_closeButton", &RateUsScreen::_closeButton);
});

eng::Button* RateUsScreen::SubmitButton() const
{
    return _submitButton.Get();
}

eng::Button* RateUsScreen::CloseButton() const
{
    return _closeButton.Get();
}

void RateUsScreen::Awake()
{
    const eng::Platform* platform = GetWorld().GetPlatform();
    const std::string applicationId = platform != nullptr ? platform->ApplicationId() : std::string();
    if (applicationId.empty()) {
        eng::Log::Warning("{}the platform reports no application id; five stars open no store page",
                          SceneExt::ComponentName(*this));
    } else {
        _marketUrl = std::string(MarketUrlPrefix) + applicationId;
    }
    for (const eng::Ref<RateUsStar>& star : _stars) {
        if (RateUsStar* live = star.Get()) {
            live->SetRateUsScreen(*this);
        }
    }
    if (eng::Button* submit = _submitButton.Get()) {
        submit->OnClick.Subscribe(*this, [this] { SubmitRateUs(); });
    }
    if (eng::Button* close = _closeButton.Get()) {
        close->OnClick.Subscribe(*this, [this] { Close(); });
    }
}

void RateUsScreen::Show()
{
    BaseScreen::Show();
    for (const eng::Ref<RateUsStar>& star : _stars) {
        if (RateUsStar* live = star.Get()) {
            live->DisableStar();
        }
    }
    // `_selectedIndex` keeps its old value here; the flag alone makes Rating give 0 until the next
    // tap.
    _hasSelection = false;
    SetSubmitInteractable(false);
}

void RateUsScreen::SelectStar(const RateUsStar& star)
{
    // Stars are matched by address, so a star's position in `_stars` decides its rating. An empty
    // entry never matches but still takes up a position.
    const auto found = std::find_if(_stars.begin(), _stars.end(),
                                    [&star](const eng::Ref<RateUsStar>& entry) { return entry.Get() == &star; });
    if (found == _stars.end()) {
        return;
    }
    _selectedIndex = static_cast<int>(found - _stars.begin());
    _hasSelection = true;
    // The whole row is redrawn so that a lower second choice also puts stars out: tapping the
    // fourth star (index 3) lights 0 to 3, and tapping the second (index 1) afterwards leaves only
    // 0 and 1 lit.
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (RateUsStar* live = _stars[i].Get()) {
            if (static_cast<int>(i) <= _selectedIndex) {
                live->EnableStar();
            } else {
                live->DisableStar();
            }
        }
    }
    SetSubmitInteractable(true);
}

void RateUsScreen::SubmitRateUs()
{
    // Submit is a public method, so the locked button alone does not keep a rating of 0 from being
    // reported.
    if (!_hasSelection) {
        return;
    }
    const int rating = Rating();
    if (rating >= StoreRating) {
        if (eng::Platform* platform = GetWorld().GetPlatform(); platform != nullptr && !_marketUrl.empty()) {
            platform->OpenUrl(_marketUrl);
        }
        GameValues::SetRateUsPerformed(true);
    }
    // Fired for low ratings as well as for those that reach the store, while closing without
    // submitting reports nothing.
    Hub::TrackRateUs.Fire(_reason, rating);
    Close();
}

void RateUsScreen::Close()
{
    Hub::HideRateUs.Fire();
}

void RateUsScreen::SetSubmitInteractable(bool interactable)
{
    if (eng::Button* submit = _submitButton.Get()) {
        submit->Interactable = interactable;
    }
}

} // namespace sightrun
