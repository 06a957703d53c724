#pragma once
// Questions about an animator's state, as game code asks them. The engine's animators have one
// layer, so the layer of greatest weight is always the first.

#include "engine/fx/Animator.h"

#include <cstdint>

namespace sightrun {

class AnimationStateExt {
public:
    /// Index of the layer with the greatest weight: 0, the only layer.
    static int GetCurrentLayer(const eng::Animator& animator);
    /// Whether the current state has the short-name hash `stateHash` (`Animator::StringToHash`).
    static bool IsPlayingState(const eng::Animator& animator, std::int32_t stateHash);
    /// Whether the animator is blending between two states.
    static bool IsTransitioning(const eng::Animator& animator);
};

} // namespace sightrun
