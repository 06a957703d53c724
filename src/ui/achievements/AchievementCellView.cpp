/*
 * Draws one achievement on a pooled picture. SetData takes the unlocked and new states from
 * GameValues at the moment of the call, so a later change of the player record shows only after
 * another SetData. AttachTo then puts the picture into its place on the page.
 */
#include "ui/achievements/AchievementCellView.h"

#include "core/AchievementData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "game/GameValues.h"

namespace sightrun {

const eng::AutoRegister AchievementCellView::Registration([] {
    eng::Register<AchievementCellView>("AchievementCellView")
        .Base<PooledComponent>()
        .Field("_image", &AchievementCellView::_image)
        .Field("_highlightGO", &AchievementCellView::_highlightGO);
});

void AchievementCellView::SetData(std::shared_ptr<AchievementData> data)
{
    if (!data) {
        return;
    }
    _data = std::move(data);
    const std::string& id = _data->Id();
    if (eng::Image* image = _image.Get()) {
        image->SetSprite(GameValues::IsAchievementUnlocked(id) ? _data->UnlockedSprite() : _data->LockedSprite());
    }
    if (eng::SceneObject* highlight = _highlightGO.Get()) {
        highlight->SetActive(GameValues::IsNewAchievement(id));
    }
    eng::SceneObject& object = ElementObject();
    // A reused picture may still bear the id it showed before, so the name is replaced where it
    // differs; an empty id leaves the old name.
    if (!id.empty() && object.Name() != id) {
        object.SetName(id);
    }
}

void AchievementCellView::AttachTo(eng::Transform& parent, float rotationOffset)
{
    AttachElementTo(parent);
    // The tilt is a local rotation, so it comes on top of any turn the parent has.
    ElementTransform().SetLocalRotation(eng::QuatFromEuler(eng::Vec3(0.0f, 0.0f, rotationOffset)));
}

bool AchievementCellView::IsHighlighted() const
{
    // A highlight that content left unset counts as off.
    const eng::SceneObject* highlight = _highlightGO.Get();
    return highlight != nullptr && highlight->ActiveSelf();
}

} // namespace sightrun
