#pragma once
// The pictures of the landmarks for the interface (the achievement a level's landmark unlocks):
// a filled silhouette named after the landmark ("Tower") and its outline with a padlock for the
// locked state ("Tower_Locked"), added to the engine's sprite sheet. The content generator names each
// achievement's sprites after its level's landmark. With them come the achievements screen's two
// own pictures: "LandmarkBlank", an empty plinth for the slots no landmark fills yet, and
// "AchievementFrame", the rounded frame that marks a newly unlocked landmark.

namespace sightrun {

/// Adds every landmark's two sprites and the screen's two pictures to the sprite sheet (again:
/// replaces them).
void AddLandmarkIcons();

} // namespace sightrun
