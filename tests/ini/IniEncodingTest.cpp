// Files keep their encoding: UTF-16LE with BOM stays UTF-16LE, a UTF-8 BOM stays, new files
// are UTF-8 without BOM; invalid UTF-8 reads as U+FFFD and is written back untouched.
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <string>

using IniTest::Read;
using IniTest::Utf16Le;
using IniTest::Write;

namespace {

const std::string kUtf16Bom = "\xFF\xFE";
const std::string kUtf8Bom = "\xEF\xBB\xBF";

TEST(IniEncoding, Utf16LeFileIsReadAndWrittenAsUtf16Le) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk,
                  kUtf16Bom + Utf16Le(u"; \u767B\u5F55\r\n[SaveName]\r\ncsName = \u5F20\u4E09\r\nSave=1\r\n"));
    EXPECT_EQ(Read(u"SaveName", u"csName"), u"\u5F20\u4E09");
    EXPECT_EQ(Read(u"savename", u"SAVE"), u"1");

    ASSERT_TRUE(Write(u"SaveName", u"csName", u"\u674E\u56DB"));
    ASSERT_TRUE(Write(u"SaveName", u"Save", u"0"));
    ASSERT_TRUE(Write(u"\u97F3\u9891", u"Click", u" \u70B9\u51FB "));
    EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk),
              kUtf16Bom + Utf16Le(u"; \u767B\u5F55\r\n[SaveName]\r\ncsName = \u674E\u56DB\r\nSave=0\r\n"
                                  u"[\u97F3\u9891]\r\nClick=\" \u70B9\u51FB \"\r\n"));
    EXPECT_EQ(Read(u"\u97F3\u9891", u"click"), u" \u70B9\u51FB ");
}

TEST(IniEncoding, Utf8BomIsKept) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, kUtf8Bom + "[SaveName]\r\ncsName=\r\n");
    EXPECT_EQ(Read(u"SaveName", u"csName"), u"");
    ASSERT_TRUE(Write(u"SaveName", u"csName", u"\u5F20\u4E09"));
    EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), kUtf8Bom + "[SaveName]\r\ncsName=\xE5\xBC\xA0\xE4\xB8\x89\r\n");
}

TEST(IniEncoding, NewFileIsUtf8WithoutBom) {
    TempWorkingDir dir;
    ASSERT_TRUE(Write(u"SaveName", u"csName", u"\u5F20\u4E09\U0001F600"));
    EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), "[SaveName]\r\ncsName=\xE5\xBC\xA0\xE4\xB8\x89\xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(Read(u"SaveName", u"csName"), u"\u5F20\u4E09\U0001F600");
}

// A long value is decoded from the file in pieces of 64 KiB: read back whole in every encoding,
// with characters of several bytes or of two units across the seams, the quotes around it taken
// off and a NUL in it ending it.
TEST(IniEncoding, AValueOfManyPiecesReadsBackWholeInEveryEncoding) {
    // After the two blanks inside the quote, the emoji crosses the first seam in both encodings.
    std::u16string value = u"  " + std::u16string(65533, u'a') + u"\U0001F600";
    for (int i = 0; i < 40000; ++i) value += i % 7 == 0 ? std::u16string(u"\U00020BB7") : std::u16string(u"中");
    value += u"!";
    const std::u16string line = u"csName = \"" + value + std::u16string(1, u'\0') + u"tail  \"";
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"UTF-8", "[SaveName]\r\n" + CString(line).ToUtf8() + "\r\nSave=1\r\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[SaveName]\r\n" + CString(line).ToUtf8() + "\r\nSave=1\r\n"},
        {"UTF-16LE", "\xFF\xFE" + Utf16Le(u"[SaveName]\r\n" + line + u"\r\nSave=1\r\n")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        TempWorkingDir dir;
        dir.WriteFile(IniTest::kFileOnDisk, file.bytes);
        const CString read = _GetPrivateProfileValue(u"SaveName", u"csName", u"<default>", IniTest::kFile);
        EXPECT_TRUE(read.Str() == value) << read.GetLength() << " units of " << value.size();
        EXPECT_EQ(value.substr(0, 299), Read(u"SaveName", u"csName").substr(0, 299));
        EXPECT_EQ(u"1", Read(u"SaveName", u"Save"));
    }
}

TEST(IniEncoding, InvalidUtf8ReadsAsReplacementAndIsKeptOnWrite) {
    TempWorkingDir dir;
    const std::string garbageLine = "\xFE\xFE\xC3 not text \x80\x80";
    dir.WriteFile(IniTest::kFileOnDisk, "[S]\nbad=\xC3\x28\xFF!\n" + garbageLine + "\nk=1\n");
    EXPECT_EQ(Read(u"S", u"bad"), u"\uFFFD(\uFFFD!");
    ASSERT_TRUE(Write(u"S", u"k", u"2"));
    EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), "[S]\nbad=\xC3\x28\xFF!\n" + garbageLine + "\nk=2\n");
}

}  // namespace
