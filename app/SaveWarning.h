#pragma once
// The warning a windowed run shows while the player's progress cannot be saved: a small strip of
// text over the top of the game, above every other canvas, letting touches through. It appears
// when a save fails and stays, however often the retries fail, until a save succeeds again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace sightrun::app {

class SaveWarning final : public eng::Component {
public:
    /// Draw order of the warning's canvas: above the game's screens and the simulated video.
    static constexpr int SortOrder = 2000;
    /// The warning's words.
    static constexpr const char* Message = "Progress cannot be saved - retrying";

    /// Builds the warning, hidden, as a root object of `scene`; it watches the preference store of
    /// the scene's world.
    static SaveWarning& Create(eng::Scene& scene);

    /// The strip, shown while saving fails.
    eng::SceneObject* Strip() const { return _strip.Get(); }

protected:
    void Update() override;

private:
    void Build();

    eng::Ref<eng::SceneObject> _strip;
};

} // namespace sightrun::app
