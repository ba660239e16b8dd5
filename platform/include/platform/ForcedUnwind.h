#pragma once
// Forced unwinding (a thread being cancelled or exiting) passes through handlers as
// abi::__forced_unwind: a handler that catches everything must rethrow it. It is no C++ object,
// so the runtime binds the handler's reference to nothing; functions holding such a handler are
// marked, so that UndefinedBehaviorSanitizer (whose null check would stop the unwinding there)
// leaves them out; they are small and do nothing else the sanitizer could catch.
#include <cxxabi.h>

#if defined(__clang__)
#define TEVRANO_CATCHES_FORCED_UNWIND __attribute__((no_sanitize("undefined")))
#elif defined(__GNUC__)
#define TEVRANO_CATCHES_FORCED_UNWIND __attribute__((no_sanitize_undefined))
#else
#define TEVRANO_CATCHES_FORCED_UNWIND
#endif
