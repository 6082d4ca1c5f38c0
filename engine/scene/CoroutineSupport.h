#pragma once
// The library half of C++20 coroutines. The browser build's C++ library (libc++ 13) still ships it
// only as <experimental/coroutine>; its names are brought into std there, so routines read the
// same on every platform.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
