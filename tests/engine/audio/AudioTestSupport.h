#pragma once
// Shared by the audio tests: a clean audio face and log for each case, and the content folder.

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::test {

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Audio::Reset();
        Content::Reset();
        Random::Seed(1234u);
        Log::Reset();
        Log::SetConsoleEnabled(false);
        Log::SetListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning || level == LogLevel::Error) {
                Problems.emplace_back(line);
            }
        });
    }

    void TearDown() override
    {
        Audio::Reset();
        Content::Reset();
        Log::Reset();
    }

    /// How many logged warnings and errors contain `fragment`.
    std::size_t ProblemsWith(std::string_view fragment) const
    {
        return static_cast<std::size_t>(std::count_if(Problems.begin(), Problems.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }

    SilentAudioBackend& Recorder() { return *Audio::Recorder(); }

    /// A bank made in code holding `group` under `name`.
    static std::shared_ptr<SoundBank> BankOf(std::string name, SoundGroup group)
    {
        auto bank = std::make_shared<SoundBank>();
        bank->SetGroup(std::move(name), std::move(group));
        return bank;
    }

    std::vector<std::string> Problems;
};

/// The repository's content folder (set by the build).
inline std::filesystem::path ContentRoot()
{
    return SIGHTRUN_AUDIO_CONTENT_DIR;
}

} // namespace eng::test
