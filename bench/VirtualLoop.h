#pragma once
// The peer of the dispatch benchmark: a plain loop of virtual calls. It is compiled on its own so
// that, like any engine's update loop, it cannot see the concrete types it calls (the compiler
// would otherwise turn the virtual calls into inlined direct ones).

#include <vector>

namespace sightrun::bench {

struct Ticked {
    virtual ~Ticked() = default;
    virtual void Tick(float deltaTime) = 0;
};

void TickAll(const std::vector<Ticked*>& ticked, float deltaTime);

} // namespace sightrun::bench
