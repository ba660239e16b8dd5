// A key a section lacks, and the key of that section that looks like its misspelling: what
// the screen's diagnostics point an artist at.
#include <QmrIniProcDetail/IniDocument.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kFile =
    "[Logon]\r\n"
    "Enter=1,2,3,4\r\n"
    "Pasword=1,2,3,4\r\n"
    "ExitImg=1,2,3,4\r\n"
    "SaveNameImage1=1,2,3,4\r\n"
    "ok=1\r\n"
    "[Other]\r\n"
    "Name=1\r\n";

TEST(IniNearKey, NamesTheMisspellingOfAMissingKeyWithItsLine) {
    const IniProc::IniDocument document = IniProc::IniDocument::Parse(kFile);
    const struct {
        const char16_t* section;
        const char16_t* key;
        const char16_t* nearKey;  // u"" for none
        int line;
    } cases[] = {
        {u"Logon", u"Password", u"Pasword", 3},   // a letter left out
        {u"logon", u"PASSWORD", u"Pasword", 3},   // names ignore case
        {u"Logon", u"ExitImage", u"ExitImg", 4},  // two letters left out
        {u"Logon", u"Entry", u"Enter", 2},        // letters changed
        {u"Logon", u"ExitPicture", u"", 0},       // too far from anything
        {u"Logon", u"SaveNameImage0", u"", 0},    // a sibling, not a slip: digits differ
        {u"Logon", u"on", u"", 0},                // too short to guess at
        {u"Logon", u"Enter", u"", 0},             // there: nothing is missing
        {u"Logn", u"Password", u"", 0},           // no such section
        {u"Other", u"Pasword", u"", 0},           // only the section's own keys count
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        const auto [nearKey, line] = document.NearKey(c.section, c.key);
        EXPECT_TRUE(std::u16string(c.nearKey) == nearKey);
        EXPECT_EQ(c.line, line);
    }
}

TEST(IniNearKey, NamesTheMisspellingOfAMissingSectionWithItsLine) {
    const IniProc::IniDocument document = IniProc::IniDocument::Parse(kFile);
    const struct {
        const char16_t* section;
        const char16_t* nearSection;
        int line;
    } cases[] = {
        {u"Logn", u"Logon", 1},   {u"LOGONS", u"Logon", 1},
        {u"Others", u"Other", 7}, {u"Buttons", u"", 0},  // nothing near
        {u"Logon", u"", 0},                              // there
        {u"Oth", u"", 0},                                // too short to guess at
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        const auto [nearSection, line] = document.NearSection(c.section);
        EXPECT_TRUE(std::u16string(c.nearSection) == nearSection);
        EXPECT_EQ(c.line, line);
    }
}

}  // namespace
