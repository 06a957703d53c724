// What a bot's headless run leaves in the event outbox: every service gets the level events of
// the levels played, in the order they were played.

#include "tests/support/RunApp.h"

#include "engine/services/OutboxDatabase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

// 3000 frames are enough for the bot's first two levels with this seed; how far into the next
// ones it gets depends on how it plays, so only the first two levels' events are compared.
// Minutes under the sanitizers, so scripts/test-bot runs it in the release build.
TEST(AnalyticsOutboxTest, DISABLED_BotsTwoLevelsReachEveryServiceInOrder)
{
    const std::filesystem::path data = ScratchPath("analytics-outbox");
    std::filesystem::remove_all(data);

    const RunResult run = RunApp("--headless --autoplay --seed 6 --frames 3000 --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::string error;
    const std::vector<eng::OutboxEvent> rows = eng::ReadOutboxEvents(data / "analytics.sqlite3", error);
    ASSERT_TRUE(error.empty()) << error;
    // Per service, its level events as "start <level>" and "finish <result>".
    std::map<std::string, std::vector<std::string>> levels;
    for (const eng::OutboxEvent& row : rows) {
        const nlohmann::json params = nlohmann::json::parse(row.Params);
        if (row.Name == "level_start") {
            levels[row.Service].push_back("start " + params.at("level").get<std::string>());
        } else if (row.Name == "level_finish") {
            levels[row.Service].push_back("finish " + params.at("result").get<std::string>());
        }
    }
    const std::vector<std::string> played{"start 1", "finish true", "start 2", "finish true"};
    for (auto& [service, events] : levels) {
        ASSERT_GE(events.size(), played.size()) << service;
        events.resize(played.size());
    }
    EXPECT_EQ(levels, (std::map<std::string, std::vector<std::string>>{
                          {"analytics", played}, {"attribution", played}, {"social", played}}));
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace sightrun::test
