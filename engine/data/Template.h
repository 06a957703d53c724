#pragma once
// A reusable object tree read from `templates/**.json`, copied into a scene by
// `World::Instantiate`. A template is shared like any asset: every field naming one path holds
// the same instance, so templates can key dictionaries (object pools). The tree itself is kept as
// checked data; each copy is built fresh from it.

#include "engine/data/Asset.h"

#include <memory>
#include <string>

namespace eng {

namespace detail {
struct ObjectPlan;
}

class Template final : public Asset {
public:
    Template();
    ~Template() override;

    /// The name its copies' root objects get.
    const std::string& RootName() const;

private:
    friend class AssetDatabase;
    friend class TreeBuilder;
    friend class PlanReader;

    std::shared_ptr<const detail::ObjectPlan> _plan;
};

} // namespace eng
