#pragma once
// A world whose content root is the small fixture folder next to these tests, with the content
// statics cleared before and after each case, and the component and asset types those fixtures use.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "tests/support/WorldFixture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::test {

enum class Mood { Calm, Angry, Sleepy = 5 };

struct Tuning {
    float Speed = 1.0f;
    int Count = 2;
    std::vector<Vec3> Points;
    Mood Temper = Mood::Calm;
};

class TestConfig : public Asset {
public:
    int Level = 0;
    std::string Id;
    std::vector<std::shared_ptr<TestConfig>> Next;
    std::shared_ptr<Template> Prefab;
    eng::test::Tuning Tuning;
};

/// Has a field of every kind and journals its hooks as "<Tag>.<Hook>".
class Probe : public Component {
public:
    bool Flag = false;
    std::int32_t Count = 7;
    std::uint32_t Mask = 0;
    std::int64_t Big = 0;
    float Speed = 1.5f;
    double Precise = 0.0;
    std::string Label = "none";
    Vec2 Offset{0.0f};
    Vec3 Direction{0.0f};
    Vec4 Plane{0.0f};
    Color Tint{1.0f};
    Mood Temper = Mood::Calm;
    std::vector<int> Numbers{1, 2};
    std::map<std::string, float> Weights;
    eng::test::Tuning Tuning;
    std::vector<eng::test::Tuning> Tunings;
    Ref<SceneObject> Target;
    Ref<Transform> Anchor;
    Ref<Probe> Peer;
    std::vector<Ref<Transform>> Points;
    std::shared_ptr<TestConfig> Config;
    std::shared_ptr<Template> Spawn;
    std::string Tag;

    /// What `Peer` read during Awake: its tag and whether it was awake yet.
    std::string PeerSeenInAwake;
    bool Woken = false;

    static inline std::vector<std::string>* Journal = nullptr;

protected:
    void Awake() override;
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook);
};

/// An abstract base lending its field to `Tagged`.
class TaggedBase : public Component {
public:
    std::string Tag;
    virtual int Kind() const = 0;
};

class Tagged : public TaggedBase {
public:
    int Extra = 0;
    int Kind() const override { return 1; }
};

/// Copies its template under itself when it wakes.
class SpawnOnAwake : public Component {
public:
    std::shared_ptr<Template> Spawn;

protected:
    void Awake() override;
};

inline void ExpectVec(const Vec3& actual, const Vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ContentFixture : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        Probe::Journal = &Journal;
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        Probe::Journal = nullptr;
    }
    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        Content::Reset();
        Content::SetRoot(SIGHTRUN_DATA_TEST_CONTENT);
        Content::SetSceneFolders({"scenes/stages"});
    }

    /// Loads scene `name` additively and steps the frame that finishes the load.
    Scene* Load(const std::string& name)
    {
        World().LoadSceneAdditive(name);
        Step();
        return World().FindScene(name);
    }

    std::size_t ErrorCount() const
    {
        std::size_t count = 0;
        for (const LogLine& line : LogLines) {
            count += line.Level == LogLevel::Error ? 1 : 0;
        }
        return count;
    }
};

} // namespace eng::test
