/*
 * Connects the world's frame loop to three sets of registered objects, one per phase. `Init` hooks
 * a `Do...` method into each world phase, and that method dispatches its set with the matching
 * time step. The free functions queue starts and stops in the same sets, and the interface
 * destructors take objects out of them.
 */
#include "core/UpdateManager.h"

#include "core/DispatchPhase.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace sightrun {
namespace {

struct Phases {
    DispatchPhase<IUpdatable> Frame;
    DispatchPhase<IFixedUpdatable> Fixed;
    DispatchPhase<ILateUpdatable> Late;
};

// Built on the first call, so registering depends neither on `Init` nor on the order of static
// initialization.
Phases& GetPhases()
{
    // Never destroyed: objects with static storage may leave their phases after exit begins.
    static Phases& phases = *new Phases;
    return phases;
}

} // namespace

// Asks the C++ runtime for the type, so it also names exceptions not derived from
// `std::exception`. With no exception being handled it gives "unknown".
std::string CurrentExceptionTypeName()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) {
        return "unknown";
    }
    int status = 0;
    // `__cxa_demangle` allocates its result with `malloc`, hence `std::free`. If it fails, the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type->name();
}

// The derived part is already gone here, so the callback can no longer be called; the object must
// leave its phase now, not at the next dispatch.
IUpdatable::~IUpdatable()
{
    GetPhases().Frame.Forget(*this);
}
IFixedUpdatable::~IFixedUpdatable()
{
    GetPhases().Fixed.Forget(*this);
}
ILateUpdatable::~ILateUpdatable()
{
    GetPhases().Late.Forget(*this);
}

std::array<eng::Subscription, 3>& UpdateManager::PhaseHooks()
{
    static std::array<eng::Subscription, 3> hooks;
    return hooks;
}

void UpdateManager::Init(eng::World& world)
{
    // Each assignment ends the hook of an earlier `Init`.
    std::array<eng::Subscription, 3>& hooks = PhaseHooks();
    hooks[0] = world.Phase(eng::FramePhase::Update).Subscribe([] { DoUpdate(); });
    hooks[1] = world.Phase(eng::FramePhase::Fixed).Subscribe([] { DoFixedUpdate(); });
    hooks[2] = world.Phase(eng::FramePhase::Late).Subscribe([] { DoLateUpdate(); });
}

void UpdateManager::DoUpdate()
{
    GetPhases().Frame.Dispatch(eng::Time::DeltaTime(), "[Update] ",
                               [](IUpdatable& e, float dt) { e.OnSystemUpdate(dt); });
}

void UpdateManager::DoFixedUpdate()
{
    GetPhases().Fixed.Dispatch(eng::Time::FixedDeltaTime(), "[FixedUpdate] ",
                               [](IFixedUpdatable& e, float dt) { e.OnSystemFixedUpdate(dt); });
}

void UpdateManager::DoLateUpdate()
{
    GetPhases().Late.Dispatch(eng::Time::DeltaTime(), "[LateUpdate] ",
                              [](ILateUpdatable& e, float dt) { e.OnSystemLateUpdate(dt); });
}

// This and the queries below cover the frame phase only.
bool UpdateManager::IsLive(IUpdatable& element)
{
    return GetPhases().Frame.IsLive(element);
}
bool UpdateManager::IsPendingStart(IUpdatable& element)
{
    return GetPhases().Frame.IsPendingStart(element);
}
bool UpdateManager::IsPendingStop(IUpdatable& element)
{
    return GetPhases().Frame.IsPendingStop(element);
}
std::size_t UpdateManager::UpdatableCount()
{
    return GetPhases().Frame.LiveCount();
}

void UpdateManager::Reserve(std::size_t capacity)
{
    // Each phase gets the full capacity: 100 makes room for 100 objects in each of the three.
    Phases& phases = GetPhases();
    phases.Frame.Reserve(capacity);
    phases.Fixed.Reserve(capacity);
    phases.Late.Reserve(capacity);
}

// Afterwards the frame loop drives nothing until another `Init`, and objects that were registered
// must start again.
void UpdateManager::Reset()
{
    for (eng::Subscription& hook : PhaseHooks()) {
        hook.Dispose();
    }
    Phases& phases = GetPhases();
    phases.Frame.Clear();
    phases.Fixed.Clear();
    phases.Late.Clear();
}

// Each phase is joined and left separately: an object implementing two of the interfaces needs a
// start and a stop for both.
void StartUpdate(IUpdatable& element)
{
    GetPhases().Frame.Start(element);
}
void StopUpdate(IUpdatable& element)
{
    GetPhases().Frame.Stop(element);
}
void StartFixedUpdate(IFixedUpdatable& element)
{
    GetPhases().Fixed.Start(element);
}
void StopFixedUpdate(IFixedUpdatable& element)
{
    GetPhases().Fixed.Stop(element);
}
void StartLateUpdate(ILateUpdatable& element)
{
    GetPhases().Late.Start(element);
}
void StopLateUpdate(ILateUpdatable& element)
{
    GetPhases().Late.Stop(element);
}

} // namespace sightrun
