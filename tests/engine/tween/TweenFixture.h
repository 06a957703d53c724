#pragma once
// A headless world whose tween manager is cleared before and after each case.

#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace eng::test {

class TweenFixture : public WorldFixture {
protected:
    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        TweenManager::Reset();
    }

    Transform& CreateTransform(std::string name = "Part") { return CreateObject(std::move(name)).GetTransform(); }
};

/// A component with a plain value for getter and setter tweens.
struct ValueHolder : Component {
    float Value = 0.0f;
};

} // namespace eng::test
