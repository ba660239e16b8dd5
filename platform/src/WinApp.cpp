#include <platform/WinApp.h>

namespace {
// Constant-initialised, so it is valid before any dynamic initialiser of the library runs.
CWinApp* s_pCurrentApp = nullptr;
}  // namespace

CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pszAppName(lpszAppName) { s_pCurrentApp = this; }

CWinApp::~CWinApp() {
    if (s_pCurrentApp == this) s_pCurrentApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

const AFX_MSGMAP* CWinApp::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY s_entries[] = {AFX_MSGMAP_ENTRY{}};
    static const AFX_MSGMAP s_map = {nullptr, &s_entries[0]};
    return &s_map;
}

const AFX_MSGMAP* CWinApp::GetMessageMap() const { return GetThisMessageMap(); }

CWinApp* AfxGetApp() { return s_pCurrentApp; }
