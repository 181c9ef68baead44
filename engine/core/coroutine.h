#pragma once
// The coroutine machinery the routines are built on. Some standard libraries (the one the browser build
// compiles against among them) still carry it only under its pre-standard name; include this header,
// never <coroutine> itself, and name the types through eng::coro.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif
