/*
 * Writes each message box as text to standard error and passes it to hooks, with no window and no
 * wait for an answer. A prompt given by id is looked up in the registered string table and then
 * takes the same path as literal text. The table and the hook are plain statics read without a
 * lock.
 */
#include <platform/MessageBox.h>

#include <platform/FileWrite.h>
#include <platform/Loader.h>

#include <unistd.h>
#include <string>

namespace {
// Constant-initialised: valid while the library's start-up runs.
const AFX_STRING_RESOURCE* s_pStrings = nullptr;
int s_nStrings = 0;
AFX_MESSAGEBOX_HOOK s_pfnHook = nullptr;

void WriteToStandardError(const std::string& line) { WriteAllBytes(STDERR_FILENO, line.data(), line.size()); }
}  // namespace

void AfxSetResourceStrings(const AFX_STRING_RESOURCE* table, int count) {
    s_pStrings = table;
    s_nStrings = table ? count : 0;
}

BOOL AfxLoadString(UINT nID, CString& text) {
    for (int i = 0; i < s_nStrings; ++i) {
        if (s_pStrings[i].nID == nID) {
            text = s_pStrings[i].pszText;
            return TRUE;
        }
    }
    // An unknown id clears the caller's text, so no earlier string is left in it.
    text.Empty();
    return FALSE;
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT /*nIDHelp*/) {
    const CString text(lpszText);
    WriteToStandardError(text.ToUtf8() + "\n");
    if (s_pfnHook) s_pfnHook(text.GetString(), nType);
    const AFX_LIBRARY_LOAD* load = AfxFindActiveLibraryLoad();
    // While a library loads, the hook saved in the load record is called too, unless it is the
    // same function, which would then see one message twice.
    if (load && load->pfnMessageBoxHook && load->pfnMessageBoxHook != s_pfnHook) {
        load->pfnMessageBoxHook(text.GetString(), nType);
    }
    return IDOK;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text;
    // An id with no string returns 0 and reports nothing.
    if (!AfxLoadString(nIDPrompt, text)) return 0;
    return AfxMessageBox(text.GetString(), nType, nIDHelp);
}

AFX_MESSAGEBOX_HOOK AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK hook) {
    const AFX_MESSAGEBOX_HOOK previous = s_pfnHook;
    s_pfnHook = hook;
    return previous;
}

AFX_MESSAGEBOX_HOOK AfxGetMessageBoxHook() { return s_pfnHook; }
