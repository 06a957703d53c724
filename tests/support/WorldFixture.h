#pragma once
// A headless world for tests: engine statics cleared, one scene, frames stepped with a fixed
// delta time, and every log line kept for assertions.
//
// Fixtures of a higher layer derive from it and extend the two hooks:
//
//     class GameFixture : public eng::test::WorldFixture {
//     protected:
//         void ResetStatics() override { WorldFixture::ResetStatics(); Startup::ResetStatics(); }
//         void SetUp() override { WorldFixture::SetUp(); Startup::Run(World()); }
//     };

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::test {

struct LogLine {
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

/// Clears every static face of the engine; fixtures of any layer call it before and after a test.
void ResetEngineStatics();

class WorldFixture : public ::testing::Test {
protected:
    /// Clears the statics, then builds the platform's world with one scene named "Game".
    void SetUp() override;
    /// Frees the world (components get OnDisable and OnDestroy) and clears the statics again.
    void TearDown() override;

    /// Clears every static the tests may touch; called before the world is built and after it is
    /// freed. An override calls this one first.
    virtual void ResetStatics();

    /// Runs `frames` frames of `FrameSeconds` each.
    void Step(int frames = 1);

    eng::World& World() { return *_world; }
    eng::Scene& MainScene() { return *_scene; }
    eng::SceneObject& CreateObject(std::string name) { return _scene->CreateObject(std::move(name)); }
    /// Frees the world now, for tests of what a teardown does; `World()` is unusable afterwards.
    void DestroyWorld();

    /// Whether a line of `level` containing `fragment` was logged.
    bool HasLogLine(LogLevel level, std::string_view fragment) const;
    /// How many times `entry` occurs in `Journal`.
    std::size_t JournalCount(std::string_view entry) const;
    /// The entries of `Journal` written by the recorder labelled `label`, in order.
    std::vector<std::string> JournalOf(std::string_view label) const;

    /// Real seconds of each frame run by `Step`.
    float FrameSeconds = 1.0f / 60.0f;
    eng::HeadlessPlatform Platform;
    std::vector<LogLine> LogLines;
    /// Shared record of calls, in the order they happened (see `HookRecorder`).
    std::vector<std::string> Journal;

private:
    std::unique_ptr<eng::World> _world;
    eng::Scene* _scene = nullptr;
};

/// Writes "<label>.<Hook>" to a journal for every hook the world calls on it, then runs the
/// action registered for that hook, if any. FixedUpdate is journalled only on request, to keep
/// journals of frame work readable.
class HookRecorder : public Component {
public:
    HookRecorder(std::vector<std::string>& journal, std::string label) : _journal(&journal), _label(std::move(label)) {}

    /// Runs `action` each time `hook` ("Awake", "Update", "OnDestroy", ...) is called.
    void On(std::string hook, std::function<void()> action) { _actions[std::move(hook)] = std::move(action); }

    /// Journal FixedUpdate too (it is called either way, so the component stays in the fixed list).
    bool RecordFixedUpdate = false;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void FixedUpdate() override
    {
        if (RecordFixedUpdate) {
            Write("FixedUpdate");
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override { Write(hasFocus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause(true)" : "Pause(false)"); }

private:
    void Write(const std::string& hook);

    std::vector<std::string>* _journal;
    std::string _label;
    std::map<std::string, std::function<void()>> _actions;
};

} // namespace eng::test
