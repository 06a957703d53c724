#pragma once
// What the screen manager hands to particular screens when it opens them. The screens that
// receive these implement the interfaces; a screen that does not is opened without them.

#include <string>

namespace sightrun {

/// The level failed screen: learns how far the runner got.
class ILevelFailedScreen {
public:
    virtual ~ILevelFailedScreen() = default;
    /// The runner's progress along the road at failure, 0 to 1; called right after the screen
    /// has been shown.
    virtual void SetProgress(float progress) = 0;
};

/// The rate-us screen: keeps why it was asked for ("first_shown", "periodic", "by_user", "debug").
class IRateUsScreen {
public:
    virtual ~IRateUsScreen() = default;
    /// Stores `reason` as the screen's `_reason`; called right after the screen has been shown.
    virtual void SetReason(const std::string& reason) = 0;
};

} // namespace sightrun
