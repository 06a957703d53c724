#include "utility/pool/AutoPooler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"
#include "utility/pool/PoolingExt.h"

#include <exception>

namespace sightrun {

const eng::AutoRegister AutoPooler::Registration([] {
    eng::Register<AutoPooler>("AutoPooler")
        .Base<GenericPooler>()
        .Field("MoveBackToPoolEachX", &AutoPooler::MoveBackToPoolEachX);
});

void AutoPooler::AfterAwake()
{
    PoolingExt::UseForExtensions(*this);
}

void AutoPooler::OnInstantiateNewPostProcess(IGenericPoolElement& element)
{
    element.SetUsesAutoPool(true);
}

void AutoPooler::Start()
{
    eng::StartRoutine(*this, Reclaim());
}

eng::Routine AutoPooler::Reclaim()
{
    // The engine ends this routine when the pooler is disabled or destroyed; the check below
    // keeps that promise even for a step that comes while it is being switched off.
    while (true) {
        co_await eng::NextFixedStep{};
        if (IsDestroying() || !IsActiveAndEnabled()) {
            co_return;
        }
        _timer += eng::Time::FixedDeltaTime();
        if (_timer >= MoveBackToPoolEachX) {
            CheckAndReturn();
            _timer = 0.0f;
        }
    }
}

void AutoPooler::CheckAndReturn()
{
    // Decommission is the element's own code, run from this pooler's sequence. One that throws is
    // treated as the update dispatcher treats a throwing callback: logged and dropped. Letting it
    // escape would end the reclaim sequence, and with it reclaiming for every pool, for the rest
    // of the run; the next sweep runs as usual instead.
    try {
        _cache.clear();
        for (const auto& [prefab, pool] : PoolerLibrary) {
            for (std::size_t i = 0; i < pool->InUseElements.Size(); ++i) {
                IGenericPoolElement& element = pool->InUseElements.At(i);
                if (element.IsAvailable()) {
                    _cache.push_back(&element);
                }
            }
        }
        for (IGenericPoolElement* element : _cache) {
            element->Decommission();
        }
    } catch (const std::exception& failure) {
        eng::Log::Error("{} Internal object error thrown: {}", SceneExt::ComponentName(*this), failure.what());
    }
    _cache.clear();
}

} // namespace sightrun
