#pragma once
// A world with the game's start-up run and every static face of the game cleared, stepped with
// a fixed frame time.

#include "app/GameIdentity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/Startup.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sightrun::test {

class GameFixture : public ::testing::Test {
protected:
    GameFixture()
    {
        eng::test::ResetEngineStatics();
        app::ApplyGameIdentity();
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Error) {
                Errors.emplace_back(line);
            }
        });
        Startup::ResetStatics();
        _world = std::make_unique<eng::World>(&Platform);
        GameScene = &_world->CreateScene("Game");
        Startup::Run(*_world);
    }

    ~GameFixture() override
    {
        // First, so that nothing the teardown fires reaches a test's handler.
        _kept.clear();
        _world.reset();
        Startup::ResetStatics();
        eng::test::ResetEngineStatics();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            _world->Step(FrameSeconds);
        }
    }

    eng::World& World() { return *_world; }

    /// Keeps `subscription` until the test ends.
    void Keep(eng::Subscription subscription) { _kept.push_back(std::move(subscription)); }

    float FrameSeconds = 0.02f;
    eng::HeadlessPlatform Platform;
    eng::Scene* GameScene = nullptr;
    std::vector<std::string> Errors;

private:
    std::unique_ptr<eng::World> _world;
    std::vector<eng::Subscription> _kept;
};

} // namespace sightrun::test
