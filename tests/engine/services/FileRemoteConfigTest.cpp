/*
 * Follows a configuration file from disk to the getters in three steps: Start begins the read on
 * another thread, WaitUntilFetched blocks until it is over, and Poll publishes the result and logs
 * it. Until that poll the getters answer with the caller's default. The tests write a file, take
 * these steps in order and compare the answers before and after, with defaults that differ from
 * the stored values. Attach leaves the polling to the world's end of frame.
 */
#include "engine/services/FileRemoteConfig.h"

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng {
namespace {

class FileRemoteConfigTest : public test::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The directory carries the test's name, so tests do not share files. Anything an
        // interrupted run left there is cleared before use.
        _dir = std::filesystem::temp_directory_path() / ("sightrun_remote_" + std::string(info->name()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the world goes first, then the files.
        WorldFixture::TearDown();
        std::filesystem::remove_all(_dir);
    }

    // Replaces whatever the file held. The stream is a temporary that closes at the end of its
    // statement, so the text is complete before a reader gets the path.
    std::filesystem::path Write(const std::string& text)
    {
        const auto path = FileRemoteConfig::DefaultPath(_dir);
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }

    const std::filesystem::path& Dir() const { return _dir; }

private:
    std::filesystem::path _dir;
};

TEST_F(FileRemoteConfigTest, ValuesAppearAllAtOnceAtThePollAfterTheRead)
{
    FileRemoteConfig remote(Write(R"({"Shop_Ads_Reward": 120, "Ads_Continue_Timeout": 4.5, "TOSLink": "https://x"})"));
    EXPECT_FALSE(remote.Poll()) << "nothing to publish before the read starts";

    remote.Start();
    remote.WaitUntilFetched();
    // The read is over, but until the main thread polls the game sees none of it.
    EXPECT_FALSE(remote.IsPublished());
    EXPECT_EQ(remote.GetInt("Shop_Ads_Reward", 50), 50);
    EXPECT_FLOAT_EQ(remote.GetFloat("Ads_Continue_Timeout", 5.0f), 5.0f);

    EXPECT_TRUE(remote.Poll());
    EXPECT_TRUE(remote.IsPublished());
    EXPECT_EQ(remote.GetInt("Shop_Ads_Reward", 50), 120);
    EXPECT_FLOAT_EQ(remote.GetFloat("Ads_Continue_Timeout", 5.0f), 4.5f);
    EXPECT_EQ(remote.GetString("TOSLink", ""), "https://x");
    EXPECT_TRUE(HasLogLine(LogLevel::Info, "3 value(s)"));

    EXPECT_FALSE(remote.Poll()) << "a read is published once";
}

TEST_F(FileRemoteConfigTest, AttachedServicePublishesAtTheEndOfAFrame)
{
    FileRemoteConfig remote(Write(R"({"Rate_Us_Show_Each_X_Levels": 3})"));
    // Nothing in this test calls Poll: the value can change from 5 to 3 only through the hook that
    // runs within Step.
    remote.Attach(World());
    remote.Start();
    remote.WaitUntilFetched();
    EXPECT_EQ(remote.GetInt("Rate_Us_Show_Each_X_Levels", 5), 5);
    Step();
    EXPECT_EQ(remote.GetInt("Rate_Us_Show_Each_X_Levels", 5), 3);
}

TEST_F(FileRemoteConfigTest, UnusableFilesCountAsEmptyAndAreLogged)
{
    struct Case {
        const char* name;
        const char* text; // null: no file at all
        LogLevel level;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, LogLevel::Info, "no file at"},
        {"malformed", "{\"Shop_Ads_Reward\": ", LogLevel::Warning, "not valid JSON"},
        {"not an object", "[120]", LogLevel::Warning, "expected a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines of the case before would otherwise satisfy, or break, the log checks of this one.
        LogLines.clear();
        // Makes the "missing" case true wherever it stands in the table; remove accepts a path
        // that does not exist.
        std::filesystem::remove(FileRemoteConfig::DefaultPath(Dir()));
        if (c.text != nullptr) {
            Write(c.text);
        }
        FileRemoteConfig remote(FileRemoteConfig::DefaultPath(Dir()));
        remote.Start();
        remote.WaitUntilFetched();
        EXPECT_TRUE(LogLines.empty()) << "the reader thread never logs";
        // True even for an unusable file: an empty set is still a result and is published, after
        // which the getters go on giving their defaults.
        EXPECT_TRUE(remote.Poll());
        EXPECT_EQ(remote.GetInt("Shop_Ads_Reward", 50), 50);
        EXPECT_TRUE(HasLogLine(c.level, c.logged));
    }
}

TEST_F(FileRemoteConfigTest, AFileOverOneMegabyteIsNotRead)
{
    // A valid configuration padded with a long text to exactly the limit, then one byte more.
    const std::string head = R"({"Shop_Ads_Reward": 120, "Pad": ")";
    const std::string tail = "\"}";
    // The limit itself is still allowed, so the pair pins the comparison down to one byte: 1048576
    // is read and 1048577 is not.
    for (const std::uintmax_t size : {FileRemoteConfig::MaximumFileBytes, FileRemoteConfig::MaximumFileBytes + 1}) {
        const bool read = size <= FileRemoteConfig::MaximumFileBytes;
        SCOPED_TRACE(read ? "at the limit" : "one byte over");
        LogLines.clear();
        // The padding is what remains after the 33 bytes of head and the 2 of tail: 1048541
        // characters at the limit. Both texts are valid JSON, so only the size can decide between
        // 120 and 50.
        Write(head + std::string(size - head.size() - tail.size(), 'x') + tail);
        ASSERT_EQ(std::filesystem::file_size(FileRemoteConfig::DefaultPath(Dir())), size);
        FileRemoteConfig remote(FileRemoteConfig::DefaultPath(Dir()));
        remote.Start();
        remote.WaitUntilFetched();
        EXPECT_TRUE(remote.Poll());
        EXPECT_EQ(remote.GetInt("Shop_Ads_Reward", 50), read ? 120 : 50);
        EXPECT_EQ(HasLogLine(LogLevel::Warning, "larger than the limit of 1048576 bytes (1 MB); not read"), !read);
    }
}

TEST_F(FileRemoteConfigTest, ADirectoryInPlaceOfTheFileIsReportedUnreadable)
{
    // Something does exist at the path, so this must be a warning and not the "no file at"
    // information of a missing file.
    std::filesystem::create_directories(FileRemoteConfig::DefaultPath(Dir()));
    FileRemoteConfig remote(FileRemoteConfig::DefaultPath(Dir()));
    remote.Start();
    remote.WaitUntilFetched();
    remote.Poll();
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "cannot read"));
}

TEST_F(FileRemoteConfigTest, DestroyingBeforeTheReadEndsIsSafe)
{
    // The destructor waits for the reader, which writes into the object it belongs to, and takes
    // its frame hook with it. A reader left running would write into freed memory and a hook left
    // behind would poll it (both caught by the sanitizer build); here the hooks are counted, and
    // a poll of any of them would have logged what it published.
    Event<>& endOfFrame = World().Phase(FramePhase::EndOfFrame);
    // Other subscribers may be there already, so the counts are compared with this one and not
    // with zero.
    const std::size_t hooksBefore = endOfFrame.SubscriberCount();
    const std::filesystem::path path = Write(R"({"a": 1})");
    // There is no wait for the read, so the destructor may meet the reader at a different point
    // each time; twenty rounds give that more chances.
    for (int i = 0; i < 20; ++i) {
        FileRemoteConfig remote(path);
        remote.Attach(World());
        remote.Start();
        ASSERT_EQ(endOfFrame.SubscriberCount(), hooksBefore + 1);
    }
    EXPECT_EQ(endOfFrame.SubscriberCount(), hooksBefore);
    Step();
    EXPECT_FALSE(HasLogLine(LogLevel::Info, "Remote configuration"));
    EXPECT_FALSE(HasLogLine(LogLevel::Warning, "Remote configuration"));
}

} // namespace
} // namespace eng
