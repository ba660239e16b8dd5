#pragma once
// The library's application object: its InitInstance starts the socket layer or refuses the
// load. It has no state of its own; ExitInstance is CWinApp's.
#include <platform/WinApp.h>

class CTevranoLoginApp : public CWinApp {
public:
    CTevranoLoginApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
