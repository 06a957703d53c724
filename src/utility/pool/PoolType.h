#pragma once
// Which pooler a pre-warm entry fills.

namespace sightrun {

enum class PoolType { None = 0, GenericPooler = 1, AutoPooler = 2 };

} // namespace sightrun
