#pragma once

// The one place that names the coroutine library: g++ ships <coroutine>, clang 14 with its
// libc++ (the browser build) only <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform {
template <class Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
using SuspendNever = std::suspend_never;
}  // namespace Platform
#else
#include <experimental/coroutine>
namespace Platform {
template <class Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
using SuspendNever = std::experimental::suspend_never;
}  // namespace Platform
#endif
