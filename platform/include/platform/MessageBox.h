#pragma once
// AfxMessageBox and the string table it reads prompts from. On this platform a message box is
// a notice: its text goes to the process's standard error as one UTF-8 line, and to the
// notice hooks (below). It needs no answer, so it returns IDOK at once.
#include <platform/CString.h>
#include <platform/WinTypes.h>

constexpr UINT MB_OK = 0x00000000u;
constexpr UINT MB_OKCANCEL = 0x00000001u;
constexpr UINT MB_ICONERROR = 0x00000010u;
constexpr UINT MB_ICONWARNING = 0x00000030u;
constexpr int IDOK = 1;

// One string resource of a library: a prompt id and its text.
struct AFX_STRING_RESOURCE {
    UINT nID;
    const WCHAR* pszText;
};

// The string table of the calling library (its start-up registers it before InitInstance).
// The table is not copied and must outlive its use.
void AfxSetResourceStrings(const AFX_STRING_RESOURCE* table, int count);
// TRUE and the text of string `nID`; FALSE and "" when the table has no such string.
BOOL AfxLoadString(UINT nID, CString& text);

// Shows `text`. Returns IDOK.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// Shows string resource `nIDPrompt`. Returns IDOK, or 0 (and shows nothing) when the string
// table has no such string.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// A notice hook sees every notice of the module that set it: the text and the MB_ style.
// While LoadLibraryW (platform/Loader.h) is loading a library, the notices that library shows
// reach the loading module's hook too: that is how a client sees why a load was refused.
using AFX_MESSAGEBOX_HOOK = void (*)(const WCHAR* text, UINT type);
// Sets this module's hook (null removes it); returns the previous one.
AFX_MESSAGEBOX_HOOK AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK hook);
AFX_MESSAGEBOX_HOOK AfxGetMessageBoxHook();
