#pragma once
// One pre-warm entry: a template, how many idle elements to keep ready, and which pooler.

#include "utility/pool/PoolType.h"

#include <cstdint>
#include <memory>

namespace eng {
class Template;
}

namespace sightrun {

struct PoolData {
    std::shared_ptr<eng::Template> Prefab;
    std::int32_t NumberOfObjects = 0;
    ::sightrun::PoolType PoolType = ::sightrun::PoolType::None;
};

} // namespace sightrun
