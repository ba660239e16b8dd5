// A client that links the library directly (it is loaded with the process): main only says
// that it ran, and which library version it runs with.
#include <TevranoLogin/ModuleInfo.h>

#include <cstdio>

int main() {
    std::printf("main ran with %s %s\n", TevranoLoginInternalName(), TevranoLoginVersion());
    return 0;
}
