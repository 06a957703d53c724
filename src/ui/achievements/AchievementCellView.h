#pragma once
// One picture of an achievements page: the landmark's unlocked picture once the player has
// reached it, its locked picture before, and a highlight while the achievement is new (unlocked
// since the achievements screen was last closed). Taken from and given back to the object pools
// by its page.

#include "engine/core/Object.h"
#include "utility/pool/PooledComponent.h"

#include <memory>

namespace eng {
class AutoRegister;
class Image;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class AchievementData;

class AchievementCellView : public PooledComponent {
public:
    /// Shows `data` as the player record has it now, and names the picture's object after the
    /// achievement's id so that a script can find it. Null shows nothing and changes nothing.
    void SetData(std::shared_ptr<AchievementData> data);
    /// Makes it a child of `parent` at its origin and scale 1, turned `rotationOffset` degrees
    /// about the forward axis.
    void AttachTo(eng::Transform& parent, float rotationOffset);

    /// The achievement shown; null before the first `SetData`.
    const AchievementData* Data() const { return _data.get(); }
    /// The picture (its sprite is the one drawn now).
    const eng::Image* Picture() const { return _image.Get(); }
    /// The highlight is on.
    bool IsHighlighted() const;

    static const eng::AutoRegister Registration;

private:
    eng::Ref<eng::Image> _image;
    eng::Ref<eng::SceneObject> _highlightGO;
    std::shared_ptr<AchievementData> _data;
};

} // namespace sightrun
