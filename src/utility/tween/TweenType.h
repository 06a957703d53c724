#pragma once

namespace sightrun {

/// How the two-point tweens step towards their destination.
enum class TweenType {
    /// Straight towards the target by at most the step, never past it.
    MoveTowards = 0,
};

} // namespace sightrun
