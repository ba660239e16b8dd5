// The library's version resource, as an ELF note a tool reads without loading the library:
//   readelf -p .note.tevrano.version libTevranoLogin.so.1
// Owner "Tevrano", type 1; the descriptor is a list of NUL-terminated "Key=Value" texts.
#include "ModuleVersion.h"

asm(".pushsection .note.tevrano.version,\"a\",@note\n"
    ".balign 4\n"
    ".long 2f - 1f\n"  // name size
    ".long 4f - 3f\n"  // descriptor size
    ".long 1\n"        // type: version
    "1: .asciz \"Tevrano\"\n"
    "2: .balign 4\n"
    "3: .asciz \"FileVersion=" TEVRANO_LOGIN_VERSION
    "\"\n"
    ".asciz \"ProductVersion=" TEVRANO_LOGIN_VERSION
    "\"\n"
    ".asciz \"InternalName=" TEVRANO_LOGIN_INTERNAL_NAME
    "\"\n"
    ".asciz \"OriginalFilename=" TEVRANO_LOGIN_INTERNAL_NAME
    "\"\n"
    ".asciz \"Language=" TEVRANO_LOGIN_LANGUAGE
    "\"\n"
    ".asciz \"CodePage=" TEVRANO_LOGIN_CODE_PAGE
    "\"\n"
    "4: .balign 4\n"
    ".popsection\n");
