#include <platform/ModuleStartup.h>

#include <platform/Loader.h>
#include <platform/WinApp.h>

#include <unistd.h>
#include <cstdlib>

namespace {
void DetachApplication() {
    if (CWinApp* const app = AfxGetApp()) app->ExitInstance();
}
}  // namespace

BOOL AfxDllProcessAttach(const AFX_STRING_RESOURCE* strings, int stringCount) {
    AfxSetResourceStrings(strings, stringCount);
    CWinApp* const app = AfxGetApp();
    if (!app) return TRUE;
    if (app->InitInstance()) {
        // Registered after the application object was constructed, so it runs before that
        // object's destructor, at unload or at exit.
        std::atexit(&DetachApplication);
        return TRUE;
    }
    app->ExitInstance();
    if (AFX_LIBRARY_LOAD* const load = AfxFindActiveLibraryLoad()) {
        load->bAttachRefused = TRUE;
        return FALSE;
    }
    // Linked directly: nothing of the process may run on top of a refused library.
    ::_exit(AFX_ATTACH_REFUSED_EXIT_CODE);
}
