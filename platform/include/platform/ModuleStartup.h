#pragma once
// The regular-library start-up: what a shared library built on the platform runs when it is
// attached to a process and when it is detached, in place of the Windows entry point.
//
// Order inside the library: the application object (the one global CWinApp) is constructed
// with init_priority AFX_APP_INIT_PRIORITY; the library's attach runs as a constructor
// function with priority AFX_ATTACH_PRIORITY, right after it; the library's unprioritised
// static objects follow. Everything the attach touches (the application pointer, the string
// table, the notice hook) is constant-initialised. Unloading runs in reverse: the later static
// objects are destroyed, then the detach runs ExitInstance, then the application object goes.
//
//   CMyApp theApp [[gnu::init_priority(AFX_APP_INIT_PRIORITY)]];
//   [[gnu::constructor(AFX_ATTACH_PRIORITY)]] static void Attach() {
//       AfxDllProcessAttach(kStrings, kStringCount);
//   }
#include <platform/MessageBox.h>
#include <platform/WinTypes.h>

#define AFX_APP_INIT_PRIORITY 1000
#define AFX_ATTACH_PRIORITY 1001

// How a process that links a refusing library directly ends: the status the dynamic linker
// itself gives when a library cannot be loaded.
constexpr int AFX_ATTACH_REFUSED_EXIT_CODE = 127;

// Registers the library's string table, then calls InitInstance of the application object
// (none: nothing to run). When InitInstance returns FALSE, ExitInstance runs at once and the
// load is refused: under LoadLibraryW the refusal is marked in its load record and the loader
// unloads the library; in a process that links the library directly, the process ends with
// AFX_ATTACH_REFUSED_EXIT_CODE before main. When it returns TRUE, the detach (ExitInstance)
// is registered to run when the library is unloaded or the process exits, before the
// application object is destroyed. Returns the result of InitInstance.
BOOL AfxDllProcessAttach(const AFX_STRING_RESOURCE* strings, int stringCount);
