/*
 * Makes the test types known to the content loader by name and gives their hooks something to
 * show. Registration ties the field names used in content to members, with limits on some of the
 * numbers. When an object wakes, Probe notes what it saw of its peer and writes to the shared
 * Journal, while SpawnOnAwake copies its template beneath itself.
 */
#include "tests/engine/data/ContentTestTypes.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace eng::test {
namespace {

// A namespace-scope object, so no test has to call the registration.
const AutoRegister Registration([] {
    RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    Register<Tuning>("Tuning")
        .Field("Speed", &Tuning::Speed)
        .Field("Count", &Tuning::Count, {0, 10})
        .Field("Points", &Tuning::Points)
        .Field("Temper", &Tuning::Temper);
    Register<TestConfig>("TestConfig")
        .Field("Level", &TestConfig::Level)
        .Field("Id", &TestConfig::Id)
        .Field("Next", &TestConfig::Next)
        .Field("Prefab", &TestConfig::Prefab)
        .Field("Tuning", &TestConfig::Tuning);
    Register<Probe>("Probe")
        .Field("Flag", &Probe::Flag)
        .Field("Count", &Probe::Count)
        .Field("Mask", &Probe::Mask)
        .Field("Big", &Probe::Big)
        .Field("Speed", &Probe::Speed, {0, 100})
        .Field("Precise", &Probe::Precise)
        .Field("Label", &Probe::Label)
        .Field("Offset", &Probe::Offset)
        .Field("Direction", &Probe::Direction)
        .Field("Plane", &Probe::Plane)
        .Field("Tint", &Probe::Tint)
        .Field("Temper", &Probe::Temper)
        .Field("Numbers", &Probe::Numbers)
        .Field("Grid", &Probe::Grid)
        .Field("Weights", &Probe::Weights)
        .Field("NamedTunings", &Probe::NamedTunings)
        .Field("Tuning", &Probe::Tuning)
        .Field("Tunings", &Probe::Tunings)
        .Field("Target", &Probe::Target)
        .Field("Anchor", &Probe::Anchor)
        .Field("Peer", &Probe::Peer)
        .Field("Points", &Probe::Points)
        .Field("Config", &Probe::Config)
        .Field("Configs", &Probe::Configs)
        .Field("Spawn", &Probe::Spawn)
        .Field("Tag", &Probe::Tag);
    Register<TaggedBase>("TaggedBase").Field("Tag", &TaggedBase::Tag);
    Register<Tagged>("Tagged").Base<TaggedBase>().Field("Extra", &Tagged::Extra);
    Register<SpawnOnAwake>("SpawnOnAwake").Field("Spawn", &SpawnOnAwake::Spawn);
});

} // namespace

void Probe::Awake()
{
    // Set before Peer is read, so a probe that is its own Peer sees "(awake)", while a peer that
    // wakes later is seen as "(asleep)".
    Woken = true;
    if (Peer) {
        PeerSeenInAwake = Peer->Tag + (Peer->Woken ? " (awake)" : " (asleep)");
    }
    Write("Awake");
}

void Probe::Write(const char* hook)
{
    // Journal is null until a fixture points it at a list; hooks then run without being recorded.
    if (Journal != nullptr) {
        Journal->push_back(Tag + "." + hook);
    }
}

void SpawnOnAwake::Awake()
{
    // Passing this transform as the parent puts the copy under the waking object.
    GetWorld().Instantiate(Spawn, &GetTransform());
}

} // namespace eng::test
