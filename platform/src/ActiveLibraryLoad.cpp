// The start-up side of the loader hand-shake: a library finds the loader by name, so it needs
// no link-time dependency on the process that loads it.
#include <platform/Loader.h>

#include <dlfcn.h>

#include <cstring>

AFX_LIBRARY_LOAD* AfxFindActiveLibraryLoad() {
    void* const symbol = ::dlsym(RTLD_DEFAULT, AFX_ACTIVE_LIBRARY_LOAD_NAME);
    if (!symbol) return nullptr;
    AFX_LIBRARY_LOAD* (*query)() = nullptr;
    static_assert(sizeof(query) == sizeof(symbol), "function and data pointers differ in size");
    std::memcpy(&query, &symbol, sizeof(query));
    AFX_LIBRARY_LOAD* const load = query();
    if (!load || load->cbSize < sizeof(AFX_LIBRARY_LOAD)) return nullptr;
    return load;
}
