// What a game delivering its event outbox loses when it is killed mid-post (nothing: a receiver
// that drops repeats by outbox id sees every event once), and that the next runs send what the
// killed one left, a short run included before it exits. Several runs of the executable: scripts/
// test-bot runs it in the release build.

#include "tests/support/OtlpReceiver.h"
#include "tests/support/RunApp.h"
#include "tests/support/RunningApp.h"

#include "engine/core/Log.h"
#include "engine/services/EventOutbox.h"
#include "engine/services/OutboxDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace sightrun::test {
namespace {

using namespace std::chrono_literals;
using Clock = RunningApp::Clock;

class OutboxDeliveryTest : public ::testing::Test {
protected:
    OutboxDeliveryTest() { eng::Log::SetConsoleEnabled(false); }
    ~OutboxDeliveryTest() override
    {
        std::error_code ec;
        std::filesystem::remove_all(Data, ec);
        eng::Log::Reset();
    }

    /// Adds `count` events of a run before the game's to the outbox.
    void SeedOutbox(int count) const
    {
        std::string error;
        auto outbox = eng::EventOutbox::Open(Outbox(), error);
        ASSERT_NE(outbox, nullptr) << error;
        for (int i = 0; i < count; ++i) {
            const std::string number = std::to_string(i);
            const eng::EventParameters parameters = {{"n", number}};
            outbox->Add("analytics", "seeded", &parameters, std::nullopt);
        }
    }
    std::vector<eng::OutboxEvent> Rows() const
    {
        std::string error;
        auto rows = eng::ReadOutboxEvents(Outbox(), error);
        EXPECT_EQ(error, "");
        return rows;
    }
    std::filesystem::path Outbox() const { return Data / std::string(eng::EventOutbox::FileName); }
    /// Every id from 1 to the highest in `ids`.
    static std::set<std::int64_t> Contiguous(const std::set<std::int64_t>& ids)
    {
        std::set<std::int64_t> all;
        for (std::int64_t id = 1; !ids.empty() && id <= *ids.rbegin(); ++id) {
            all.insert(id);
        }
        return all;
    }

    std::filesystem::path Data = ScratchPath("sightrun-outbox-delivery");
    OtlpReceiver Receiver;
};

TEST_F(OutboxDeliveryTest, DISABLED_AGameKilledWhileSendingLosesNothingAndTheNextRunsSendWhatItLeft)
{
    std::filesystem::remove_all(Data);
    std::filesystem::create_directories(Data);
    constexpr int Seeded = 3000; // about a dozen posts
    SeedOutbox(Seeded);

    // A slow collector, so that the kill lands between a post and its answer.
    Receiver.SetDelay(150ms);
    {
        RunningApp app({"--headless", "--autoplay", "--frames", "100000000", "--seed", "3", "--data-dir", Data.string(),
                        "--analytics-url", Receiver.Url()});
        ASSERT_TRUE(app.Started());
        // The game's own events of its first level are in the outbox by then: a level's end asks
        // for the buffered events to be written at once.
        ASSERT_TRUE(app.WaitForLine("sightrun: level 1 completed", Clock::now() + 2min)) << app.Output();
        ASSERT_TRUE(Receiver.WaitForPosts(6, 2min)) << app.Output();
        app.Signal(SIGKILL);
        EXPECT_EQ(app.Wait(), -1) << app.Output();
    }
    std::set<std::int64_t> seen = Receiver.OutboxIds();
    const std::vector<eng::OutboxEvent> left = Rows();
    ASSERT_FALSE(left.empty()) << "the run was not killed while it was sending";
    ASSERT_FALSE(seen.empty());
    std::set<std::int64_t> kept = seen;
    for (const eng::OutboxEvent& row : left) {
        kept.insert(row.Id);
    }
    EXPECT_EQ(kept, Contiguous(kept)) << "an event neither delivered nor left in the outbox";

    // The next run sends what the killed one left; it may repeat what was posted but not answered.
    Receiver.SetDelay(0ms);
    const RunResult next = RunApp("--headless --autoplay --frames 400 --seed 4 --data-dir " + Data.string() +
                                  " --analytics-url " + Receiver.Url());
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(Rows().empty()) << next.output;
    seen = Receiver.OutboxIds();
    EXPECT_EQ(seen, Contiguous(seen));
    EXPECT_GE(seen.size(), static_cast<std::size_t>(Seeded));
    // The killed run's first level, as each of the three services reported it.
    std::map<std::int64_t, OtlpReceiver::Record> byId;
    for (const OtlpReceiver::Record& record : Receiver.Records()) {
        byId.emplace(std::stoll(record.Attribute("outbox_id")), record);
    }
    for (const char* service : {"analytics", "attribution", "social"}) {
        SCOPED_TRACE(service);
        const auto find = [&](const char* name, const char* key, const char* value) {
            return std::any_of(byId.begin(), byId.end(), [&](const auto& entry) {
                const OtlpReceiver::Record& record = entry.second;
                return record.Body == name && record.Attribute("service") == service &&
                       record.Attribute("session") == "2" && record.Attribute(key) == value;
            });
        };
        EXPECT_TRUE(find("level_start", "level", "1"));
        EXPECT_TRUE(find("level_finish", "result", "true"));
    }

    // A run that ends within a second delivers what it found before it exits (the consent was
    // given in the runs before).
    SeedOutbox(10);
    const RunResult shortRun =
        RunApp("--headless --frames 10 --data-dir " + Data.string() + " --analytics-url " + Receiver.Url());
    ASSERT_EQ(shortRun.exitCode, 0) << shortRun.output;
    EXPECT_TRUE(Rows().empty()) << shortRun.output;
    seen = Receiver.OutboxIds();
    EXPECT_EQ(seen, Contiguous(seen));
    EXPECT_GE(seen.size(), static_cast<std::size_t>(Seeded + 10));
}

} // namespace
} // namespace sightrun::test
