/*
 * Answers opacity and input questions for an object by walking from it up to the root and folding
 * in each enabled group on the way. The three queries share one walk and differ only in how they
 * combine values; nothing is cached, so a changed group counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace eng {

const AutoRegister CanvasGroup::Registration([] {
    Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::Alpha)
        .Field("interactable", &CanvasGroup::Interactable)
        .Field("blocksRaycasts", &CanvasGroup::BlocksRaycasts);
});

namespace {

// Live groups only: a group switched off (or on an inactive object) has no say.
template <typename Visit>
void ForEachLiveGroup(const SceneObject& object, Visit&& visit)
{
    for (const SceneObject* current = &object; current != nullptr; current = current->Parent()) {
        for (std::size_t i = 0; i < current->ComponentCount(); ++i) {
            // Testing each component, rather than taking the first match, lets several groups on
            // one object all count.
            auto* group = dynamic_cast<const CanvasGroup*>(&current->ComponentAt(i));
            if (group != nullptr && group->IsActiveAndEnabled()) {
                visit(*group);
            }
        }
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    // Clamping before multiplying stops a parent alpha of 2 from cancelling a child's 0.5: the
    // result stays 0.5.
    ForEachLiveGroup(object, [&](const CanvasGroup& group) { alpha *= std::clamp(group.Alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    bool allowed = true;
    ForEachLiveGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object)
{
    bool blocks = true;
    ForEachLiveGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts; });
    return blocks;
}

} // namespace eng
