#pragma once
// A named sound of the game with one or more interchangeable recordings. Each play picks one
// variation at random, so a sound heard often does not repeat the same take every time.

#include <string>
#include <vector>

namespace eng {

/// One take of a sound group: a clip and the volume it plays at.
struct SoundVariation {
    /// Content path of a WAV file, relative to the content root ("sounds/Go.wav").
    std::string Clip;
    /// Volume of this take, 0 to 1.
    float Volume = 1.0f;
};

/// The takes of one sound group, in content order.
using SoundGroup = std::vector<SoundVariation>;

/// A variation of `group` chosen uniformly with `eng::Random`, or null when it has none. A group
/// with a single variation returns it without drawing, so it leaves the random sequence alone.
const SoundVariation* PickVariation(const SoundGroup& group);

} // namespace eng
