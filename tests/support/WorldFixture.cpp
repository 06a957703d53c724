/*
 * Builds a fresh headless world for each test and takes it down again, with the engine's statics
 * cleared on both sides. Step drives the frames, while log lines and HookRecorder entries collect
 * in lists that the query helpers search.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/StaticFaces.h"

#include <algorithm>

namespace eng::test {

void WorldFixture::SetUp()
{
    ResetStatics();
    Log::SetListener([this](LogLevel level, std::string_view text) { LogLines.push_back({level, std::string(text)}); });
    _world = std::make_unique<eng::World>(&Platform);
    _scene = &_world->CreateScene("Game");
}

void WorldFixture::TearDown()
{
    // The world goes first, so whatever its components log while being destroyed still reaches
    // LogLines.
    DestroyWorld();
    ResetStatics();
}

void ResetEngineStatics()
{
    Log::Reset();
    Log::SetConsoleEnabled(false);
    ResetStaticFaces();
}

void WorldFixture::ResetStatics()
{
    ResetEngineStatics();
}

void WorldFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        _world->Step(FrameSeconds);
    }
}

void WorldFixture::DestroyWorld()
{
    _world.reset();
    // The scene belongs to the world, so the pointer would dangle.
    _scene = nullptr;
}

bool WorldFixture::HasLogLine(LogLevel level, std::string_view fragment) const
{
    return std::any_of(LogLines.begin(), LogLines.end(), [&](const LogLine& line) {
        return line.Level == level && line.Text.find(fragment) != std::string::npos;
    });
}

std::size_t WorldFixture::JournalCount(std::string_view entry) const
{
    return static_cast<std::size_t>(std::count(Journal.begin(), Journal.end(), entry));
}

std::vector<std::string> WorldFixture::JournalOf(std::string_view label) const
{
    std::vector<std::string> entries;
    for (const std::string& entry : Journal) {
        // The dot keeps labels apart: "A" matches "A.Update" but not "AB.Update". The size check
        // makes the index valid.
        if (entry.size() > label.size() && entry.starts_with(label) && entry[label.size()] == '.') {
            entries.push_back(entry);
        }
    }
    return entries;
}

void HookRecorder::Write(const std::string& hook)
{
    // Written before the action runs, so entries the action causes come after this one.
    _journal->push_back(_label + "." + hook);
    if (auto it = _actions.find(hook); it != _actions.end()) {
        // A copy: the action may replace itself.
        const std::function<void()> action = it->second;
        action();
    }
}

} // namespace eng::test
