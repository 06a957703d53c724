// What the headless platform serves beyond frames and touches: the preference store and the
// quit request.

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng::test {
namespace {

TEST(HeadlessPlatformServicesTest, HeadlessPlatformServesItsMemoryStoreUntilGivenAnother)
{
    HeadlessPlatform platform;
    EXPECT_EQ(&platform.Preferences(), &platform.MemoryPreferences());

    auto other = std::make_unique<MemoryPreferenceStore>();
    // Taken before the move, which leaves the unique_ptr null; the platform owns the store
    // afterwards.
    PreferenceStore* given = other.get();
    platform.SetPreferences(std::move(other));
    EXPECT_EQ(&platform.Preferences(), given);
}

TEST(HeadlessPlatformServicesTest, HeadlessQuitRequestIsReportedOnceAndRemembered)
{
    HeadlessPlatform platform;
    FrameInput input;
    EXPECT_FALSE(platform.QuitRequested());
    platform.RequestQuit();
    platform.PollFrame(input);
    EXPECT_TRUE(input.QuitRequested);
    // The same input is polled again, so the poll must clear the flag left from the first one. The
    // platform's own record stays set, for code that asks later than the frame that carried the
    // request.
    platform.PollFrame(input);
    EXPECT_FALSE(input.QuitRequested);
    EXPECT_TRUE(platform.QuitRequested());
}

} // namespace
} // namespace eng::test
