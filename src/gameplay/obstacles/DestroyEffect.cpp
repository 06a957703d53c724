/*
 * Plays a debris burst as a routine: show, release, wait, freeze, put back, hide. `SetUp` fills
 * three lists side by side, so one index names the same piece in each, and `ResetPositions` relies
 * on that.
 */
#include "gameplay/obstacles/DestroyEffect.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

namespace sightrun {

const eng::AutoRegister DestroyEffect::Registration([] {
    eng::Register<DestroyEffect>("DestroyEffect")
        .Field("root", &DestroyEffect::Root)
        .Field("powerX", &DestroyEffect::PowerX)
        .Field("powerY", &DestroyEffect::PowerY)
        .Field("powerZ", &DestroyEffect::PowerZ);
});

void DestroyEffect::Awake()
{
    SetUp();
}

void DestroyEffect::SetUp()
{
    std::vector<eng::Rigidbody*> bodies;
    // Passing `true` takes in inactive objects, so pieces under a switched-off `Root` are found
    // too.
    Owner().GetComponentsInChildren(bodies, true);
    Rigidbodies.clear();
    _rigibodiesTR.clear();
    StartPositions.clear();
    for (eng::Rigidbody* body : bodies) {
        body->SetIsKinematic(true);
        Rigidbodies.emplace_back(body);
        _rigibodiesTR.emplace_back(body->GetTransform());
        // This class records the position only here, not at launch, so a burst started while
        // pieces are still flying does not change where they rest.
        StartPositions.push_back(body->GetTransform().LocalPosition());
    }
}

void DestroyEffect::Launch()
{
    _launchCor.Stop();
    _launchCor = {};
    // A switched-off effect cannot run its burst; starting one would only be dropped.
    if (!IsActiveAndEnabled()) {
        return;
    }
    _launchCor = eng::StartRoutine(*this, LaunchCor());
}

eng::Routine DestroyEffect::LaunchCor()
{
    Show();
    for (const eng::Ref<eng::Rigidbody>& body : Rigidbodies) {
        if (!body) {
            continue;
        }
        // Released before the push, because a kinematic body does not respond to forces.
        body->SetIsKinematic(false);
        const float a = eng::Random::Range(-1.0f, 1.0f);
        const float b = eng::Random::Range(-1.0f, 1.0f);
        // With the default powers a piece gets 60 upward and between -10 and 10 along x and z; a =
        // 0.5 gives 5 along x.
        body->AddForce(eng::Vec3(a * PowerX, PowerY, b * PowerZ), eng::ForceMode::Impulse);
    }

    float timer = Settings::CurrentGameSettings().FailEffectParameters.Duration;
    while (timer > 0.0f) {
        timer -= eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }

    for (const eng::Ref<eng::Rigidbody>& body : Rigidbodies) {
        if (body) {
            // Frozen before the move back, so that leftover motion cannot carry the pieces off
            // their rest positions.
            body->SetIsKinematic(true);
        }
    }
    ResetPositions();
    Hide();
}

void DestroyEffect::ResetPositions()
{
    for (std::size_t i = 0; i < _rigibodiesTR.size() && i < StartPositions.size(); ++i) {
        // An empty reference is skipped but keeps its slot, so the other pieces still match their
        // positions.
        if (eng::Transform* piece = _rigibodiesTR[i].Get()) {
            piece->SetLocalPosition(StartPositions[i]);
        }
    }
}

void DestroyEffect::Show()
{
    if (Root) {
        Root->SetActive(true);
    }
}

void DestroyEffect::Hide()
{
    if (Root) {
        Root->SetActive(false);
    }
}

} // namespace sightrun
