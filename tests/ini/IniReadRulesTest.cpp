// How values are found and read: names case-insensitive and trimmed, values trimmed and
// unquoted, comments ignored, first duplicate wins, the default when anything is missing.
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <filesystem>

using IniTest::Read;

namespace {

// The bytes are UTF-8. The header holding \xC3\x9C is split into two literals because b and e are
// hex digits and would otherwise be taken into the escape. Extra stands just in the second
// [audio], so a lookup that merged sections of the same name would find it.
const char* const kSettings =
    "; settings of the login screen\r\n"
    "Stray = before any section\r\n"
    "[Audio]\r\n"
    "Click = click.wav   \r\n"
    "  Volume\t=\t80\t\r\n"
    "Quoted = \"  spaced  \"\r\n"
    "Single = 'single'\r\n"
    "Mismatched = \"open'\r\n"
    "LoneQuote = \"\r\n"
    "Empty =\r\n"
    "OnlyQuotes = \"\"\r\n"
    "Inner = a \"b\" c\r\n"
    "; Commented = no\r\n"
    "  # Hashed = no\r\n"
    "Dup = first\r\n"
    "Dup = second\r\n"
    "[audio]\r\n"
    "Click = second section\r\n"
    "Extra = only in the second section\r\n"
    "[ SaveName ]\r\n"
    "csName=\xE5\xBC\xA0\xE4\xB8\x89\r\n"
    "[\xC3\x9C"
    "ber]\r\n"
    "\xC3\x84pfel = latin\r\n"
    "[\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82]\r\n"
    "\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87 = cyrillic\r\n";

// An expected "<default>" means the lookup must find nothing, which is different from u"", an
// entry that is there with an empty value.
struct ReadCase {
    const char* what;
    const char16_t* section;
    const char16_t* key;
    const char16_t* expected;
};

// Blanks come off before quotes, and one matching pair at most: Quoted keeps the two blanks on
// each side of its text, while Mismatched opens with one kind of quote and ends with the other, so
// it stays whole. LoneQuote is a single character that must not count as both ends of a pair.
const ReadCase kReadCases[] = {
    {"plain value, trailing blanks trimmed", u"Audio", u"Click", u"click.wav"},
    {"section and key in other case", u"AUDIO", u"cLiCk", u"click.wav"},
    {"blanks around the asked names", u"  Audio\t", u" Click ", u"click.wav"},
    {"tabs around key and value", u"Audio", u"volume", u"80"},
    {"double quotes keep inner blanks", u"Audio", u"Quoted", u"  spaced  "},
    {"single quotes removed", u"Audio", u"Single", u"single"},
    {"unmatched quotes kept", u"Audio", u"Mismatched", u"\"open'"},
    {"a lone quote is the value", u"Audio", u"LoneQuote", u"\""},
    {"empty value is not missing", u"Audio", u"Empty", u""},
    {"a pair of quotes reads empty", u"Audio", u"OnlyQuotes", u""},
    {"quotes inside stay", u"Audio", u"Inner", u"a \"b\" c"},
    {"';' comment is no key", u"Audio", u"; Commented", u"<default>"},
    {"commented key is missing", u"Audio", u"Commented", u"<default>"},
    {"'#' comment is missing", u"Audio", u"Hashed", u"<default>"},
    {"first duplicate key wins", u"Audio", u"Dup", u"first"},
    {"first duplicate section wins", u"audio", u"Extra", u"<default>"},
    {"lines before any section belong to none", u"", u"Stray", u"<default>"},
    {"blanks inside the brackets", u"savename", u"CSNAME", u"\u5F20\u4E09"},
    {"Latin-1 case folding", u"\u00FCBER", u"\u00E4PFEL", u"latin"},
    {"Cyrillic case folding", u"\u041F\u0420\u0418\u0412\u0415\u0422", u"\u043A\u041B\u042E\u0427", u"cyrillic"},
    {"missing key", u"Audio", u"Nothing", u"<default>"},
    {"key of another section", u"SaveName", u"Click", u"<default>"},
    {"missing section", u"Video", u"Click", u"<default>"},
};

TEST(IniReadRules, TableOfLookups) {
    TempWorkingDir dir;
    // The rows just read, so they can share one file and their order does not matter.
    dir.WriteFile(IniTest::kFileOnDisk, kSettings);
    for (const ReadCase& c : kReadCases) {
        EXPECT_EQ(Read(c.section, c.key), c.expected) << c.what;
    }
}

TEST(IniReadRules, MissingFileGivesTheDefaultAndCreatesNothing) {
    TempWorkingDir dir;
    EXPECT_EQ(Read(u"Audio", u"Click", u"fallback"), u"fallback");
    // A null default must come back as an empty string, without being dereferenced.
    EXPECT_EQ(Read(u"Audio", u"Click", nullptr), u"");
    // Here the folder is missing as well as the file, and the result must be the same default.
    EXPECT_EQ(Read(u"Audio", u"Click", u"fallback", u".\\missing\\deeper.ini"), u"fallback");
    // This check has to follow the reads, as it shows that none of them left an empty settings
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(IniTest::kFileOnDisk));
}

// Audio and Click exist in the file, so a default here comes from the null or empty argument and
// not from a missing entry. The Win32 function of this kind lists names when the section or key is
// null; callers here must not count on that.
TEST(IniReadRules, NullOrEmptyArgumentsGiveTheDefault) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, kSettings);
    EXPECT_EQ(Read(nullptr, u"Click"), u"<default>");
    EXPECT_EQ(Read(u"Audio", nullptr), u"<default>");
    EXPECT_EQ(Read(u"Audio", u"Click", u"<default>", nullptr), u"<default>");
    EXPECT_EQ(Read(u"Audio", u"Click", u"<default>", u""), u"<default>");
    EXPECT_EQ(Read(u"Audio", u""), u"<default>");
}

}  // namespace
