#pragma once
// The component and asset types the loader tests' content names: a component with a field of
// every kind that journals its hooks, a record, an enum, an asset, an abstract base lending its
// field, and a component copying a template when it wakes. Registered by ContentTestTypes.cpp,
// which the content fuzzer links too, so its inputs can name them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"
#include "engine/data/Template.h"
#include "engine/math/Math.h"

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
    std::vector<std::vector<int>> Grid;
    std::map<std::string, float> Weights;
    std::map<std::string, eng::test::Tuning> NamedTunings;
    eng::test::Tuning Tuning;
    std::vector<eng::test::Tuning> Tunings;
    Ref<SceneObject> Target;
    Ref<Transform> Anchor;
    Ref<Probe> Peer;
    std::vector<Ref<Transform>> Points;
    std::shared_ptr<TestConfig> Config;
    std::map<std::string, std::shared_ptr<TestConfig>> Configs;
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

} // namespace eng::test
