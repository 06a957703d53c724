/*
 * Ticks the entries in vector order; none may be null.
 */
#include "VirtualLoop.h"

namespace sightrun::bench {

void TickAll(const std::vector<Ticked*>& ticked, float deltaTime)
{
    for (Ticked* t : ticked) {
        t->Tick(deltaTime);
    }
}

} // namespace sightrun::bench
