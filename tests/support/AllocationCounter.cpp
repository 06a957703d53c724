/*
 * Replaces the global operator new and delete so that tests can count allocations. Both plain and
 * aligned forms pass through a helper that raises a shared counter while at least one
 * AllocationScope is open. A scope remembers the counter at its start and reports the difference,
 * which is a number of calls, not bytes.
 */
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Tests run on one thread; a plain counter is enough and costs nothing to read.
std::size_t g_allocations = 0;
// A depth rather than a flag, so closing an inner scope leaves the outer one counting.
int g_openScopes = 0;

void* Allocate(std::size_t size)
{
    if (g_openScopes > 0) {
        ++g_allocations;
    }
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (g_openScopes > 0) {
        ++g_allocations;
    }
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc is given a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 *
    // 16 = 32.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
    // free releases memory from both malloc and aligned_alloc, so all the delete forms can share
    // it.
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

namespace sightrun::test {

AllocationScope::AllocationScope() : _start(g_allocations)
{
    ++g_openScopes;
}
AllocationScope::~AllocationScope()
{
    --g_openScopes;
}
std::size_t AllocationScope::Count() const
{
    return g_allocations - _start;
}

} // namespace sightrun::test
