/*
 * Routes pool calls to whichever pooler and pre-warmer are registered in three static references.
 * Returns and removals choose the pooler by the element's own flag, while pre-warming names it by
 * the function called. An added entry makes a round trip: it goes to the pre-warmer, whose
 * `Prewarm` comes back to `SustainPool` or `SustainAutoPool` here, and from there to the pooler.
 */
#include "utility/pool/PoolingExt.h"

#include "utility/pool/IGenericPoolElement.h"
#include "utility/pool/PoolerPreWarmer.h"

namespace sightrun {
namespace {

template <typename P>
P* LivePooler(P* pooler)
{
    // A pooler marked for destruction can still be reached through its reference, so the null test
    // alone would go on handing out and taking back elements during teardown.
    return pooler != nullptr && !pooler->IsDestroying() ? pooler : nullptr;
}

} // namespace

::sightrun::GenericPooler* PoolingExt::LiveGeneric()
{
    return LivePooler(_genericPooler.Get());
}

::sightrun::AutoPooler* PoolingExt::LiveAuto()
{
    return LivePooler(_autoPooler.Get());
}

// The flag is read at the time of the call, so it must still name the pooler that the element came
// from.
void PoolingExt::ReturnToPool(IGenericPoolElement& element)
{
    ::sightrun::GenericPooler* pooler = element.UsesAutoPool() ? LiveAuto() : LiveGeneric();
    if (pooler != nullptr) {
        pooler->ReturnToPool(element);
    }
}

void PoolingExt::RemoveFromPool(IGenericPoolElement& element)
{
    // A pooler being torn down still exists until the end of its frame; forgetting the element
    // there is harmless, and once it is freed the reference reads null.
    ::sightrun::GenericPooler* pooler =
        element.UsesAutoPool() ? static_cast<::sightrun::GenericPooler*>(_autoPooler.Get()) : _genericPooler.Get();
    if (pooler != nullptr) {
        pooler->RemoveFromPool(element);
    }
}

void PoolingExt::SustainPool(const std::shared_ptr<eng::Template>& prefab, int objCount, const eng::Vec3& preWarmPos)
{
    if (auto* pooler = LiveGeneric()) {
        pooler->SustainPool(prefab, objCount, preWarmPos, false);
    }
}

void PoolingExt::SustainAutoPool(const std::shared_ptr<eng::Template>& prefab, int objCount,
                                 const eng::Vec3& preWarmPos)
{
    if (auto* pooler = LiveAuto()) {
        pooler->SustainPool(prefab, objCount, preWarmPos, true);
    }
}

void PoolingExt::AddEntryGeneric(const std::shared_ptr<eng::Template>& prefab, int objCount)
{
    if (PoolerPreWarmer* preWarmer = _poolPreWarmer.Get()) {
        preWarmer->AddPrewarmEntry(PoolData{prefab, objCount, PoolType::GenericPooler});
    }
}

void PoolingExt::AddEntryAuto(const std::shared_ptr<eng::Template>& prefab, int objCount)
{
    // Only the pre-warmer is needed for the entry to be recorded: with no live auto pooler, an
    // entry of 10 creates nothing but is still found by `Lookup`.
    if (PoolerPreWarmer* preWarmer = _poolPreWarmer.Get()) {
        preWarmer->AddPrewarmEntry(PoolData{prefab, objCount, PoolType::AutoPooler});
    }
}

PoolerPreWarmer* PoolingExt::PoolPreWarmer()
{
    return _poolPreWarmer.Get();
}

void PoolingExt::UseForExtensions(PoolerPreWarmer& preWarmer)
{
    // A later registration replaces the earlier one.
    _poolPreWarmer = &preWarmer;
}

void PoolingExt::Reset()
{
    // Only the references are dropped; the components live on, but calls no longer reach them
    // until one registers again.
    _autoPooler.Reset();
    _genericPooler.Reset();
    _poolPreWarmer.Reset();
}

} // namespace sightrun
