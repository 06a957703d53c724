// The sender against a receiver of our own: what arrives and in which form, what stays in the
// outbox while the receiver is down or refuses, and that nothing leaves without consent.

#include "tests/engine/platform/TempDirectory.h"
#include "tests/support/OtlpReceiver.h"

#include "engine/core/Log.h"
#include "engine/services/EventOutbox.h"
#include "engine/services/OtlpLogSender.h"
#include "engine/services/OutboxDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {
namespace {

using namespace std::chrono_literals;
using sightrun::test::OtlpReceiver;
using ::testing::ElementsAre;
using ::testing::Pair;

// Generous: these only bound a wait for something that happens in milliseconds.
constexpr auto Patience = 20s;

// Sets up a whole delivery path: Outbox writes events to File, Sender reads them from the same
// file and posts them to Receiver. The outbox and the sender share nothing but that file and the
// handler that wakes the sender after a write.
class OtlpLogSenderTest : public ::testing::Test {
protected:
    OtlpLogSenderTest() { Log::SetConsoleEnabled(false); }
    ~OtlpLogSenderTest() override
    {
        // The outbox's writer wakes the sender: it goes first.
        Outbox.reset();
        Sender.reset();
        Log::Reset();
    }

    // Call OpenOutbox first if new events are to wake the sender, since the handler is set only on
    // an outbox that is already there.
    void StartSender(int batchSize = 256)
    {
        OtlpSenderSettings settings;
        // The extra slash must not be doubled: posts are expected at the receiver's address
        // followed by "/v1/logs".
        settings.Url = Receiver.Url() + "/";
        settings.ResourceName = "runner";
        settings.BatchSize = batchSize;
        // Short delays let several failed tries pass within a fraction of a second.
        settings.FirstRetryDelay = 10ms;
        settings.LongestRetryDelay = 40ms;
        std::string error;
        Sender = OtlpLogSender::Start(File, settings, error);
        ASSERT_NE(Sender, nullptr) << error;
        if (Outbox) {
            // The handler keeps a bare pointer, so the sender has to outlive every write the
            // outbox can still make.
            Outbox->SetWrittenHandler([sender = Sender.get()] { sender->Wake(); });
        }
    }
    // Opening the same file again starts the next session. Reset Outbox before doing so: the
    // assignment opens the new outbox before it destroys the old one.
    void OpenOutbox()
    {
        std::string error;
        Outbox = EventOutbox::Open(File, error);
        ASSERT_NE(Outbox, nullptr) << error;
    }
    /// Adds `names` as analytics events with one parameter each and waits until they are in the table.
    void AddEvents(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            const EventParameters parameters = {{"level", name}};
            Outbox->Add("analytics", name, &parameters, std::nullopt);
        }
        Outbox->WaitUntilWritten();
    }
    std::size_t RowsLeft() const
    {
        std::string error;
        return ReadOutboxEvents(File, error).size();
    }
    /// Waits until the sender has looked at the outbox `passes` times in all.
    void WaitForPasses(std::uint64_t passes) const
    {
        // The deadline turns a stuck sender into a failed assertion instead of a test that hangs.
        // Passes are counted from the start of the present sender, not from this call.
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (Sender->Passes() < passes && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_GE(Sender->Passes(), passes);
    }
    static std::vector<std::string> Bodies(const std::vector<OtlpReceiver::Record>& records)
    {
        std::vector<std::string> bodies;
        for (const auto& record : records) {
            bodies.push_back(record.Body);
        }
        return bodies;
    }

    TempDirectory Directory;
    std::filesystem::path File = Directory.Path() / std::string(EventOutbox::FileName);
    OtlpReceiver Receiver;
    std::unique_ptr<OtlpLogSender> Sender;
    std::unique_ptr<EventOutbox> Outbox;
};

TEST_F(OtlpLogSenderTest, EveryEventArrivesOnceInOrderWithItsAttributesAndLeavesTheOutbox)
{
    OpenOutbox();
    // Batches of two split the five events into 2, 2 and 1, so the order has to hold across posts
    // as well as within them.
    StartSender(2); // five events: three posts
    Sender->SetDeliveryAllowed(true);
    const EventParameters finish = {{"result", "true"}, {"time", "13"}, {"level", "2"}};
    const EventParameters achieved = {{"fb_level", "1"}};
    Outbox->Add("analytics", "level_finish", &finish, std::nullopt);
    Outbox->Add("attribution", "level_finish", &finish, std::nullopt);
    Outbox->Add("social", "fb_mobile_level_achieved", &achieved, 1.0);
    Outbox->Add("social", "plain", nullptr, std::nullopt);
    Outbox->Add("analytics", "last", &achieved, std::nullopt);
    Outbox->Flush();
    ASSERT_TRUE(Receiver.WaitForRecords(5, Patience));
    // The receiver can have a record before the sender has deleted its row. This call waits for
    // the rest of the work, so that the table can be expected empty.
    EXPECT_TRUE(Sender->DeliverRemaining(Patience));
    EXPECT_EQ(RowsLeft(), 0u);

    const std::vector<OtlpReceiver::Record> records = Receiver.Records();
    EXPECT_THAT(Bodies(records),
                ElementsAre("level_finish", "level_finish", "fb_mobile_level_achieved", "plain", "last"));
    ASSERT_EQ(records.size(), 5u);
    // The event's own parameters come first, in the order given, followed by service, session and
    // outbox_id. A value comes last and is left out altogether when the event has none, as in
    // records[3].
    EXPECT_THAT(records[0].Attributes,
                ElementsAre(Pair("result", "true"), Pair("time", "13"), Pair("level", "2"),
                            Pair("service", "analytics"), Pair("session", "1"), Pair("outbox_id", "1")));
    EXPECT_EQ(records[1].Attribute("service"), "attribution");
    EXPECT_THAT(records[2].Attributes, ElementsAre(Pair("fb_level", "1"), Pair("service", "social"),
                                                   Pair("session", "1"), Pair("outbox_id", "3"), Pair("value", "1.0")));
    EXPECT_THAT(records[3].Attributes,
                ElementsAre(Pair("service", "social"), Pair("session", "1"), Pair("outbox_id", "4")));
    // A set hides repeats; that nothing came twice follows from the exact list of bodies above.
    EXPECT_EQ(Receiver.OutboxIds(), (std::set<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Sender->DeliveredCount(), 5);
}

TEST_F(OtlpLogSenderTest, WhileTheReceiverIsDownTheEventsStayAndArriveWhenItIsBack)
{
    std::vector<std::string> lines;
    Log::SetListener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Stopped before the sender exists, so its very first try fails.
    Receiver.Stop();
    OpenOutbox();
    StartSender();
    Sender->SetDeliveryAllowed(true);
    AddEvents({"1", "2", "3"});
    WaitForPasses(3); // failed tries, backing off
    EXPECT_EQ(RowsLeft(), 3u);
    // The time runs out with the rows still in the table, which is reported as false; nothing is
    // given up, as the delivery below shows.
    EXPECT_FALSE(Sender->DeliverRemaining(100ms));
    Receiver.Start();
    ASSERT_TRUE(Receiver.WaitForRecords(3, Patience));
    EXPECT_TRUE(Sender->DeliverRemaining(Patience));
    EXPECT_THAT(Bodies(Receiver.Records()), ElementsAre("1", "2", "3"));
    EXPECT_EQ(RowsLeft(), 0u);
    // The failures were said once, and so was the recovery.
    Sender->Poll();
    // The listener takes lines of every level and ElementsAre allows no others, so three or more
    // failed passes must have left a single line.
    EXPECT_THAT(lines, ElementsAre(::testing::HasSubstr("Cannot deliver the analytics events to '" + Receiver.Url() +
                                                        "/v1/logs'"),
                                   ::testing::HasSubstr("again")));
}

TEST_F(OtlpLogSenderTest, AnAnswerOutsideTwoHundredsKeepsTheRowsForTheNextTry)
{
    // All of these are treated alike: a refusal such as 400 keeps the rows just as a server error
    // does, and so do a redirect and an interim status.
    for (const int status : {500, 503, 429, 400, 301, 100}) {
        SCOPED_TRACE(status);
        // The same order as in the destructor. Both must have let go of the file before it is
        // removed, so that each status starts with a new table.
        Outbox.reset();
        Sender.reset();
        std::filesystem::remove(File);
        OpenOutbox();
        // Set before the sender starts, or its first post could be met with the 200 left from the
        // round before.
        Receiver.SetStatus(status);
        StartSender();
        Sender->SetDeliveryAllowed(true);
        AddEvents({"a", "b"});
        // The receiver counts posts over all rounds. The second post beyond this number can only
        // be a retry of refused rows.
        const int posts = Receiver.Posts();
        ASSERT_TRUE(Receiver.WaitForPosts(posts + 2, Patience));
        WaitForPasses(2);
        EXPECT_EQ(RowsLeft(), 2u);
        // Records add up over the rounds too: the second status already finds the "a" and "b" of
        // the first. Only what arrives after this point is compared.
        const std::size_t received = Receiver.Records().size();
        Receiver.SetStatus(200);
        ASSERT_TRUE(Sender->DeliverRemaining(Patience));
        const std::vector<OtlpReceiver::Record> records = Receiver.Records();
        EXPECT_THAT(Bodies({records.begin() + static_cast<std::ptrdiff_t>(received), records.end()}),
                    ElementsAre("a", "b"));
    }
}

TEST_F(OtlpLogSenderTest, EventsAnEarlierRunLeftAreSentFirst)
{
    OpenOutbox();
    AddEvents({"earlier"});
    // Ends the first run; the next opening of the file is session 2.
    Outbox.reset();
    OpenOutbox();
    StartSender();
    AddEvents({"now"});
    // Consent comes last, when both rows are already in the table, so the order of arrival is the
    // sender's choice and not a matter of timing.
    Sender->SetDeliveryAllowed(true);
    ASSERT_TRUE(Sender->DeliverRemaining(Patience));
    const std::vector<OtlpReceiver::Record> records = Receiver.Records();
    EXPECT_THAT(Bodies(records), ElementsAre("earlier", "now"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Attribute("session"), "1");
    EXPECT_EQ(records[1].Attribute("session"), "2");
}

TEST_F(OtlpLogSenderTest, NothingIsPostedUntilDeliveryIsAllowed)
{
    OpenOutbox();
    StartSender();
    AddEvents({"kept", "here"});
    Sender->Wake();
    EXPECT_FALSE(Sender->DeliverRemaining(Patience)); // returns at once
    // A sender that ignored consent would have posted within milliseconds of the wake.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Receiver.Posts(), 0);
    // Stronger than no posts: without consent the sender does not even look at the outbox.
    EXPECT_EQ(Sender->Passes(), 0u);
    EXPECT_EQ(RowsLeft(), 2u);

    // Consent is enough to send the rows that were waiting; no new event and no further Wake is
    // needed.
    Sender->SetDeliveryAllowed(true);
    ASSERT_TRUE(Receiver.WaitForRecords(2, Patience));
    Sender->SetDeliveryAllowed(false);
    ASSERT_TRUE(Sender->DeliverRemaining(0ms) == false);
    // Taken after both rows have arrived and consent is withdrawn, so the "withdrawn" event must
    // leave this number as it is.
    const int posts = Receiver.Posts();
    AddEvents({"withdrawn"});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Receiver.Posts(), posts);
    EXPECT_THAT(Bodies(Receiver.Records()), ElementsAre("kept", "here"));
}

} // namespace
} // namespace eng::test
