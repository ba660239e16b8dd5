#pragma once
// CWinApp: the application object of a regular library, and MFC's message maps in their
// smallest form. A library built on the platform defines exactly one global object of a class
// derived from CWinApp; the regular-library start-up (platform/ModuleStartup.h) calls its
// InitInstance when the library is attached and its ExitInstance when it is detached.
#include <platform/WinTypes.h>

// One entry of a message map. Nothing is dispatched through these on this platform; the
// entries exist so that a class's map can be walked and compared, and the table ends with an
// all-zero entry as in MFC.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage = 0;
    UINT nCode = 0;
    UINT nID = 0;
    UINT nLastID = 0;
    UINT nSig = 0;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)() = nullptr;  // null for the root of the chain
    const AFX_MSGMAP_ENTRY* lpEntries = nullptr;
};

// In the class body: declares the class's own map and the virtual that returns it.
#define DECLARE_MESSAGE_MAP()                         \
public:                                               \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

// In one source file: BEGIN_MESSAGE_MAP(theClass, baseClass) entries... END_MESSAGE_MAP().
// Both the entries and the map are constant-initialised, so a map is valid during static
// initialisation of the library.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY s_entries[] = {
#define END_MESSAGE_MAP()                                                              \
    AFX_MSGMAP_ENTRY {}                                                                \
    }                                                                                  \
    ;                                                                                  \
    static const AFX_MSGMAP s_map = {&TheBaseClass::GetThisMessageMap, &s_entries[0]}; \
    return &s_map;                                                                     \
    }

class CWinApp {
public:
    // Registers this object as the library's application object (AfxGetApp). A null name
    // leaves the application name unset.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Called once while the library is attached, on the loading thread. TRUE lets the load go
    // on; FALSE refuses it. The base does nothing and returns TRUE.
    virtual BOOL InitInstance();
    // Called when the library is detached, or right after a refused InitInstance. The base
    // does nothing and returns 0.
    virtual int ExitInstance();

    // The root of the message-map chain: no base and no entries.
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    LPCWSTR m_pszAppName = nullptr;
};

// The library's application object, or null before it is constructed and after it is destroyed.
CWinApp* AfxGetApp();
