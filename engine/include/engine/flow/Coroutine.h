#pragma once
// The coroutine library types the routines are made of: from <coroutine> where the standard
// library has it, else from the <experimental/coroutine> of older libc++ (the browser build's).
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace Engine::Coro
#endif
