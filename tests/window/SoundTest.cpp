// The game heard in a window: SDL's disk audio driver writes what the mixer puts out to a file as
// it plays, in real time, so a run's sound can be measured half a second at a time. The music
// loops under the lobby and the level; the lobby's sound switch silences all of it, in the run it
// is switched in and in the next one.

#include "tests/support/RunApp.h"
#include "tests/support/SeedRecord.h"
#include "tests/window/ScriptedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sightrun::test::ConsentAnsweredRecord;
using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;
using sightrun::test::SeedRecord;

/// The mixer's output: 16-bit stereo at 44100 frames a second, no header.
constexpr std::size_t SamplesPerHalfSecond = 44100;
/// A half second this loud or louder is heard; the quietest sound of the game is far above it.
constexpr double AudibleRms = 300.0;

std::vector<char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The RMS level of each whole half second of a raw recording, oldest first.
std::vector<double> HalfSecondLevels(const std::filesystem::path& recording)
{
    const std::vector<char> bytes = ReadBytes(recording);
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    std::vector<double> levels;
    for (std::size_t start = 0; start + SamplesPerHalfSecond <= samples.size(); start += SamplesPerHalfSecond) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + SamplesPerHalfSecond; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        levels.push_back(std::sqrt(sum / SamplesPerHalfSecond));
    }
    return levels;
}

/// The length of a mono or stereo PCM WAV file of the content, in seconds.
double WavSeconds(const std::filesystem::path& wav)
{
    const std::vector<char> bytes = ReadBytes(wav);
    const auto read32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof(value));
        return value;
    };
    std::uint32_t bytesPerSecond = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + read32(at + 4)) {
        const std::string id(bytes.data() + at, 4);
        if (id == "fmt ") {
            bytesPerSecond = read32(at + 16);
        } else if (id == "data" && bytesPerSecond > 0) {
            return static_cast<double>(read32(at + 4)) / bytesPerSecond;
        }
    }
    ADD_FAILURE() << wav << " is no PCM WAV file";
    return 0.0;
}

std::string Levels(const std::vector<double>& levels)
{
    std::string text;
    for (const double level : levels) {
        text += std::to_string(static_cast<int>(std::lround(level))) + " ";
    }
    return text;
}

/// Plays `script` in a window with the disk driver recording to a scratch file; the recording's
/// half-second levels.
std::vector<double> RecordRun(const std::filesystem::path& data, const std::string& name, const std::string& script)
{
    const std::filesystem::path scriptFile = ScratchPath("sightrun-sound-" + name + ".json");
    const std::filesystem::path recording = ScratchPath("sightrun-sound-" + name + ".raw");
    std::ofstream(scriptFile) << script;
    std::filesystem::remove(recording);
    const RunResult run = RunApp("--seed 1" + sightrun::test::UnreadWindow + "--data-dir " + data.string() +
                                     " --script " + scriptFile.string(),
                                 "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + recording.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("no audio device"), std::string::npos) << run.output;
    std::vector<double> levels = HalfSecondLevels(recording);
    std::filesystem::remove(scriptFile);
    std::filesystem::remove(recording);
    return levels;
}

/// The lobby's sound switch, in its settings menu, tapped from the lobby `after` seconds in;
/// the run quits `quitAfter` seconds after the tap.
std::string SwitchSoundScript(float after, float quitAfter)
{
    return "[{\"at\": " + std::to_string(after) +
           R"(, "do": "tap", "target": "Interface/Screens/MainMenuScreen/Settings/Button", "wait": 30},
              {"after": 0.5, "do": "tap", "target": "Interface/Screens/MainMenuScreen/Settings/Menu/Sound", "wait": 30},
              {"after": )" +
           std::to_string(quitAfter) + R"(, "do": "quit"}])";
}

TEST(SoundTest, MusicLoopsUnderTheLobbyAndTheLevelWithEffectsOnTop)
{
    const std::filesystem::path data = ScratchPath("sightrun-sound-data-on");
    // A player who continued the consent notice on an earlier start: the lobby comes first.
    SeedRecord(data, ConsentAnsweredRecord);
    const double music = WavSeconds(std::filesystem::path(SIGHTRUN_CONTENT_DIR) / "sounds/Music.wav");
    ASSERT_GT(music, 1.0);
    // The lobby for longer than the music lasts, then a held run into the first obstacles.
    const std::vector<double> levels = RecordRun(data, "on", "[{\"at\": " + std::to_string(music + 1.0) + R"(,
        "do": "tap", "target": "Interface/Screens/MainMenuScreen/TapToPlay", "wait": 30},
        {"after": 0.2, "do": "press"}, {"after": 2.5, "do": "release"}, {"after": 0.5, "do": "quit"}])");

    const auto first = std::find_if(levels.begin(), levels.end(), [](double level) { return level >= AudibleRms; });
    ASSERT_NE(first, levels.end()) << "nothing was heard: " << Levels(levels);
    // From the first sound to the run's end, no half second is silent: the music starts over.
    const auto heard = std::distance(first, levels.end());
    ASSERT_GT(heard, static_cast<long>(std::ceil(2.0 * (music + 1.0)))) << Levels(levels);
    EXPECT_TRUE(std::all_of(first, levels.end() - 1, [](double level) { return level >= AudibleRms; }))
        << Levels(levels);
    // The runner's steps and the knock-out play over the music: the run is louder than the lobby.
    const double lobby = *std::max_element(first, first + static_cast<long>(2.0 * music));
    EXPECT_GT(*std::max_element(first + static_cast<long>(2.0 * music), levels.end()), lobby * 1.3) << Levels(levels);
    std::filesystem::remove_all(data);
}

