/*
 * Builds on the general game fixture so that tests of the outcome screens run with fixed settings
 * and can see what the screens ask for. The constructor installs two settings groups and the
 * video-ready switch in the game's statics, then subscribes to the video request and to five hub
 * signals. From then on a test makes a screen with `MakeScreen`, reaches into it with `Child` and
 * `Part`, and reads `VideoRequests` and `Fired` for what came out. The destructor resets the
 * results statics, since the installed switch points into the fixture.
 */
#pragma once
// A game world for the level outcome screens: the shipped screen templates, settings groups made
// in code, a switch for whether a rewarded video is ready, and a record of the videos asked for.

#include "core/Hub.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "tests/game/GameFixture.h"
#include "ui/results/ResultsStatics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sightrun::test {

class ResultsFixture : public GameFixture {
protected:
    ResultsFixture()
    {
        // Comes before `IsRewardedLoaded` is set below, so that the reset cannot undo the
        // fixture's own switch.
        ResultsStatics::Reset();
        eng::Content::SetRoot(SIGHTRUN_CONTENT_DIR);
        // Reads `VideoReady` at each call, so a test can flip the field midway and the next query
        // sees it.
        ResultsStatics::IsRewardedLoaded = [this] { return VideoReady; };
        Monetization = Group<MonetizationSettings>({
            Float(SettingsConst::AdsContinueTimeout, 5.0f),
            Float(SettingsConst::LevelCompleteRewardedVideoChance, 1.0f),
            Float(SettingsConst::AdsRewardFirstChance, 1.0f),
            Float(SettingsConst::AdsRewardSecondChance, 0.0f),
            Int(SettingsConst::AdsRewardMultiplierFirst, 3),
            Int(SettingsConst::AdsRewardMultiplierSecond, 5),
        });
        Game = Group<GameSettings>({Int(SettingsConst::CoinsPerLevelCompletion, 10)});
        // The statics share these objects with the fixture's pointers, which is how
        // `SetMonetization` can later change what the game reads.
        Settings::MonetizationSettings = Monetization;
        Settings::GameSettings = Game;
        Keep(Hub::ShowRewardedVideo.Subscribe([this](const NonAllocTuple<std::function<void()>, std::string>& ask) {
            VideoRequests.push_back({ask.X1, ask.X2});
        }));
        for (auto* signal : {&Hub::Restart, &Hub::Continue, &Hub::LoadNextLevel, &Hub::LevelCompleteScreenClosed,
                             &Hub::DetectInterstitial}) {
            // `signal` is captured by value because the loop's pointer ends with each pass; the
            // names land in one list, in the order of firing.
            Keep(signal->Subscribe([this, signal] { Fired.emplace_back(signal->Name()); }));
        }
    }

    ~ResultsFixture() override { ResultsStatics::Reset(); }

    struct VideoRequest {
        // A copy of the reward callback; calling it stands for a video watched to its end.
        std::function<void()> OnReward;
        std::string Placement;
    };

    static LocalSettingsData Float(std::string_view key, float value)
    {
        LocalSettingsData data;
        data.Id = key;
        data.SettingType = SettingType::Float;
        data.FloatValue = value;
        return data;
    }
    static LocalSettingsData Int(std::string_view key, int value)
    {
        LocalSettingsData data;
        data.Id = key;
        data.SettingType = SettingType::Int;
        data.IntValue = value;
        return data;
    }
    template <typename G>
    static std::shared_ptr<G> Group(std::vector<LocalSettingsData> entries)
    {
        auto group = std::make_shared<G>();
        group->SetLocalProperties(std::move(entries));
        group->PushLocalDefaults();
        return group;
    }
    /// Changes one entry of the monetization group.
    void SetMonetization(LocalSettingsData entry)
    {
        // Works on a copy and matches by id: an `AdsContinueTimeout` entry of 2 replaces the 5 and
        // leaves the other five entries alone. An id the group lacks adds nothing.
        std::vector<LocalSettingsData> entries = Monetization->LocalProperties();
        for (LocalSettingsData& existing : entries) {
            if (existing.Id == entry.Id) {
                existing = entry;
            }
        }
        Monetization->SetLocalProperties(std::move(entries));
        Monetization->PushLocalDefaults();
    }

    /// A copy of the shipped screen template `name`, switched off as the manager's `InitScreen`
    /// leaves it.
    template <typename S>
    S& MakeScreen(const std::string& name)
    {
        eng::SceneObject* copy = World().Instantiate(eng::AssetDatabase::LoadTemplate("templates/screens/" + name));
        EXPECT_NE(copy, nullptr) << name;
        auto* screen = copy->GetComponent<S>();
        EXPECT_NE(screen, nullptr) << name;
        screen->HideInstant();
        return *screen;
    }

    static eng::SceneObject& Child(const eng::SceneObject& root, std::string_view path)
    {
        eng::SceneObject* found = root.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <typename C>
    static C& Part(const eng::SceneObject& root, std::string_view path)
    {
        C* part = Child(root, path).GetComponent<C>();
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }

    // Rounds to the nearest whole frame: adding 0.5 before the cast turns 2.6 frames into 3 and
    // 2.4 into 2.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FrameSeconds + 0.5f)); }

    /// How often `name` was fired.
    long Count(std::string_view name) const { return std::count(Fired.begin(), Fired.end(), name); }

    bool VideoReady = true;
    std::shared_ptr<MonetizationSettings> Monetization;
    std::shared_ptr<GameSettings> Game;
    std::vector<VideoRequest> VideoRequests;
    std::vector<std::string> Fired;
};

} // namespace sightrun::test
