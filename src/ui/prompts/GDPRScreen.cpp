/*
 * Fills the notice's link placeholders each time the screen begins to show, and turns the continue
 * button into two hub events. Awake wires the button; OnShowBegin reads the settings afresh and
 * starts from the stored template, not from the text already on the label, so a second show still
 * finds its placeholders. An empty label or button reference is skipped.
 */
#include "ui/prompts/GDPRScreen.h"

#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "utility/SceneExt.h"

namespace sightrun {
namespace {

/// Appends `url` to `out` with the characters that would close a link tag encoded.
void AppendLinkValue(std::string& out, std::string_view url)
{
    for (const char c : url) {
        // Everything else, `%` and `&` included, passes through unchanged, so an address that is
        // already encoded is not encoded twice: `a"b` becomes `a%22b`, and `a%22b` stays as it is.
        switch (c) {
        case '"': out += "%22"; break;
        case '<': out += "%3C"; break;
        case '>': out += "%3E"; break;
        default: out += c; break;
        }
    }
}

} // namespace

const eng::AutoRegister GDPRScreen::Registration([] {
    eng::Register<GDPRScreen>("GDPRScreen")
        .Base<BaseScreen>()
        .Field("_defaultString", &GDPRScreen::_defaultString)
        .Field("_continueBtn", &GDPRScreen::_continueBtn)
        .Field("_mainText", &GDPRScreen::_mainText);
});

std::string GDPRScreen::FillLinks(std::string_view notice, std::string_view termsUrl, std::string_view privacyUrl)
{
    constexpr std::string_view Terms = "{0}";
    constexpr std::string_view Privacy = "{1}";
    std::string out;
    // Only an estimate: an encoded character takes three places instead of one, and a repeated
    // placeholder adds its address again. The string grows by itself when needed.
    out.reserve(notice.size() + termsUrl.size() + privacyUrl.size());
    std::size_t i = 0;
    // `i` walks the template, not the output. With the notice "a{0}b" and the terms address "x",
    // `i` goes 0, 1, 4, 5 and the result is "axb".
    while (i < notice.size()) {
        const std::string_view rest = notice.substr(i);
        if (rest.starts_with(Terms)) {
            AppendLinkValue(out, termsUrl);
            i += Terms.size();
        } else if (rest.starts_with(Privacy)) {
            AppendLinkValue(out, privacyUrl);
            i += Privacy.size();
        } else {
            out += notice[i];
            ++i;
        }
    }
    return out;
}

eng::Button* GDPRScreen::ContinueButton() const
{
    return _continueBtn.Get();
}

eng::Text* GDPRScreen::MainText() const
{
    return _mainText.Get();
}

void GDPRScreen::Awake()
{
    if (eng::Button* button = _continueBtn.Get()) {
        button->OnClick.Subscribe(*this, [this] { OnContinue(); });
    }
}

void GDPRScreen::OnShowBegin()
{
    eng::Text* text = _mainText.Get();
    if (text == nullptr) {
        return;
    }
    const auto& settings = Settings::MonetizationSettings;
    if (!settings) {
        eng::Log::Warning("{}no monetization settings: the notice shows without its links",
                          SceneExt::ComponentName(*this));
    }
    // Without settings both addresses are empty, so the placeholders vanish from the notice
    // instead of showing as raw braces.
    const std::string terms = settings ? settings->GetString(SettingsConst::TOSLink) : std::string();
    const std::string privacy = settings ? settings->GetString(SettingsConst::PrivacyPolicyLink) : std::string();
    text->SetText(FillLinks(_defaultString, terms, privacy));
}

void GDPRScreen::OnContinue()
{
    Hub::GDPRUpdated.Fire();
    Hub::GoBack.Fire();
}

} // namespace sightrun
