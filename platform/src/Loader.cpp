#include <platform/Loader.h>

#include <platform/CString.h>

#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
struct KnownLibrary {
    const char* windowsName;  // lower case, as compared
    const char* fileName;     // the runtime name (SONAME)
};

// The libraries this loader knows by their Windows names. A build of the loader that ships
// with libraries generates the list; otherwise it is empty and "Name.dll" maps to "libName.so".
constexpr KnownLibrary kKnownLibraries[] = {
#if __has_include(<TevranoLoaderKnownLibraries.inc>)
#include <TevranoLoaderKnownLibraries.inc>
#endif
    {nullptr, nullptr}};

// Loads and frees through this loader run one at a time, as under the system's loader lock:
// otherwise a second thread's dlopen can find a library whose start-up refused the first load
// still mapped (between that load's dlopen and its dlclose) and receive a handle to it. The
// lock is recursive because a library's start-up may load another library on the same thread.
pthread_mutex_t g_loaderLock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

class LoaderLock {
public:
    LoaderLock() { ::pthread_mutex_lock(&g_loaderLock); }
    ~LoaderLock() { ::pthread_mutex_unlock(&g_loaderLock); }
    LoaderLock(const LoaderLock&) = delete;
    LoaderLock& operator=(const LoaderLock&) = delete;
};

// Libraries whose start-up refused a load but which stayed mapped after the unload (another
// part of the process holds them, or they cannot be unloaded): their start-up does not run
// again, so a later load must not hand them out either. Guarded by g_loaderLock.
struct RefusedLibrary {
    void* handle = nullptr;
    std::string fileName;
};

std::vector<RefusedLibrary>& RefusedResidentLibraries() {
    static auto* libraries = new std::vector<RefusedLibrary>;  // never destroyed: used at exit
    return *libraries;
}

bool IsMapped(const std::string& fileName) {
    void* const still = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!still) return false;
    ::dlclose(still);
    return true;
}

// Drops the libraries that have gone since, so that a library loaded anew (perhaps at the
// same address) gets its own start-up's answer.
void ForgetUnmappedRefusedLibraries() {
    std::vector<RefusedLibrary>& refused = RefusedResidentLibraries();
    refused.erase(std::remove_if(refused.begin(), refused.end(),
                                 [](const RefusedLibrary& library) { return !IsMapped(library.fileName); }),
                  refused.end());
}

bool IsRefusedResident(void* handle) {
    const std::vector<RefusedLibrary>& refused = RefusedResidentLibraries();
    return std::any_of(refused.begin(), refused.end(),
                       [handle](const RefusedLibrary& library) { return library.handle == handle; });
}

// After the unload of a refused library: remembers it while it stays mapped.
void NoteRefusedLibrary(void* handle, const std::string& fileName) {
    if (IsRefusedResident(handle) || !IsMapped(fileName)) return;
    RefusedResidentLibraries().push_back(RefusedLibrary{handle, fileName});
}

thread_local AFX_LIBRARY_LOAD* t_pActiveLoad = nullptr;
thread_local DWORD t_dwLastError = ERROR_SUCCESS;
thread_local std::string t_errorText;

void SetResult(DWORD error, const char* text) {
    t_dwLastError = error;
    t_errorText = text ? text : "";
}

std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
}  // namespace

extern "C" AFX_LIBRARY_LOAD* AfxActiveLibraryLoad() { return t_pActiveLoad; }

std::string AfxLibraryFileName(LPCWSTR lpLibFileName) {
    std::string path = CString(lpLibFileName).ToUtf8();
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string file = path.substr(folder.size());
    const std::string lower = AsciiLower(file);
    constexpr std::size_t kSuffix = 4;  // ".dll"
    if (lower.size() <= kSuffix || lower.compare(lower.size() - kSuffix, kSuffix, ".dll") != 0) return path;
    for (const KnownLibrary& known : kKnownLibraries) {
        if (known.windowsName && lower == known.windowsName) return folder + known.fileName;
    }
    return folder + "lib" + file.substr(0, file.size() - kSuffix) + ".so";
}

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
    if (!lpLibFileName || !*lpLibFileName) {
        SetResult(ERROR_MOD_NOT_FOUND, "no library name");
        return nullptr;
    }
    const std::string fileName = AfxLibraryFileName(lpLibFileName);
    const LoaderLock lock;
    ForgetUnmappedRefusedLibraries();
    AFX_LIBRARY_LOAD load;
    load.pfnMessageBoxHook = AfxGetMessageBoxHook();
    // Loads nest (a start-up may load another library): restore the outer record afterwards.
    AFX_LIBRARY_LOAD* const outer = t_pActiveLoad;
    t_pActiveLoad = &load;
    void* const handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    t_pActiveLoad = outer;
    if (!handle) {
        SetResult(ERROR_MOD_NOT_FOUND, ::dlerror());
        return nullptr;
    }
    if (load.bAttachRefused || IsRefusedResident(handle)) {
        // The start-up already ran ExitInstance; unloading destroys the library's statics.
        ::dlclose(handle);
        NoteRefusedLibrary(handle, fileName);
        SetResult(ERROR_DLL_INIT_FAILED, "the library's start-up refused the load");
        return nullptr;
    }
    SetResult(ERROR_SUCCESS, nullptr);
    return handle;
}

BOOL FreeLibrary(HMODULE hModule) {
    if (!hModule) {
        SetResult(ERROR_INVALID_HANDLE, "null handle");
        return FALSE;
    }
    const LoaderLock lock;
    if (::dlclose(hModule) != 0) {
        SetResult(ERROR_INVALID_HANDLE, ::dlerror());
        return FALSE;
    }
    SetResult(ERROR_SUCCESS, nullptr);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, const char* lpProcName) {
    if (!hModule || !lpProcName) {
        SetResult(ERROR_INVALID_HANDLE, "null handle or name");
        return nullptr;
    }
    ::dlerror();
    void* const symbol = ::dlsym(hModule, lpProcName);
    if (!symbol) {
        SetResult(ERROR_PROC_NOT_FOUND, ::dlerror());
        return nullptr;
    }
    FARPROC proc = nullptr;
    static_assert(sizeof(proc) == sizeof(symbol), "function and data pointers differ in size");
    std::memcpy(&proc, &symbol, sizeof(proc));
    SetResult(ERROR_SUCCESS, nullptr);
    return proc;
}

DWORD GetLastError() { return t_dwLastError; }

std::string AfxGetLoaderErrorText() { return t_errorText; }
