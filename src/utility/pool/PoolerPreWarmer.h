#pragma once
// The scene component that keeps pre-warm entries: at creation it registers itself with
// `PoolingExt` and indexes its authored entries by template (the first entry of a template
// wins); `AddPrewarmEntry` fills the named pooler at once and records the entry. Indexing
// creates no objects.

#include "engine/math/Math.h"
#include "utility/Singleton.h"
#include "utility/pool/PoolData.h"

#include <unordered_map>
#include <vector>

namespace eng {
class AutoRegister;
class Template;
} // namespace eng

namespace sightrun {

class PoolerPreWarmer : public Singleton<PoolerPreWarmer> {
public:
    /// Where pre-warmed objects are parked.
    eng::Vec3 InitializeAtPos{2000.0f, 2000.0f, 2000.0f};

    /// Pre-warms the entry's pooler, then records the entry (replacing one of the same template).
    void AddPrewarmEntry(const PoolData& entry);
    /// Brings the entry's pooler to the entry's count of idle elements; type `None` does nothing.
    void Prewarm(const PoolData& entry);

    /// The authored entries, in order.
    const std::vector<PoolData>& CookObjects() const { return _cookObjects; }
    /// The entry recorded for `prefab`, or null.
    const PoolData* Lookup(const eng::Template& prefab) const;

protected:
    void Awake() override;

private:
    static const eng::AutoRegister Registration;

    std::vector<PoolData> _cookObjects;
    std::unordered_map<const eng::Template*, PoolData> _lookup;
};

} // namespace sightrun
