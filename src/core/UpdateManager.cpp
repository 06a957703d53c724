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
    DispatchPhase<IUpdatable> frame;
    DispatchPhase<IFixedUpdatable> fixed;
    DispatchPhase<ILateUpdatable> late;
};

Phases& GetPhases()
{
    // Never destroyed: objects with static storage may leave their phases after exit begins.
    static Phases& phases = *new Phases;
    return phases;
}

} // namespace

std::string CurrentExceptionTypeName()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) {
        return "unknown";
    }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type->name();
}

IUpdatable::~IUpdatable()
{
    GetPhases().frame.Forget(*this);
}
IFixedUpdatable::~IFixedUpdatable()
{
    GetPhases().fixed.Forget(*this);
}
ILateUpdatable::~ILateUpdatable()
{
    GetPhases().late.Forget(*this);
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
    GetPhases().frame.Dispatch(eng::Time::DeltaTime(), "[Update] ",
                               [](IUpdatable& e, float dt) { e.OnSystemUpdate(dt); });
}

void UpdateManager::DoFixedUpdate()
{
    GetPhases().fixed.Dispatch(eng::Time::FixedDeltaTime(), "[FixedUpdate] ",
                               [](IFixedUpdatable& e, float dt) { e.OnSystemFixedUpdate(dt); });
}

void UpdateManager::DoLateUpdate()
{
    GetPhases().late.Dispatch(eng::Time::DeltaTime(), "[LateUpdate] ",
                              [](ILateUpdatable& e, float dt) { e.OnSystemLateUpdate(dt); });
}

bool UpdateManager::IsLive(IUpdatable& element)
{
    return GetPhases().frame.IsLive(element);
}
bool UpdateManager::IsPendingStart(IUpdatable& element)
{
    return GetPhases().frame.IsPendingStart(element);
}
bool UpdateManager::IsPendingStop(IUpdatable& element)
{
    return GetPhases().frame.IsPendingStop(element);
}
std::size_t UpdateManager::UpdatableCount()
{
    return GetPhases().frame.LiveCount();
}

void UpdateManager::Reserve(std::size_t capacity)
{
    Phases& phases = GetPhases();
    phases.frame.Reserve(capacity);
    phases.fixed.Reserve(capacity);
    phases.late.Reserve(capacity);
}

void UpdateManager::Reset()
{
    for (eng::Subscription& hook : PhaseHooks()) {
        hook.Dispose();
    }
    Phases& phases = GetPhases();
    phases.frame.Clear();
    phases.fixed.Clear();
    phases.late.Clear();
}

void StartUpdate(IUpdatable& element)
{
    GetPhases().frame.Start(element);
}
void StopUpdate(IUpdatable& element)
{
    GetPhases().frame.Stop(element);
}
void StartFixedUpdate(IFixedUpdatable& element)
{
    GetPhases().fixed.Start(element);
}
void StopFixedUpdate(IFixedUpdatable& element)
{
    GetPhases().fixed.Stop(element);
}
void StartLateUpdate(ILateUpdatable& element)
{
    GetPhases().late.Start(element);
}
void StopLateUpdate(ILateUpdatable& element)
{
    GetPhases().late.Stop(element);
}

} // namespace sightrun
