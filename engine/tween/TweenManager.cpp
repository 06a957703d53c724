#include "engine/tween/TweenManager.h"

#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenPool.h"

#include <vector>

namespace eng {
namespace {

struct ManagerState {
    Subscription phase;
    bool subscribed = false; ///< a world's phase was subscribed to (it may be gone since)
    bool stepping = false;   ///< inside Step: pools are only shortened by their own step
};

ManagerState& ManagerStateInstance()
{
    static ManagerState state;
    return state;
}

/// Forgets every tween of every pool; they are freed after the pools are consistent again.
void DropAll()
{
    std::vector<std::shared_ptr<detail::TweenCore>> dropped;
    for (const auto& pool : detail::TweenPools()) {
        pool->TakeAll(dropped);
    }
    dropped.clear();
}

} // namespace

namespace detail {

std::vector<std::unique_ptr<TweenPoolBase>>& TweenPools()
{
    static std::vector<std::unique_ptr<TweenPoolBase>> pools;
    return pools;
}

void PrepareToRegister()
{
    ManagerState& state = ManagerStateInstance();
    if (state.phase.IsActive()) {
        return;
    }
    if (state.subscribed && !state.stepping) {
        // The world these tweens ran in is gone, and with it everything they wrote into.
        DropAll();
        state.subscribed = false;
    }
    World* world = World::Current();
    if (world == nullptr) {
        return;
    }
    state.phase = world->Phase(FramePhase::Tweens).Subscribe([] {
        TweenManager::Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    state.subscribed = true;
}

} // namespace detail

void TweenManager::Step(float scaledSeconds, float unscaledSeconds)
{
    ManagerState& state = ManagerStateInstance();
    auto& pools = detail::TweenPools();
    state.stepping = true;
    // By index: a callback may create the first tween of a new kind, adding a pool.
    const std::size_t count = pools.size();
    for (std::size_t i = 0; i < count; ++i) {
        pools[i]->Step(scaledSeconds, unscaledSeconds);
    }
    state.stepping = false;
}

std::size_t TweenManager::Count()
{
    std::size_t count = 0;
    for (const auto& pool : detail::TweenPools()) {
        count += pool->LiveCount();
    }
    return count;
}

void TweenManager::KillAll(bool complete)
{
    // A snapshot: completions may create or kill tweens.
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    for (const auto& pool : detail::TweenPools()) {
        pool->Collect(tweens);
    }
    for (const auto& tween : tweens) {
        if (tween->Parent() == nullptr) {
            tween->Kill(complete);
        }
    }
    if (!ManagerStateInstance().stepping) {
        for (const auto& pool : detail::TweenPools()) {
            pool->Compact();
        }
    }
}

void TweenManager::Reset()
{
    ManagerState& state = ManagerStateInstance();
    state.phase.Dispose();
    state.subscribed = false;
    if (state.stepping) {
        // Called from a tween callback: the running step drops them once it is done.
        std::vector<std::shared_ptr<detail::TweenCore>> tweens;
        for (const auto& pool : detail::TweenPools()) {
            pool->Collect(tweens);
        }
        for (const auto& tween : tweens) {
            tween->Kill(false);
        }
        return;
    }
    DropAll();
}

} // namespace eng
