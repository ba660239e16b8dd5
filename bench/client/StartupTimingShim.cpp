// Preloaded into the sample client by scripts/client/startup-timing.sh, so the client is timed
// as it is, from outside: the login screen's Create (the library's own entry point, called
// through the client's PLT) and the end of the first frame rendered after it, both on the
// realtime clock the script read just before it started the process. Writes one line,
//   startup create-start create-end first-frame-end
// (seconds since the epoch) to stderr once that frame is done, and ends the process there.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

double Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double g_createStart = 0.0;
double g_createEnd = 0.0;

}  // namespace

class CGuiLogin;
namespace Ogre {
class Root;
}

// CGuiLogin::Create(void*), the module's versioned export.
extern "C" int _ZN9CGuiLogin6CreateEPv(CGuiLogin* self, void* root) {
    using Create = int (*)(CGuiLogin*, void*);
    static const auto real =
        reinterpret_cast<Create>(::dlvsym(RTLD_NEXT, "_ZN9CGuiLogin6CreateEPv", "TEVRANO_LOGIN_1.0"));
    if (!real) ::_exit(90);
    g_createStart = Now();
    const int result = real(self, root);
    g_createEnd = Now();
    return result;
}

// Ogre::Root::renderOneFrame(): the client renders and swaps a frame in it.
extern "C" bool _ZN4Ogre4Root14renderOneFrameEv(Ogre::Root* self) {
    using Render = bool (*)(Ogre::Root*);
    static const auto real = reinterpret_cast<Render>(::dlsym(RTLD_NEXT, "_ZN4Ogre4Root14renderOneFrameEv"));
    if (!real) ::_exit(91);
    const bool result = real(self);
    if (g_createEnd > 0.0) {
        std::fprintf(stderr, "startup %.6f %.6f %.6f\n", g_createStart, g_createEnd, Now());
        std::fflush(stderr);
        ::_exit(0);
    }
    return result;
}
