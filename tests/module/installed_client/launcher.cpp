// A client that loads the installed library at run time by its Windows name.
#include <platform/CString.h>
#include <platform/Loader.h>

#include <cstdio>

int main() {
    const HMODULE library = LoadLibraryW(u"TevranoLogin.dll");
    if (!library) {
        std::printf("LoadLibraryW failed: %u %s\n", static_cast<unsigned>(GetLastError()),
                    AfxGetLoaderErrorText().c_str());
        return 1;
    }
    using TextFunction = const char* (*)();
    const FARPROC version = GetProcAddress(library, "TevranoLoginVersion");
    std::printf("loaded TevranoLogin.dll %s\n", version ? reinterpret_cast<TextFunction>(version)() : "(none)");
    return FreeLibrary(library) ? 0 : 1;
}
