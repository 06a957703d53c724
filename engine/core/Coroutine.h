#pragma once
// The coroutine library as `eng::coro`: the standard <coroutine> where the standard library has
// it. The browser build's libc++ 13 has only <experimental/coroutine>, whose names clang 14 also
// accepts for C++20 coroutines.

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace eng::coro
#endif
