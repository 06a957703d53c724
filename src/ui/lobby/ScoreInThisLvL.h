#pragma once
// A legacy score label: shows `Value` every frame on the text label of its own object. Nothing
// in the game writes the score, so it shows 0.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class Text;
} // namespace eng

namespace sightrun {

class ScoreInThisLvL : public eng::Component {
public:
    /// The label created last; reads null once it is gone.
    static inline eng::Ref<ScoreInThisLvL> Instance;

    /// The score shown; 0 from the label's start.
    int Value = 0;
    /// `Instance`'s `Value`, or 0 without a label.
    static int GetValue();
    /// Writes `Instance`'s `Value`; does nothing without a label.
    static void SetValue(int score);

    /// Forgets `Instance` (tests, before each case).
    static void ResetStatics() { Instance.Reset(); }

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The text label on the same object, taken at start.
    eng::Ref<eng::Text> _scoreText;
};

} // namespace sightrun
