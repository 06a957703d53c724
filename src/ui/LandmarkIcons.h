#pragma once
// The pictures of the landmarks for the interface (the achievement a level's landmark unlocks):
// a filled silhouette named after the landmark ("Tower") and its outline for the locked state
// ("Tower_Locked"), added to the engine's sprite sheet. The content generator names each
// achievement's sprites after its level's landmark.

namespace sightrun {

/// Adds every landmark's two sprites to the sprite sheet (again: replaces them).
void AddLandmarkIcons();

} // namespace sightrun
