#pragma once
// Puts a model's bones back to a recorded pose, so that a frozen model (a shop preview) stands as
// authored instead of in the middle of an animation. The recording is four parallel lists,
// written with the model template when the content is generated; `Record` takes it again from
// the live hierarchy below `_pickFrom` (a debug aid, and what the `_pickButton` switch does when
// the object wakes).
//
// Rotations are kept as local Euler angles in degrees, the form every transform in content uses,
// so a recording written with a template restores exactly what the template authored.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <vector>

namespace eng {
class AutoRegister;
class Transform;
} // namespace eng

namespace sightrun {

class BoneRestorator final : public eng::Component {
public:
    /// Sets each recorded transform's local position, rotation and scale to its recorded entry;
    /// transforms gone since, and entries missing from a shorter list, are skipped.
    void RestoreInitialState();
    /// Replaces the recording with the current local pose of `_pickFrom` and everything below it
    /// (leaving collider objects out when `_excludeColliders` is set); nothing without `_pickFrom`.
    void Record();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    void RecordBelow(eng::Transform& transform);

    /// Root of the recorded hierarchy.
    eng::Ref<eng::Transform> _pickFrom;
    /// Leaves objects that carry a collider out of the recording.
    bool _excludeColliders = false;
    /// When set in content, the pose is recorded as the object wakes and the switch goes off.
    bool _pickButton = false;
    std::vector<eng::Ref<eng::Transform>> _transforms;
    std::vector<eng::Vec3> _localPos;
    /// Local Euler angles in degrees.
    std::vector<eng::Vec3> _localRot;
    std::vector<eng::Vec3> _localScale;
};

} // namespace sightrun
