#pragma once
// A LoadLibraryW-style loader over dlopen, and the hand-shake between it and the start-up of
// the libraries it loads (platform/ModuleStartup.h).
//
// A library built on the platform runs its application object's InitInstance while it is
// being loaded. When that refuses the load, the library cannot make dlopen fail; instead it
// marks the refusal in the load record of the LoadLibraryW call that is loading it, and the
// loader unloads it again and returns no handle. A process that links such a library directly
// has no loader around the attach: there a refused attach stops the process at start-up.
#include <platform/Export.h>
#include <platform/MessageBox.h>
#include <platform/WinTypes.h>

#include <string>

using HMODULE = void*;
using FARPROC = void (*)();

// Results of GetLastError() after a loader call.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;     // no such library, or it could not be linked
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;    // no such export
constexpr DWORD ERROR_DLL_INIT_FAILED = 1114;  // the library's start-up refused the load

// Loads the library, runs its start-up and returns its handle; null when it cannot be found
// or its start-up refused the load (see GetLastError). Notices the library shows while it
// loads reach this module's notice hook (AfxSetMessageBoxHook) as well as standard error.
// Loading a library that is already loaded returns the same handle and counts one more use.
// Loads and frees through this loader are serialised (a recursive lock, so a start-up may load
// another library on its own thread): a load that another thread's refused start-up is
// undoing waits for it and then gets its own answer, never that library's handle. A library
// whose start-up refused and that could not be unloaded stays refused for later loads. As
// with the system's loader lock, a start-up must not wait for another thread that loads.
HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
// Drops one use; the last one unloads the library (its detach runs ExitInstance).
BOOL FreeLibrary(HMODULE hModule);
// The address of an exported extern "C" name, or null.
FARPROC GetProcAddress(HMODULE hModule, const char* lpProcName);
// The result of this thread's last loader call; dlerror's text for the last failure is in
// AfxGetLoaderErrorText.
DWORD GetLastError();
std::string AfxGetLoaderErrorText();

// The file the loader opens for a library name. Backslashes become slashes and the folder is
// kept; a name ending in ".dll" (any case) names a library by its Windows name: "Name.dll"
// becomes the library's runtime name (its SONAME, "libName.so.N") when the loader knows the
// library, else "libName.so". Any other name is used as it is.
std::string AfxLibraryFileName(LPCWSTR lpLibFileName);

// ---- the hand-shake with the libraries' start-up ----

// The record of one LoadLibraryW call, alive while dlopen runs the library's start-up.
struct AFX_LIBRARY_LOAD {
    UINT cbSize = sizeof(AFX_LIBRARY_LOAD);           // lets a library check the layout
    AFX_MESSAGEBOX_HOOK pfnMessageBoxHook = nullptr;  // the loading module's notice hook
    BOOL bAttachRefused = FALSE;                      // set by a start-up that refused the load
};

// Defined by the loader (exported, so that a library's start-up finds it in the process's
// symbol table): the record of the load running on the calling thread, or null.
extern "C" TEVRANO_API AFX_LIBRARY_LOAD* AfxActiveLibraryLoad();
#define AFX_ACTIVE_LIBRARY_LOAD_NAME "AfxActiveLibraryLoad"

// Used by a library's start-up: finds the loader's AfxActiveLibraryLoad by name in the
// process and asks it; null when the process has no loader or no load is running on this
// thread.
AFX_LIBRARY_LOAD* AfxFindActiveLibraryLoad();
