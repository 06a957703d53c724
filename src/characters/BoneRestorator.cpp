/*
 * Holds a pose as four parallel lists in which one index stands for one transform. Recording walks
 * the hierarchy depth-first and appends to all four together; restoring runs over the same
 * indexes. The lists can also arrive filled from content through the registered fields, so
 * restoring needs no earlier recording.
 */
#include "characters/BoneRestorator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace sightrun {

const eng::AutoRegister BoneRestorator::Registration([] {
    eng::Register<BoneRestorator>("BoneRestorator")
        .Field("_pickFrom", &BoneRestorator::_pickFrom)
        .Field("_excludeColliders", &BoneRestorator::_excludeColliders)
        .Field("_pickButton", &BoneRestorator::_pickButton)
        .Field("_transforms", &BoneRestorator::_transforms)
        .Field("_localPos", &BoneRestorator::_localPos)
        .Field("_localRot", &BoneRestorator::_localRot)
        .Field("_localScale", &BoneRestorator::_localScale);
});

void BoneRestorator::Awake()
{
    if (_pickButton) {
        _pickButton = false;
        Record();
    }
}

void BoneRestorator::RestoreInitialState()
{
    // Content fills each list separately, so lengths may differ: with 5 transforms but 3 scales,
    // only indexes 0 to 2 are restored and no subscript runs past an end.
    const std::size_t count = std::min({_transforms.size(), _localPos.size(), _localRot.size(), _localScale.size()});
    for (std::size_t i = 0; i < count; ++i) {
        if (eng::Transform* transform = _transforms[i].Get()) {
            transform->SetLocalPosition(_localPos[i]);
            transform->SetLocalEulerAngles(_localRot[i]);
            transform->SetLocalScale(_localScale[i]);
        }
    }
}

void BoneRestorator::Record()
{
    // Cleared before the root is checked, so a call without a root leaves an empty recording, not
    // the old one.
    _transforms.clear();
    _localPos.clear();
    _localRot.clear();
    _localScale.clear();
    if (eng::Transform* root = _pickFrom.Get()) {
        RecordBelow(*root);
    }
}

void BoneRestorator::RecordBelow(eng::Transform& transform)
{
    eng::SceneObject& object = transform.Owner();
    // Exclusion drops only this object's own entry; the loop below still visits its children.
    if (!_excludeColliders || object.GetComponent<eng::Collider>() == nullptr) {
        _transforms.emplace_back(&transform);
        _localPos.push_back(transform.LocalPosition());
        _localRot.push_back(transform.LocalEulerAngles());
        _localScale.push_back(transform.LocalScale());
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        RecordBelow(object.Child(i).GetTransform());
    }
}

} // namespace sightrun
