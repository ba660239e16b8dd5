// Whatever a write stores reads back exactly, and the line it stores follows the quoting rule:
// as it is when it reads back as itself, else wrapped in double quotes.
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>
#include <platform/CString.h>

#include <string>

using IniTest::Read;
using IniTest::Write;

namespace {

// Cycles from a to z, so index 26 is `a` again. 1000 characters fit in the 4096 that Read offers,
// so nothing is cut.
std::u16string ThousandCharacters() {
    std::u16string value;
    for (int i = 0; i < 1000; ++i) value += static_cast<char16_t>(u'a' + i % 26);
    return value;
}

const std::u16string kAwkwardValues[] = {
    u"",
    u"plain",
    u" leading blank",
    u"trailing blank ",
    u"  both sides  ",
    u"\ttabs\t",
    u" ",
    u"\"quoted\"",
    u"'single quoted'",
    u"\"",
    u"'",
    u"\"\"",
    u"''",
    u"\"mixed'",
    u"\"only at the start",
    u"only at the end'",
    u" \" ",
    u"a=b",
    u"=",
    u"x;y",
    u";starts like a comment",
    u"#starts like a comment",
    u"[x]",
    u"[Audio]",
    u"key = value",
    u"\u5F20\u4E09 \u674E\u56DB",
    u"emoji \U0001F600",
    ThousandCharacters(),
};

TEST(IniRoundTrip, AwkwardValuesReadBackExactly) {
    TempWorkingDir dir;
    // Save stands after the edited key, so a value that spilled over its line would show when Save
    // is read.
    dir.WriteFile(IniTest::kFileOnDisk, "[SaveName]\r\ncsName=old\r\nSave=1\r\n");
    for (const std::u16string& value : kAwkwardValues) {
        const std::string shown = CString(value).ToUtf8();
        ASSERT_TRUE(Write(u"SaveName", u"csName", value.c_str())) << shown;
        EXPECT_EQ(Read(u"SaveName", u"csName"), value) << shown;
        EXPECT_EQ(Read(u"SaveName", u"Save"), u"1") << shown;
        // The first round adds [Fresh] to the file; later rounds replace the value the round
        // before left there.
        ASSERT_TRUE(Write(u"Fresh", u"Key", value.c_str())) << shown;
        EXPECT_EQ(Read(u"Fresh", u"Key"), value) << shown;
    }
}

struct StoredLineCase {
    const char16_t* value;
    const char* line;
};

// A value that begins and ends with the same quote would lose that pair on reading, so `"q"` gets
// one more and is stored as `""q""`. In `a "b" c` the quotes are inside, and a lone `"` is no
// pair, so both stay as they are.
const StoredLineCase kStoredLines[] = {
    {u"plain", "k=plain"},         {u"", "k="},
    {u"a \"b\" c", "k=a \"b\" c"}, {u"\"", "k=\""},
    {u" lead", "k=\" lead\""},     {u"trail\t", "k=\"trail\t\""},
    {u"\"q\"", "k=\"\"q\"\""},     {u"'q'", "k=\"'q'\""},
};

TEST(IniRoundTrip, QuotesOnlyWhenTheValueWouldNotReadBackAsItself) {
    for (const StoredLineCase& c : kStoredLines) {
        // A new folder for each row, so the file holds just the one section and line and can be
        // compared whole.
        TempWorkingDir dir;
        ASSERT_TRUE(Write(u"S", u"k", c.value));
        EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), std::string("[S]\r\n") + c.line + "\r\n") << c.line;
    }
}

}  // namespace
