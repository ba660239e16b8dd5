// The version resource as a tool reads it from the built file: the ELF note with the version
// and internal name, and the SONAME that carries the interface version.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(ModuleVersion, IsInTheLibrarysNoteAndName) {
    const ChildResult note = RunChild({TEVRANO_READELF, "-p", ".note.tevrano.version", TEVRANO_LOGIN_LIBRARY}, "");
    ASSERT_EQ(note.exitCode, 0) << note.err;
    for (const char* entry :
         {"Tevrano", "FileVersion=1.0.0.1", "ProductVersion=1.0.0.1", "InternalName=TevranoLogin.dll",
          "OriginalFilename=TevranoLogin.dll", "Language=0804", "CodePage=936"}) {
        EXPECT_NE(note.out.find(std::string("]  ") + entry + "\n"), std::string::npos) << entry << "\n" << note.out;
    }

    const ChildResult notes = RunChild({TEVRANO_READELF, "-n", "--wide", TEVRANO_LOGIN_LIBRARY}, "");
    ASSERT_EQ(notes.exitCode, 0) << notes.err;
    EXPECT_NE(notes.out.find("Displaying notes found in: .note.tevrano.version"), std::string::npos) << notes.out;

    const ChildResult dynamic = RunChild({TEVRANO_READELF, "-d", "--wide", TEVRANO_LOGIN_LIBRARY}, "");
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.err;
    EXPECT_NE(dynamic.out.find("Library soname: [libTevranoLogin.so.1]"), std::string::npos) << dynamic.out;
    EXPECT_NE(std::string(TEVRANO_LOGIN_LIBRARY).rfind("/libTevranoLogin.so.1.0.0.1"), std::string::npos);
}
}  // namespace
