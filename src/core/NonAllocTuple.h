#pragma once

namespace sightrun {

/// The two values of a two-value signal, passed by value so that firing allocates nothing.
template <typename T1, typename T2>
struct NonAllocTuple {
    T1 X1;
    T2 X2;
};

} // namespace sightrun
