// The event outbox: what reaches the table and in which form, the session of each run, the bound
// on the table, and the file's privacy.

#include "tests/engine/platform/TempDirectory.h"

#include "engine/core/Log.h"
#include "engine/services/EventOutbox.h"
#include "engine/services/OutboxDatabase.h"
#include "engine/services/OutboxEventServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace eng::test {
namespace {

using ::testing::MatchesRegex;

// Gives each test its own temporary directory, one database path in it and a record of the
// warnings logged. Tests write through an outbox and read back through Rows, which goes to the
// file itself, so they check what was stored and not what the outbox object remembers.
class EventOutboxTest : public ::testing::Test {
protected:
    EventOutboxTest()
    {
        Log::SetConsoleEnabled(false);
        // The listener holds `this`. The destructor body resets the log before the members go, so
        // no line can reach a destroyed Warnings.
        Log::SetListener([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) {
                Warnings.emplace_back(line);
            }
        });
    }
    ~EventOutboxTest() override { Log::Reset(); }

    // A refusal is recorded as a failure together with its reason, and null is returned. Tests
    // that expect a refusal call EventOutbox::Open themselves.
    std::unique_ptr<EventOutbox> Open(std::int64_t capacity = EventOutbox::DefaultCapacity)
    {
        std::string error;
        std::unique_ptr<EventOutbox> outbox = EventOutbox::Open(File, error, capacity);
        EXPECT_NE(outbox, nullptr) << error;
        return outbox;
    }

    // Adding only queues an event, so call WaitUntilWritten or close the outbox first; otherwise
    // the rows seen here depend on how far the writer has got.
    std::vector<OutboxEvent> Rows() const
    {
        std::string error;
        std::vector<OutboxEvent> rows = ReadOutboxEvents(File, error);
        EXPECT_EQ(error, "");
        return rows;
    }

    // The mask strips the file type bits that stat puts into the same field, so the result
    // compares directly with a value such as 0600.
    static mode_t Mode(const std::filesystem::path& path)
    {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    }

    TempDirectory Directory;
    // Initialised from Directory, so it has to stay declared after it.
    std::filesystem::path File = Directory.Path() / std::string(EventOutbox::FileName);
    std::vector<std::string> Warnings;
};

TEST_F(EventOutboxTest, EachServiceWritesItsEventsInOrderWithTheirParametersAsCompactJson)
{
    auto outbox = Open();
    OutboxEventServices services(*outbox);
    // The keys are not in alphabetical order, and the expected JSON has them in this same order:
    // parameters must not be sorted on the way.
    const EventParameters finish = {{"result", "true"}, {"time", "13"}, {"skin_name", "Tourist"}, {"level", "2"}};
    // Names and values the JSON must escape, and names out of alphabetical order.
    const EventParameters awkward = {{"zeta", "say \"hi\"\\"}, {"alpha", "line\nbreak\x01"}};
    // LogAppEvent takes its parameters by pointer. The "plain" event below passes null and "empty"
    // passes an empty list, and both must be stored as "{}".
    const EventParameters level = {{"fb_level", "3"}};
    services.Analytics().ReportEvent("level_finish", finish);
    services.Attribution().TrackEvent("odd", awkward);
    services.Social().LogAppEvent("fb_mobile_level_achieved", 1.0, &level);
    services.Social().LogAppEvent("plain", std::nullopt, nullptr);
    services.Analytics().ReportEvent("empty", {});
    outbox->WaitUntilWritten();

    struct Expected {
        std::string service, name, params;
        std::optional<double> value;
    };
    // A trailing {} is an empty optional: no value was given, which must stay distinct from a
    // stored number such as 1.0.
    const std::vector<Expected> expected = {
        {"analytics", "level_finish", R"({"result":"true","time":"13","skin_name":"Tourist","level":"2"})", {}},
        {"attribution", "odd", R"({"zeta":"say \"hi\"\\","alpha":"line\nbreak\u0001"})", {}},
        {"social", "fb_mobile_level_achieved", R"({"fb_level":"3"})", 1.0},
        {"social", "plain", "{}", {}},
        {"analytics", "empty", "{}", {}},
    };
    const std::vector<OutboxEvent> rows = Rows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].Service, expected[i].service);
        EXPECT_EQ(rows[i].Name, expected[i].name);
        EXPECT_EQ(rows[i].Params, expected[i].params);
        EXPECT_EQ(rows[i].Value, expected[i].value);
        EXPECT_EQ(rows[i].Session, 1);
        EXPECT_THAT(
            rows[i].Time,
            MatchesRegex(R"(20[0-9][0-9]-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\.[0-9][0-9][0-9]Z)"));
        // Ids must grow strictly, but times may be equal, since two events can fall into the same
        // millisecond. The format has a fixed width from year to millisecond, so comparing the
        // texts compares the times.
        if (i > 0) {
            EXPECT_GT(rows[i].Id, rows[i - 1].Id);
            EXPECT_GE(rows[i].Time, rows[i - 1].Time);
        }
    }
}

