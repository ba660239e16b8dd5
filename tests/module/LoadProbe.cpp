// A client that loads a library at run time through the platform's loader, from a thread of
// its own, and reports on stdout what it saw: the loading thread, the notices that reached its
// hook, the handle, the loader's error, and the library's version through GetProcAddress.
#include <platform/CString.h>
#include <platform/Loader.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {
void PrintNotice(const WCHAR* text, UINT type) { std::printf("hook[%u]: %s\n", type, CString(text).ToUtf8().c_str()); }

void PrintText(HMODULE library, const char* name) {
    using TextFunction = const char* (*)();
    const FARPROC proc = GetProcAddress(library, name);
    std::printf("%s=%s\n", name, proc ? reinterpret_cast<TextFunction>(proc)() : "(none)");
}

void LoadAndFree(const std::string& name) {
    std::printf("loading thread=%ld\n", static_cast<long>(::syscall(SYS_gettid)));
    const HMODULE library = LoadLibraryW(CString::FromUtf8(name).GetString());
    std::printf("handle=%s error=%u\n", library ? "yes" : "no", static_cast<unsigned>(GetLastError()));
    if (library) {
        PrintText(library, "TevranoLoginVersion");
        PrintText(library, "TevranoLoginInternalName");
        std::fflush(stdout);
        std::printf("freed=%d\n", FreeLibrary(library));
    }
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    AfxSetMessageBoxHook(&PrintNotice);
    std::thread loader(&LoadAndFree, std::string(argv[1]));
    loader.join();
    return 0;
}
