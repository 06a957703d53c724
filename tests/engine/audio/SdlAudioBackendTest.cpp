// The device backend on SDL's dummy driver, which mixes into nothing, so it runs on machines
// without sound hardware.

#include "tests/engine/audio/AudioTestSupport.h"

#include "engine/audio/SdlAudioBackend.h"

#include <cstdlib>
#include <optional>

namespace eng::test {
namespace {

/// Sets SDL_AUDIODRIVER for one test and puts the previous value back afterwards.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver)
    {
        if (const char* previous = std::getenv("SDL_AUDIODRIVER")) {
            _previous = previous;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver()
    {
        if (_previous) {
            setenv("SDL_AUDIODRIVER", _previous->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    std::optional<std::string> _previous;
};

class SdlAudioBackendTest : public AudioFixture {};

TEST_F(SdlAudioBackendTest, PlaysOnTheDummyDeviceLoadingEachClipOnce)
{
    ScopedAudioDriver driver("dummy");
    Audio::SetBackend(OpenSdlAudioBackend(ContentRoot()));
    if (Audio::Backend().Name() != "sdl") {
        GTEST_SKIP() << "SDL's dummy audio driver did not open: " << (Problems.empty() ? "" : Problems.front());
    }

    Audio::AddGroups(BankOf("Go", {{"sounds/Go.wav", 1.0f}})); // preloads Go.wav
    EXPECT_EQ(Audio::Backend().LoadedClipCount(), 1u);

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Audio::PlayGroup("Go"));
    }
    Audio::PlayClipAtPoint("sounds/Go.wav", Vec3{3.0f, 6.5f, -3.0f}, 0.5f);
    // The music shares the loaded clip, and is still looping when the device closes below.
    EXPECT_TRUE(Audio::PlayMusic("Go"));
    Audio::SetMuted(true);
    Audio::PlayGroup("Go");
    EXPECT_EQ(Audio::Backend().LoadedClipCount(), 1u);

    // A clip that is not there is reported once and then stays silent.
    EXPECT_FALSE(Audio::Backend().Preload("sounds/Missing.wav"));
    Audio::PlayClipAtPoint("sounds/Missing.wav", Vec3{0.0f}, 1.0f);
    EXPECT_EQ(ProblemsWith("sounds/Missing.wav"), 1u);
    EXPECT_EQ(Audio::Backend().LoadedClipCount(), 1u);
    EXPECT_EQ(Audio::Recorder(), nullptr);

    Audio::Reset(); // closes the device
    EXPECT_EQ(Audio::Backend().Name(), "silent");
}

TEST_F(SdlAudioBackendTest, WithoutADeviceItLogsOnceAndRecordsLikeTheSilentBackend)
{
    ScopedAudioDriver driver("no_such_driver");
    Audio::SetBackend(OpenSdlAudioBackend(ContentRoot()));

    EXPECT_EQ(Audio::Backend().Name(), "silent");
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_NE(Problems.front().find("no audio device"), std::string::npos) << Problems.front();
    ASSERT_NE(Audio::Recorder(), nullptr);
    Audio::PlayClipAtPoint("sounds/Go.wav", Vec3{0.0f}, 1.0f);
    EXPECT_EQ(Audio::Recorder()->Played().size(), 1u);
}

} // namespace
} // namespace eng::test
