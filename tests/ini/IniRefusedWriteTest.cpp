// No value, key or section name can add a line, a key or a section: such writes are refused
// and leave the file exactly as it was (or not there at all).
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using IniTest::Read;
using IniTest::Write;

namespace {

// One write that must be refused, handed to Write argument for argument; `what` only labels a
// failure. A null value asks for the key's deletion, and a null section is a case of its own.
struct RefusedCase {
    const char* what;
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
};

const char16_t kLoneSurrogate[] = {u'a', 0xD800, u'b', 0};

// Stored as given, the key `Save=0 x` would make the line `Save=0 x=1`, which reads as Save with
// the value `0 x=1`.
const RefusedCase kRefused[] = {
    {"value with CR LF and a section", u"SaveName", u"csName", u"me\r\n[Evil]\r\nk=1"},
    {"value with LF and a key", u"SaveName", u"csName", u"me\nSave=0"},
    {"value with a lone CR", u"SaveName", u"csName", u"me\rSave=0"},
    {"value with an unpaired surrogate", u"SaveName", u"csName", kLoneSurrogate},
    {"key with '='", u"SaveName", u"Save=0\u0020x", u"1"},
    {"key starting with '['", u"SaveName", u"[Evil]", u"1"},
    {"key starting with ';'", u"SaveName", u";hidden", u"1"},
    {"key starting with '#'", u"SaveName", u"#hidden", u"1"},
    {"key with a line break", u"SaveName", u"a\nb", u"1"},
    {"key of blanks only", u"SaveName", u"  \t", u"1"},
    {"key deleting with a line break", u"SaveName", u"csName\nSave", nullptr},
    {"section with ']'", u"Save]Name", u"k", u"1"},
    {"section with a line break", u"SaveName\n[Evil", u"k", u"1"},
    {"section of blanks only", u" ", u"k", u"1"},
    {"section null", nullptr, u"k", u"1"},
};

const char* const kOriginal = "[SaveName]\r\ncsName=me\r\nSave=1\r\n";

TEST(IniRefusedWrite, ExistingFileStaysByteIdentical) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, kOriginal);
    for (const RefusedCase& c : kRefused) {
        // The file is not restored between rows, so a row that alters it makes the later
        // comparisons fail too.
        EXPECT_FALSE(Write(c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), kOriginal) << c.what;
    }
    // Would read `1` had the first row's value been split into its lines.
    EXPECT_EQ(Read(u"Evil", u"k"), u"<default>");
    EXPECT_EQ(Read(u"SaveName", u"Save"), u"1");
    EXPECT_TRUE(IniTest::OtherFilesIn(dir.Path()).empty());
}

TEST(IniRefusedWrite, MissingFileIsNotCreated) {
    TempWorkingDir dir;
    for (const RefusedCase& c : kRefused) {
        EXPECT_FALSE(Write(c.section, c.key, c.value)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(IniTest::kFileOnDisk)) << c.what;
    }
}

}  // namespace
