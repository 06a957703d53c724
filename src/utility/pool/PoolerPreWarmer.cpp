/*
 * Indexes pre-warm entries by template and passes their counts on to the poolers. `Awake` only
 * registers the component and builds the index from the authored list; objects are asked for
 * through `Prewarm`, which `AddPrewarmEntry` runs before it records the entry. The index and the
 * authored list hold separate copies, so a replacement has to be written to both.
 */
#include "utility/pool/PoolerPreWarmer.h"

#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"
#include "utility/pool/PoolingExt.h"

#include <algorithm>

namespace sightrun {

const eng::AutoRegister PoolerPreWarmer::Registration([] {
    eng::RegisterEnum<PoolType>(
        "PoolType",
        {{"None", PoolType::None}, {"GenericPooler", PoolType::GenericPooler}, {"AutoPooler", PoolType::AutoPooler}});
    eng::Register<PoolData>("PoolData")
        .Field("Prefab", &PoolData::Prefab)
        .Field("NumberOfObjects", &PoolData::NumberOfObjects)
        .Field("PoolType", &PoolData::PoolType);
    eng::Register<PoolerPreWarmer>("PoolerPreWarmer")
        .Field("InitializeAtPos", &PoolerPreWarmer::InitializeAtPos)
        .Field("_cookObjects", &PoolerPreWarmer::_cookObjects);
});

void PoolerPreWarmer::Awake()
{
    PoolingExt::UseForExtensions(*this);
    for (const PoolData& entry : _cookObjects) {
        if (!entry.Prefab) {
            continue;
        }
        // The test keeps the first entry: with counts 5 and then 10 for one template, `Lookup`
        // gives 5 and the second is only logged.
        if (_lookup.contains(entry.Prefab.get())) {
            // A fixed text, led by the class prefix without the object's name.
            eng::Log::Warning("{}Duplicate of prefab {}. Only first one will be used",
                              SceneExt::TypeLogName<PoolerPreWarmer>(), entry.Prefab->RootName());
            continue;
        }
        // The key is a bare address; the copied entry beside it holds the template too, so the
        // address stays valid as long as the entry does.
        _lookup.emplace(entry.Prefab.get(), entry);
    }
}

const PoolData* PoolerPreWarmer::Lookup(const eng::Template& prefab) const
{
    const auto found = _lookup.find(&prefab);
    return found != _lookup.end() ? &found->second : nullptr;
}

void PoolerPreWarmer::Prewarm(const PoolData& entry)
{
    switch (entry.PoolType) {
    case PoolType::AutoPooler: PoolingExt::SustainAutoPool(entry.Prefab, entry.NumberOfObjects, InitializeAtPos); break;
    case PoolType::GenericPooler: PoolingExt::SustainPool(entry.Prefab, entry.NumberOfObjects, InitializeAtPos); break;
    case PoolType::None: break;
    }
}

void PoolerPreWarmer::AddPrewarmEntry(const PoolData& entry)
{
    Prewarm(entry);
    if (!entry.Prefab) {
        return;
    }
    const auto known = _lookup.find(entry.Prefab.get());
    if (known == _lookup.end()) {
        _lookup.emplace(entry.Prefab.get(), entry);
        return;
    }
    // Here the latest entry wins, unlike in `Awake`, where the first does.
    known->second = entry;
    // The first match is the authored entry that `Awake` indexed. A template that was never
    // authored is recorded in the index alone, and `CookObjects` does not show it.
    const auto authored = std::find_if(_cookObjects.begin(), _cookObjects.end(),
                                       [&](const PoolData& cooked) { return cooked.Prefab == entry.Prefab; });
    if (authored != _cookObjects.end()) {
        *authored = entry;
    }
}

} // namespace sightrun
