#pragma once
// What the TevranoLogin library says about itself, for a client that wants to check the
// library it runs with (or, through GetProcAddress, a library it loaded with LoadLibraryW).
// The same facts are in the file's ELF note ".note.tevrano.version" (see module/README.md).
#include <platform/Export.h>

extern "C" {
// The file and product version, "1.0.0.1".
TEVRANO_API const char* TevranoLoginVersion();
// The library's internal and original file name, "TevranoLogin.dll".
TEVRANO_API const char* TevranoLoginInternalName();
}
