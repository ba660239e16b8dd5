// Keys nothing asked for while an audit ran: what shows a misspelt optional key to the screen
// checker, which builds the screen inside an audit.
#include "IniDiagnosticsCapture.h"

#include <QmrGui/SettingsKeyAudit.h>
#include <QmrIniProc/IniProc.h>
#include <QmrIniProcDetail/IniEntryLookup.h>

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <iterator>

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

}  // namespace
