// A machine with no font that has Chinese glyphs: the toolkit makes its font from fontconfig's
// default font, the fields still type Latin letters and the buttons click, and the game is told
// that Chinese text cannot show. Runs in a child process of its own: fontconfig is asked once
// per process, and the child's fontconfig knows only a Latin font folder.
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Debian's fonts-dejavu-core: Latin, Greek and Cyrillic, no Chinese.
const char* const kLatinFontFolder = "/usr/share/fonts/truetype/dejavu";

struct Heard {
    int lookUnavailable = 0;
    std::string message;
};

void Note(const GUI::Diagnostic& diagnostic, void* heard) {
    auto* notes = static_cast<Heard*>(heard);
    if (diagnostic.kind != GUI::DiagnosticKind::LookUnavailable) return;
    ++notes->lookUnavailable;
    notes->message = diagnostic.message;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    return 1;
}

// The whole check, in the child; its exit status is the result.
int BuildTheScreenWithOnlyALatinFont() {
    TempWorkingDir dir;
    const std::string config = (dir.Path() / "fonts.conf").string();
    dir.WriteFile("fonts.conf", std::string("<?xml version=\"1.0\"?>\n<fontconfig><dir>") + kLatinFontFolder +
                                    "</dir><cachedir>" + (dir.Path() / "fc-cache").string() +
                                    "</cachedir></fontconfig>\n");
    ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    WriteLoginIni(dir, "");
    WriteImageset(dir);
    WriteBackgroundJpeg(dir, 16, 12);
    HeadlessCegui cegui;
    Heard heard;
    GUI::SetDiagnosticHook(&Note, &heard);
    RecordingLogin login;
    if (login.Create(cegui.Root()) != 0 || login.Show(true) != 0) return Fail("Create or Show did not return 0");
    GUI::ClientFramePump(0.016);
    if (std::string(GUI::SystemCjkFontFolder()).rfind(kLatinFontFolder, 0) != 0) {
        return Fail(std::string("fontconfig's font is not from the Latin folder: ") + GUI::SystemCjkFontFolder());
    }
    if (heard.lookUnavailable != 1 || heard.message.find("no font with Chinese glyphs") == std::string::npos) {
        return Fail("the game was not told once that Chinese cannot show: '" + heard.message + "'");
    }
    LoginTest::Click("background.pName");
    LoginTest::Type(U"ab");
    if (LoginTest::TextOf("background.pName") != "ab") return Fail("the account box did not type Latin letters");
    LoginTest::Click("background.pExit");
    GUI::ClientFramePump(0.016);
    if (login.exits != 1) return Fail("a click on Exit did not reach OnExit");
    login.Release();
    GUI::SetDiagnosticHook(nullptr, nullptr);
    return 0;
}

TEST(LoginWithoutACjkFont, TheScreenWorksInFontconfigsDefaultFontAndTheGameIsTold) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(BuildTheScreenWithOnlyALatinFont()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