TEST_F(EventOutboxTest, AReopenedOutboxKeepsItsRowsStartsTheNextSessionAndNeverReusesAnId)
{
    std::int64_t lastId = 0;
    {
        auto outbox = Open();
        EXPECT_EQ(outbox->Session(), 1);
        outbox->Add("analytics", "one", nullptr, std::nullopt);
        outbox->Add("analytics", "two", nullptr, std::nullopt);
    } // closing writes what was queued
    ASSERT_EQ(Rows().size(), 2u);
    lastId = Rows().back().Id;
    {
        // The newest row delivered and deleted, as a sender does: its id must not come back.
        sqlite3* db = nullptr;
        // The outbox is closed by now, so this connection has the file to itself. Left to its
        // plain rowid rule, SQLite would give the next row the largest id plus one: with rows 1
        // and 2 and the second deleted, 2 would be handed out again.
        ASSERT_EQ(sqlite3_open(File.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM events WHERE name = 'two'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Each pass closes its outbox at the end of the body, so the two passes are two runs with one
    // row each.
    for (std::int64_t session : {2, 3}) {
        auto outbox = Open();
        EXPECT_EQ(outbox->Session(), session);
        outbox->Add("social", "again", nullptr, 2.5);
    }
    const std::vector<OutboxEvent> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "one");
    EXPECT_EQ(rows[0].Session, 1);
    // A receiver that drops repeats by id must never take these for the deleted "two".
    EXPECT_GT(rows[1].Id, lastId);
    EXPECT_EQ(rows[1].Session, 2);
    EXPECT_EQ(rows[2].Session, 3);
}

TEST_F(EventOutboxTest, PastItsCapacityTheOldestAreDroppedWithOneWarningAndACount)
{
    // Room for five: e1 to e4 go in first and e5 fills the table. Then e6 pushes out e1, e7 pushes
    // out e2 and e8 pushes out e3, which leaves e4 to e8 and a count of 3.
    auto outbox = Open(5);
    for (const char* name : {"e1", "e2", "e3", "e4"}) {
        outbox->Add("analytics", name, nullptr, std::nullopt);
    }
    outbox->WaitUntilWritten();
    // Waiting after each event keeps them from being written together, so the table overflows on
    // three separate occasions and still only one warning may follow.
    for (const char* name : {"e5", "e6", "e7", "e8"}) {
        outbox->Add("analytics", name, nullptr, std::nullopt);
        outbox->WaitUntilWritten();
    }
    std::vector<std::string> names;
    for (const OutboxEvent& row : Rows()) {
        names.push_back(row.Name);
    }
    EXPECT_THAT(names, ::testing::ElementsAre("e4", "e5", "e6", "e7", "e8"));
    EXPECT_EQ(outbox->DroppedCount(), 3);
    outbox->Poll();
    EXPECT_THAT(Warnings, ::testing::ElementsAre(::testing::HasSubstr("is full (5 events")));
    // Closing adds the second warning, which carries the total that the first could not know yet.
    outbox.reset();
    ASSERT_EQ(Warnings.size(), 2u);
    EXPECT_THAT(Warnings[1], ::testing::HasSubstr("dropped 3 event(s)"));
}

TEST_F(EventOutboxTest, TheFilesAreTheOwnersAloneAndALinkIsRefused)
{
    // With no umask the system takes no permission bits away, so the 0600 seen below must come
    // from the outbox itself. The umask belongs to the whole process and is put back afterwards.
    const mode_t previous = ::umask(0);
    {
        auto outbox = Open();
        outbox->Add("analytics", "one", nullptr, std::nullopt);
        // The "-wal" file is there once something has been written, and SQLite normally removes it
        // when the last connection closes, so it is checked while the outbox is open.
        outbox->WaitUntilWritten();
        EXPECT_EQ(Mode(File), 0600u);
        EXPECT_EQ(Mode(File.string() + "-wal"), 0600u);
    }
    ::umask(previous);
    // An outbox another program left open to everyone is closed to them, with a warning.
    std::filesystem::permissions(File, std::filesystem::perms(0644));
    // The temporary outbox is closed again at the end of this statement; the tightened mode has to
    // remain on the file.
    EXPECT_NE(Open(), nullptr);
    EXPECT_EQ(Mode(File), 0600u);
    EXPECT_THAT(Warnings, ::testing::Contains(::testing::HasSubstr("could be read by other users")));

    const std::filesystem::path link = Directory.Path() / "linked.sqlite3";
    // The link leads to a valid outbox, so only its being a link can be the reason for the
    // refusal.
    std::filesystem::create_symlink(File, link);
    std::string error;
    EXPECT_EQ(EventOutbox::Open(link, error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("symbolic link"));
}

TEST_F(EventOutboxTest, AFileThatIsNotAnOutboxIsRefusedAndLeftAsItIs)
{
    {
        // The scope closes the stream, so the text is on disk before the outbox looks at it.
        std::ofstream text(File);
        text << "not a database, but somebody's notes";
    }
    std::string error;
    EXPECT_EQ(EventOutbox::Open(File, error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("Cannot open the event outbox"));
    std::ifstream text(File);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "not a database, but somebody's notes");
}

} // namespace
} // namespace eng::test
