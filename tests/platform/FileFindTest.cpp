/*
 * Checks how Windows-style paths are turned into paths for a case-sensitive file system, and how
 * the FindFirstFileW calls answer on top of that. Tables cover separators, names stored in another
 * case and searches that succeed or fail. Tests that need files create a TempWorkingDir first,
 * because the relative queries resolve against the current directory, and keep it alive until the
 * last query.
 */
#include <platform/FileFind.h>
#include <platform/WindowsPath.h>

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct PathCase {
    std::u16string windows;
    std::string posix;
};

class WindowsPathTest : public testing::TestWithParam<PathCase> {};

// Only the separators change: dots, blanks, case and non-ASCII text stay as they are (none of
// these names is on disk in another case).
TEST_P(WindowsPathTest, TurnsBackslashesIntoSlashes) {
    EXPECT_EQ(ToPosixPath(CString(GetParam().windows)), GetParam().posix);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsPathTest,
                         testing::Values(PathCase{u".\\CLogin.ini", "./CLogin.ini"},
                                         PathCase{u".\\Background\\login.jpg", "./Background/login.jpg"},
                                         PathCase{u"..\\Up One\\File.INI", "../Up One/File.INI"},
                                         PathCase{u"plain.txt", "plain.txt"},
                                         PathCase{u".\\背景\\图.jpg", "./\xE8\x83\x8C\xE6\x99\xAF/\xE5\x9B\xBE.jpg"}));

struct CaseCase {
    const char* name;
    std::u16string query;
    std::string posix;    // what the OS is handed
    std::string windows;  // the query spelt as the folder spells it
    // False both for an exact match and for a name that is not there in any case, so it does not
    // tell whether the file exists.
    bool caseDiffers;
};

class WindowsPathCaseTest : public testing::TestWithParam<CaseCase> {};

// A name found only in another case is the file meant, as in a Windows folder.
TEST_P(WindowsPathCaseTest, FindsANameInAnotherCase) {
    TempWorkingDir dir;
    for (const char* file : {"clogin.ini", "Background/LOGIN.JPG", "two/File.txt", "two/FILE.txt", "exact/Name.txt",
                             "exact/name.txt", "\xE8\x83\x8C\xE6\x99\xAF/Pic.jpg"}) {
        dir.WriteFile(file, "x");
    }
    const ResolvedWindowsPath resolved = ResolveWindowsPath(CString(GetParam().query));
    EXPECT_EQ(resolved.posixPath, GetParam().posix);
    EXPECT_EQ(resolved.windowsPath, GetParam().windows);
    EXPECT_EQ(resolved.caseDiffers, GetParam().caseDiffers);
    // The short form must give the same path as the full resolution, so callers can use either.
    EXPECT_EQ(ToPosixPath(CString(GetParam().query)), GetParam().posix);
}

// Folders are matched without regard to case as files are, so background\login.jpg leads to
// Background/LOGIN.JPG. The Windows spelling takes its names from the disk but its separators from
// the query, as the mixed row shows. When the last name is missing, the query comes back with its
// own spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsPathCaseTest,
    testing::Values(CaseCase{"File", u".\\CLogin.ini", "./clogin.ini", ".\\clogin.ini", true},
                    CaseCase{"FolderAndFile", u".\\background\\login.jpg", "./Background/LOGIN.JPG",
                             ".\\Background\\LOGIN.JPG", true},
                    CaseCase{"MixedSeparators", u"./background\\login.jpg", "./Background/LOGIN.JPG",
                             "./Background\\LOGIN.JPG", true},
                    CaseCase{"SeveralInAnotherCase", u".\\two\\file.txt", "./two/FILE.txt", ".\\two\\FILE.txt", true},
                    CaseCase{"AsWrittenWins", u".\\exact\\name.txt", "./exact/name.txt", ".\\exact\\name.txt", false},
                    CaseCase{"ChineseFolder", u".\\背景\\pic.JPG", "./\xE8\x83\x8C\xE6\x99\xAF/Pic.jpg",
                             ".\\\xE8\x83\x8C\xE6\x99\xAF\\Pic.jpg", true},
                    CaseCase{"NotThereInAnyCase", u".\\Background\\other.jpg", "./Background/other.jpg",
                             ".\\Background\\other.jpg", false}),
    [](const testing::TestParamInfo<CaseCase>& c) { return std::string(c.param.name); });

TEST(AbsoluteFolderOf, NamesTheFolderSearchedFromTheCurrentDirectory) {
    TempWorkingDir dir;
    // Read after the temporary folder is set up, since that changes the current directory.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(AbsoluteFolderOf(u".\\CLogin.ini"), here);
    // Background does not exist here, so the folder is named whether or not it is on disk. In the
    // next query the ".." is folded away: /etc/../usr/x.ini gives /usr.
    EXPECT_EQ(AbsoluteFolderOf(u".\\Background\\login.jpg"), here + "/Background");
    EXPECT_EQ(AbsoluteFolderOf(u"/etc/../usr/x.ini"), "/usr");
}

struct FindCase {
    const char* name;
    std::u16string query;
    // When false, the attributes and file name of the row are not looked at.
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
    // A failed search has no handle to close, so the test ends here.
    if (!GetParam().found) {
        EXPECT_EQ(search, INVALID_HANDLE_VALUE);
        return;
    }
    // Stops the test on failure, because the data is read and the handle closed below.
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, GetParam().attributes);
    // The name is the last part of the path alone, spelt as on disk: .\SUB\F.TXT reports f.txt.
    EXPECT_EQ(std::u16string(data.cFileName), GetParam().fileName);
    EXPECT_EQ(FindClose(search), TRUE);
}

// The missing rows fail at different points: the file in a folder that exists, the folder itself,
// and a path with nothing in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindFirstFileTest,
    testing::Values(FindCase{"ExistingFile", u".\\sub\\f.txt", true, FILE_ATTRIBUTE_NORMAL, u"f.txt"},
                    FindCase{"ChineseName", u".\\sub\\图.jpg", true, FILE_ATTRIBUTE_NORMAL, u"图.jpg"},
                    FindCase{"Directory", u".\\sub", true, FILE_ATTRIBUTE_DIRECTORY, u"sub"},
                    FindCase{"AnotherCase", u".\\SUB\\F.TXT", true, FILE_ATTRIBUTE_NORMAL, u"f.txt"},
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
    // The size is split into two 32-bit halves, high * 2^32 + low, so the five bytes of "hello"
    // give 0 and 5.
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    FindClose(search);

    // Without a data pointer the call still answers whether the file exists, and its handle must
    // be closed like any other.
    const HANDLE bare = FindFirstFileW(u".\\sub\\f.txt", nullptr);
    ASSERT_NE(bare, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindClose(bare), TRUE);
    // Closing the handle of a failed search reports FALSE, and a null path fails as a missing file
    // does.
    EXPECT_EQ(FindClose(INVALID_HANDLE_VALUE), FALSE);
    EXPECT_EQ(FindFirstFileW(nullptr, &data), INVALID_HANDLE_VALUE);
}

}  // namespace
