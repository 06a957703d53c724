/*
 * Answers questions about an animator by forwarding to eng::Animator, except the layer query,
 * which ignores its argument and returns a constant.
 */
#include "utility/AnimationStateExt.h"

namespace sightrun {

int AnimationStateExt::GetCurrentLayer(const eng::Animator& /*animator*/)
{
    return 0;
}

bool AnimationStateExt::IsPlayingState(const eng::Animator& animator, std::int32_t stateHash)
{
    return animator.IsInState(stateHash);
}

bool AnimationStateExt::IsTransitioning(const eng::Animator& animator)
{
    return animator.IsInTransition();
}

} // namespace sightrun
