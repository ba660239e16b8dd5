// Keys nothing asked for while an audit ran: what shows a misspelt optional key to the screen
// checker, which builds the screen inside an audit.
#include "IniDiagnosticsCapture.h"

#include <QmrGui/SettingsKeyAudit.h>
#include <QmrIniProc/IniProc.h>
#include <QmrIniProcDetail/IniEntryLookup.h>

#include <platform/CString.h>

#include <FileBytes.h>
#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

TEST(IniKeyAudit, ToldOfEachKeyOfTheSectionsAskedFromThatNothingAskedFor) {
    TempWorkingDir dir;
    dir.WriteFile("CLogin.ini",
                  "[Logon]\n"
                  "Enter=1,2,3,4\n"
                  "ExitImageHovr=1,2,3,4\n"  // a slip of the pen for a key asked for
                  "Colour=white\n"           // like nothing asked for
                  "[SaveName]\n"
                  "Save=1\n"
                  "csName=ann\n"  // known without being asked for
                  "[Graphics]\n"
                  "Width=1024\n");  // a section nothing asked from: someone else's
    IniTest::DiagnosticsCapture capture;
    WCHAR buffer[16];
    _GetPrivateProfileString(u"SaveName", u"Save", u"", buffer, 16, u".\\CLogin.ini");  // before the audit

    GUI::BeginSettingsKeyAudit();
    // Names as different callers spell them: one file, one section.
    _GetPrivateProfileString(u"Logon", u"Enter", u"", buffer, 16, u".\\CLogin.ini");
    _GetPrivateProfileValue(u" logon ", u"ENTER", u"", u"CLogin.ini");
    IniProc::LookUpEntry(u".\\CLogin.ini", u"LOGON", u"ExitImageHover");
    IniProc::LookUpEntry(u".\\CLogin.ini", u"Logon", u"Exit");
    _GetPrivateProfileString(u"SaveName", u"Save", u"", buffer, 16, u".\\CLogin.ini");
    const GUI::SettingsKeyName alsoKnown[] = {{"savename", "CSNAME"}};
    GUI::EndSettingsKeyAudit(alsoKnown, static_cast<int>(std::size(alsoKnown)));

    ASSERT_EQ(2u, capture.seen.size());
    for (const IniTest::SeenDiagnostic& seen : capture.seen) {
        EXPECT_EQ(GUI::DiagnosticKind::EntryUnknown, seen.kind);
        EXPECT_EQ(".\\CLogin.ini", seen.file);
    }
    EXPECT_EQ(3, capture.seen[0].line);
    EXPECT_EQ("ExitImageHovr=1,2,3,4", capture.seen[0].found);
    EXPECT_EQ("ExitImageHover, a key the screen reads in [Logon]", capture.seen[0].expected);
    EXPECT_EQ(4, capture.seen[1].line);
    EXPECT_EQ("Colour=white", capture.seen[1].found);
    EXPECT_EQ("a key the screen reads in [Logon]: Enter, Exit, ExitImageHover", capture.seen[1].expected);

    // Ended: reads are no longer noted, and nothing more is told.
    _GetPrivateProfileString(u"Graphics", u"Other", u"", buffer, 16, u".\\CLogin.ini");
    GUI::EndSettingsKeyAudit(nullptr, 0);
    EXPECT_EQ(2u, capture.seen.size());
}

// The file's entries as the audit reads them, in each encoding a settings file may have: the
// section each stands in (none before the first header), the key and the value as a read gives
// them (blanks around it and one pair of quotes taken off), the line counted from the file's
// first line after any byte order mark.
TEST(IniKeyAudit, ReadsTheEntriesOfAFileInEveryEncoding) {
    const std::u16string text =
        u"; \u8BF4\u660E\r\n"
        u"Loose=1\r\n"  // before any section: no section asked from
        u"[Logon]\r\n"
        u"  Enter = \"1,2,3,4\"  \r\n"
        u"\u540D\u5B57 = \" \u5F20\u4E09 \"\r\n"  // unknown
        u"[Other]\r\n"
        u"Colour=white\r\n";  // a section nothing asked from
    const struct {
        const char* encoding;
        std::string bytes;
    } cases[] = {
        {"UTF-8", CString(text).ToUtf8()},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + CString(text).ToUtf8()},
        {"UTF-16LE", "\xFF\xFE" + Utf16Le(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        TempWorkingDir dir;
        dir.WriteFile("CLogin.ini", c.bytes);
        IniTest::DiagnosticsCapture capture;
        GUI::BeginSettingsKeyAudit();
        IniProc::LookUpEntry(u".\\CLogin.ini", u"Logon", u"Enter");
        GUI::EndSettingsKeyAudit(nullptr, 0);

        ASSERT_EQ(1u, capture.seen.size());
        EXPECT_EQ(GUI::DiagnosticKind::EntryUnknown, capture.seen[0].kind);
        EXPECT_EQ(5, capture.seen[0].line);
        EXPECT_EQ("\u540D\u5B57= \u5F20\u4E09 ", capture.seen[0].found);
        EXPECT_EQ("a key the screen reads in [Logon]: Enter", capture.seen[0].expected);
    }
}

}  // namespace
