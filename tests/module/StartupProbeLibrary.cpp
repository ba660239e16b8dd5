// A small library built on the platform's regular-library start-up, which says on standard
// error when each part of its life runs: the application object, InitInstance (and on which
// thread), a later static object, ExitInstance, and the destructors. It refuses its load when
// the socket layer is unavailable.
#include <platform/AfxSocket.h>
#include <platform/ModuleStartup.h>
#include <platform/WinApp.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace {
void Say(const std::string& what) {
    const std::string line = "probe: " + what + "\n";
    if (::write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

class CProbeApp : public CWinApp {
public:
    CProbeApp() { Say("CProbeApp"); }
    ~CProbeApp() override { Say("~CProbeApp"); }
    BOOL InitInstance() override {
        Say("InitInstance thread=" + std::to_string(::syscall(SYS_gettid)));
        return AfxSocketInit(nullptr);
    }
    int ExitInstance() override {
        Say("ExitInstance");
        return 0;
    }
};

struct LaterStatic {
    LaterStatic() { Say("later static"); }
    ~LaterStatic() { Say("~later static"); }
};

LaterStatic s_laterStatic;
[[gnu::init_priority(AFX_APP_INIT_PRIORITY)]] CProbeApp theApp;

[[gnu::constructor(AFX_ATTACH_PRIORITY)]] void AttachProbe() { AfxDllProcessAttach(nullptr, 0); }
}  // namespace
