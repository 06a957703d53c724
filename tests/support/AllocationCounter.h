#pragma once
// Counts heap allocations made by the calling code while a scope is open, to prove the paths
// that must not allocate. The replacement operator new lives in AllocationCounter.cpp, which a
// test binary compiles in directly.

#include <cstddef>

namespace sightrun::test {

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    /// Allocations made since the scope opened.
    std::size_t Count() const;

private:
    std::size_t _start;
};

} // namespace sightrun::test
