#pragma once
// Animation state ids shared by the game's code.

#include <string_view>

namespace sightrun {

struct AnimConst {
    /// The characters' idle state, by name: the name is the state's id.
    static constexpr std::string_view IdleState = "Anim_Idle";
};

} // namespace sightrun
