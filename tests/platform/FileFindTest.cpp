#include <platform/FileFind.h>
#include <platform/WindowsPath.h>

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
    std::u16string windows;
    std::string posix;
};

class WindowsPathTest : public testing::TestWithParam<PathCase> {};

// Only the separators change: dots, blanks, case and non-ASCII text stay as they are.
TEST_P(WindowsPathTest, TurnsBackslashesIntoSlashes) {
    EXPECT_EQ(ToPosixPath(CString(GetParam().windows)), GetParam().posix);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsPathTest,
                         testing::Values(PathCase{u".\\CLogin.ini", "./CLogin.ini"},
                                         PathCase{u".\\Background\\login.jpg", "./Background/login.jpg"},
                                         PathCase{u"..\\Up One\\File.INI", "../Up One/File.INI"},
                                         PathCase{u"plain.txt", "plain.txt"},
                                         PathCase{u".\\背景\\图.jpg", "./\xE8\x83\x8C\xE6\x99\xAF/\xE5\x9B\xBE.jpg"}));

struct FindCase {
    const char* name;
    std::u16string query;
    bool found;
    DWORD attributes;
    std::u16string fileName;
};

class FindFirstFileTest : public testing::TestWithParam<FindCase> {};

// Relative Windows-style paths resolve against the current directory.
TEST_P(FindFirstFileTest, FindsWhatExistsInTheCurrentDirectory) {
    TempWorkingDir dir;
    dir.WriteFile("sub/f.txt", "hello");
    dir.WriteFile("sub/\xE5\x9B\xBE.jpg", "x");

    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW(GetParam().query.c_str(), &data);
    if (!GetParam().found) {
        EXPECT_EQ(search, INVALID_HANDLE_VALUE);
        return;
    }
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, GetParam().attributes);
    EXPECT_EQ(std::u16string(data.cFileName), GetParam().fileName);
    EXPECT_EQ(FindClose(search), TRUE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindFirstFileTest,
    testing::Values(FindCase{"ExistingFile", u".\\sub\\f.txt", true, FILE_ATTRIBUTE_NORMAL, u"f.txt"},
                    FindCase{"ChineseName", u".\\sub\\图.jpg", true, FILE_ATTRIBUTE_NORMAL, u"图.jpg"},
                    FindCase{"Directory", u".\\sub", true, FILE_ATTRIBUTE_DIRECTORY, u"sub"},
                    FindCase{"MissingFile", u".\\sub\\missing.txt", false, 0, u""},
                    FindCase{"MissingFolder", u".\\Background\\login.jpg", false, 0, u""},
                    FindCase{"EmptyPath", u"", false, 0, u""}),
    [](const testing::TestParamInfo<FindCase>& c) { return std::string(c.param.name); });

TEST(FindFirstFile, ReportsTheSizeAndAcceptsNoData) {
    TempWorkingDir dir;
    dir.WriteFile("sub/f.txt", "hello");
    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW(u".\\sub\\f.txt", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    FindClose(search);

    const HANDLE bare = FindFirstFileW(u".\\sub\\f.txt", nullptr);
    ASSERT_NE(bare, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindClose(bare), TRUE);
    EXPECT_EQ(FindClose(INVALID_HANDLE_VALUE), FALSE);
    EXPECT_EQ(FindFirstFileW(nullptr, &data), INVALID_HANDLE_VALUE);
}

}  // namespace
