// The library's start-up: its one application object, then the attach that runs its
// InitInstance. The priorities put the attach right after the object's construction; see
// platform/ModuleStartup.h.
#include "ModuleStrings.h"
#include "TevranoLoginApp.h"

#include <platform/ModuleStartup.h>

namespace {
[[gnu::init_priority(AFX_APP_INIT_PRIORITY)]] CTevranoLoginApp theApp;

[[gnu::constructor(AFX_ATTACH_PRIORITY)]] void AttachTevranoLogin() {
    AfxDllProcessAttach(kModuleStrings, kModuleStringCount);
}
}  // namespace
