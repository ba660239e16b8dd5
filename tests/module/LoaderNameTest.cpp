// The file names the loader opens for Windows-style library names.
#include <platform/Loader.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {
struct NameCase {
    const char16_t* windowsName;
    const char* fileName;
};

// gtest finds this by argument-dependent lookup and shows the file name in its messages instead of
// the bytes of the case.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.fileName; }

class LoaderFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LoaderFileName, MapsTheWindowsName) {
    EXPECT_EQ(AfxLibraryFileName(GetParam().windowsName), GetParam().fileName);
}

// The ".dll" ending is matched in either case, and backslashes become slashes. "dir\模块.dll" gets
// "lib" before its last part and ".so" as its ending; TevranoLogin also gets its fixed spelling
// and ".1". Names without the ending, or with nothing before it, stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderFileName,
    ::testing::Values(NameCase{u"TevranoLogin.dll", "libTevranoLogin.so.1"},
                      NameCase{u"tevranologin.DLL", "libTevranoLogin.so.1"},
                      NameCase{u".\\TevranoLogin.dll", "./libTevranoLogin.so.1"},
                      NameCase{u"..\\bin\\TevranoLogin.dll", "../bin/libTevranoLogin.so.1"},
                      NameCase{u"Other.dll", "libOther.so"}, NameCase{u"dir\\模块.dll", "dir/lib模块.so"},
                      NameCase{u"/opt/game/libTevranoLogin.so.1", "/opt/game/libTevranoLogin.so.1"},
                      NameCase{u".dll", ".dll"}, NameCase{u"TevranoLogin.dll.bak", "TevranoLogin.dll.bak"}));
}  // namespace