TEST(SoundTest, TheSoundSwitchSilencesTheGameAndBringsItBack)
{
    const std::filesystem::path data = ScratchPath("sightrun-sound-data-off");
    // A player who continued the consent notice on an earlier start: the lobby comes first.
    SeedRecord(data, ConsentAnsweredRecord);

    // Switched off in the lobby: the music stops being heard at once.
    const std::vector<double> switching = RecordRun(data, "switch-off", SwitchSoundScript(1.5f, 1.5f));
    ASSERT_GE(switching.size(), 3u) << Levels(switching);
    EXPECT_GE(*std::max_element(switching.begin(), switching.end()), AudibleRms) << Levels(switching);
    EXPECT_EQ(switching.back(), 0.0) << Levels(switching);

    // The next run starts with the switch off: a level played through is silent from the start.
    const std::vector<double> silent = RecordRun(data, "off", R"([
        {"at": 1.5, "do": "tap", "target": "Interface/Screens/MainMenuScreen/TapToPlay", "wait": 30},
        {"after": 0.2, "do": "press"}, {"after": 2.5, "do": "release"}, {"after": 0.5, "do": "quit"}])");
    ASSERT_GE(silent.size(), 6u) << Levels(silent);
    EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0) << Levels(silent);

    // Switched on again: heard from the tap on.
    const std::vector<double> back = RecordRun(data, "switch-on", SwitchSoundScript(1.5f, 1.5f));
    ASSERT_GE(back.size(), 4u) << Levels(back);
    EXPECT_EQ(*std::max_element(back.begin(), back.begin() + 3), 0.0) << Levels(back);
    EXPECT_GE(back.back(), AudibleRms) << Levels(back);
    std::filesystem::remove_all(data);
}

TEST(SoundTest, WithoutAnAudioDeviceTheGameWarnsOnceAndPlaysOnSilently)
{
    const std::filesystem::path data = ScratchPath("sightrun-sound-data-none");
    const RunResult run = RunApp("--frames 30 --data-dir " + data.string(), "SDL_AUDIODRIVER=no_such_driver");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 30 frames in a window"), std::string::npos) << run.output;
    const std::size_t warning = run.output.find("no audio device");
    ASSERT_NE(warning, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no audio device", warning + 1), std::string::npos) << run.output;
    std::filesystem::remove_all(data);
}

} // namespace
