/*
 * Probes the socket layer after the base class has initialised; a failure is shown in a message
 * box before FALSE is returned.
 */
#include "TevranoLoginApp.h"

#include "ModuleStrings.h"

#include <platform/AfxSocket.h>
#include <platform/MessageBox.h>

BEGIN_MESSAGE_MAP(CTevranoLoginApp, CWinApp)
END_MESSAGE_MAP()

CTevranoLoginApp::CTevranoLoginApp() : CWinApp(nullptr) {}

BOOL CTevranoLoginApp::InitInstance() {
    CWinApp::InitInstance();
    if (!AfxSocketInit(nullptr)) {
        AfxMessageBox(IDS_SOCKETS_INIT_FAILED, MB_OK, static_cast<UINT>(-1));
        return FALSE;
    }
    return TRUE;
}
