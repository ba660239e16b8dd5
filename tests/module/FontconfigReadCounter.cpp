// Preloaded into a child process (LD_PRELOAD): counts how often the process opens a file named
// fonts.conf, fontconfig's main configuration file, which each reading of fontconfig's
// configuration opens once, and says so on standard error when the process exits.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Atomic, because files may be opened from several threads. It is initialized at compile time, so
// opens made before this library's own initializers run are counted too.
std::atomic<int> g_reads{0};

// Compares only the last path component: "/etc/fonts/fonts.conf" counts,
// "/etc/fonts/fonts.conf.bak" does not. The wrappers call this before the real open, so an attempt
// that fails counts as well.
void Note(const char* path) {
    if (!path) return;
    const char* slash = std::strrchr(path, '/');
    if (std::strcmp(slash ? slash + 1 : path, "fonts.conf") == 0) ++g_reads;
}

// Takes a list the wrapper has started and will end itself. An open with O_RDONLY yields 0; one
// with O_WRONLY | O_CREAT and 0644 yields 0644.
mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

template <typename Function>
Function Next(const char* name) {
    // RTLD_NEXT looks past this library for the next definition of the name. An ordinary lookup
    // could find the wrapper itself, which would then call itself without end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);
using FortifiedOpenFunction = int (*)(const char*, int);

// Prints the total from its destructor, which runs at a normal exit; a process ended by _exit or a
// signal prints nothing.
struct Report {
    ~Report() {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "fonts.conf reads: %d\n", g_reads.load());
        if (length > 0 && ::write(2, line, static_cast<std::size_t>(length)) < 0) return;
    }
};
Report g_report;

}  // namespace

// Default visibility lets the dynamic linker bind the process's calls to the wrapper. `next` is
// looked up on the first call and kept, and the language guards that step against two threads at
// once. The mode is passed on even when it is 0, since the real function uses it only when it
// creates a file.
#define TEVRANO_COUNTED_OPEN(name)                                                                 \
    extern "C" __attribute__((visibility("default"))) int name(const char* path, int flags, ...) { \
        va_list arguments;                                                                         \
        va_start(arguments, flags);                                                                \
        const mode_t mode = ModeOf(flags, arguments);                                              \
        va_end(arguments);                                                                         \
        Note(path);                                                                                \
        static const OpenFunction next = Next<OpenFunction>(#name);                                \
        return next(path, flags, mode);                                                            \
    }
// The 64-bit name is a symbol of its own, so a program built for large files would bypass a
// wrapper for `open` alone.
TEVRANO_COUNTED_OPEN(open)
TEVRANO_COUNTED_OPEN(open64)

#define TEVRANO_COUNTED_OPENAT(name)                                                                           \
    extern "C" __attribute__((visibility("default"))) int name(int folder, const char* path, int flags, ...) { \
        va_list arguments;                                                                                     \
        va_start(arguments, flags);                                                                            \
        const mode_t mode = ModeOf(flags, arguments);                                                          \
        va_end(arguments);                                                                                     \
        Note(path);                                                                                            \
        static const OpenAtFunction next = Next<OpenAtFunction>(#name);                                        \
        return next(folder, path, flags, mode);                                                                \
    }
TEVRANO_COUNTED_OPENAT(openat)
TEVRANO_COUNTED_OPENAT(openat64)

// The fortified forms a library built with _FORTIFY_SOURCE calls for open(path, flags).
#define TEVRANO_COUNTED_FORTIFIED_OPEN(name)                                                  \
    extern "C" __attribute__((visibility("default"))) int name(const char* path, int flags) { \
        Note(path);                                                                           \
        static const FortifiedOpenFunction next = Next<FortifiedOpenFunction>(#name);         \
        return next(path, flags);                                                             \
    }
TEVRANO_COUNTED_FORTIFIED_OPEN(__open_2)
TEVRANO_COUNTED_FORTIFIED_OPEN(__open64_2)
