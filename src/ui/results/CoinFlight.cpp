/*
 * Animates a set of interface coins with one routine that works out each coin's place from the
 * elapsed time. Awake records the layout, and Fly computes positions from that record rather than
 * from where the coins are now, so a flight stopped halfway does not shift the start of the next.
 * Play starts nothing until Awake has recorded at least one live coin.
 */
#include "ui/results/CoinFlight.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sightrun {

const eng::AutoRegister CoinFlight::Registration([] {
    eng::Register<CoinFlight>("CoinFlight")
        .Field("_coins", &CoinFlight::_coins)
        .Field("_to", &CoinFlight::_to)
        .Field("_toOffset", &CoinFlight::_toOffset)
        .Field("_spreadDuration", &CoinFlight::_spreadDuration)
        .Field("_flightDuration", &CoinFlight::_flightDuration)
        .Field("_stagger", &CoinFlight::_stagger)
        .Field("_arc", &CoinFlight::_arc);
});

float CoinFlight::Duration() const
{
    // The empty check keeps the unsigned `size() - 1` from wrapping round. Five coins with the
    // default timings give 0.3 + 0.05 * 4 + 0.6 = 1.1 seconds.
    const float later = _paths.empty() ? 0.0f : _stagger * static_cast<float>(_paths.size() - 1);
    return std::max(0.0f, _spreadDuration) + later + std::max(0.0f, _flightDuration);
}

void CoinFlight::Awake()
{
    for (const eng::Ref<eng::RectTransform>& coin : _coins) {
        if (const eng::RectTransform* live = coin.Get()) {
            // Only AnchorMin is kept, and Fly sets both anchors from it, so a coin should be laid
            // out with its two anchors equal; a stretched one would collapse to a point anchor.
            _paths.push_back({coin, live->AnchorMin, live->AnchoredPosition});
        }
    }
}

void CoinFlight::Play()
{
    _flight.Stop();
    // Fly divides by the number of paths, so it must not start without any.
    if (!_paths.empty()) {
        _flight = eng::StartRoutine(*this, Fly());
    }
}

eng::Routine CoinFlight::Fly()
{
    const std::vector<Path>& paths = _paths;
    // The burst starts from the middle of the coins' places.
    eng::Vec2 centre{0.0f};
    for (const Path& path : paths) {
        centre += path.Offset;
    }
    centre /= static_cast<float>(paths.size());
    const float spread = std::max(0.0f, _spreadDuration);
    // Kept above zero because `t` is divided by it.
    const float flight = std::max(1e-4f, _flightDuration);
    const float end = Duration();
    float elapsed = 0.0f;
    while (true) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            eng::RectTransform* coin = paths[i].Coin.Get();
            if (coin == nullptr) {
                continue;
            }
            const float leave = spread + _stagger * static_cast<float>(i);
            const float t = std::clamp((elapsed - leave) / flight, 0.0f, 1.0f);
            // While a coin waits its turn `t` is clamped to 0, so it stays visible in the burst;
            // it goes off once `t` reaches 1.
            coin->Owner().SetActive(t < 1.0f);
            if (elapsed < leave) {
                const float out = spread > 0.0f ? eng::EvaluateEase(eng::Ease::OutQuad, elapsed / spread) : 1.0f;
                coin->AnchorMin = coin->AnchorMax = paths[i].Anchor;
                coin->AnchoredPosition = centre + (paths[i].Offset - centre) * out;
                continue;
            }
            // Slow to leave, quick to land, bowing out to alternate sides so they do not queue.
            const float eased = eng::EvaluateEase(eng::Ease::InQuad, t);
            // The sine is zero at both ends, so the bow moves neither the start nor the landing.
            // With the default timings coin 2 leaves at 0.4 s; at 0.7 s its `t` is 0.5, so it is a
            // quarter of the way along and the full `_arc` to the side.
            const float side = (i % 2 == 0 ? 1.0f : -1.0f) * _arc * std::sin(std::numbers::pi_v<float> * t);
            coin->AnchorMin = coin->AnchorMax = paths[i].Anchor + (_to - paths[i].Anchor) * eased;
            coin->AnchoredPosition = paths[i].Offset + (_toOffset - paths[i].Offset) * eased + eng::Vec2(side, 0.0f);
        }
        // Tested after the coins are placed, so the pass that reaches the end still draws the
        // landing before the loop stops.
        if (elapsed >= end) {
            break;
        }
        co_await eng::NextFrame{};
        elapsed += eng::Time::DeltaTime();
    }
    // Every coin back where it was laid out, off until played again.
    for (const Path& path : paths) {
        if (eng::RectTransform* coin = path.Coin.Get()) {
            coin->AnchorMin = coin->AnchorMax = path.Anchor;
            coin->AnchoredPosition = path.Offset;
        }
    }
}

} // namespace sightrun
