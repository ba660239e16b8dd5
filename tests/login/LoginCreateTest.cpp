// Building the screen: the control tree in CEGUI, placement, images and style right after
// Create, the click-sound setting, and the restore of a remembered account name.
#include "FileBytes.h"
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

namespace {

// One expected control. The last four values are edges, not a position with a size, so a placement
// of 318,362,17,17 appears here as 318, 362, 335, 379.
struct ControlRow {
    const char* name;
    const char* parent;  // "" for the top control
    const char* type;
    float left, top, right, bottom;  // on the 800 x 600 display
};

// The rectangles must agree with the fixture's [Logon] placements: Enter=268,398,264,42 gives
// right 268 + 264 = 532 and bottom 398 + 42 = 440. The message box hangs on pRealBack beside
// pBackground, not under pTextBack with the buttons and edit boxes, and covers the whole display.
const ControlRow kControls[] = {
    {"background.pRealBack", "", "QmrGui/StaticImage", 0, 0, 800, 600},
    {"background.pBackground", "background.pRealBack", "QmrGui/StaticImage", 0, 0, 800, 600},
    {"background.pTextBack", "background.pBackground", "QmrGui/StaticImage", 0, 0, 800, 600},
    {"background.pLogon", "background.pTextBack", "QmrGui/ImageButton", 268, 398, 532, 440},
    {"background.pLogin", "background.pTextBack", "QmrGui/ImageButton", 268, 454, 394, 488},
    {"background.pExit", "background.pTextBack", "QmrGui/ImageButton", 406, 454, 532, 488},
    {"background.pName", "background.pTextBack", "QmrGui/Editbox", 318, 272, 532, 302},
    {"background.pPasd", "background.pTextBack", "QmrGui/Editbox", 318, 316, 532, 346},
    {"background.pSaveName", "background.pTextBack", "QmrGui/CheckGroup", 318, 362, 335, 379},
    {"background.pBox", "background.pRealBack", "QmrGui/MessageBox", 0, 0, 800, 600},
};

// A missing window makes Get throw, so an absent control cannot pass as an empty property.
std::string Property(const char* window, const char* property) {
    return LoginTest::Get(window).getProperty(property).c_str();
}

// The toolkit's edit box look already writes white. To see the screen set the colour, the look
// is given another default first (once the toolkit has loaded its scheme, with no edit box
// alive): green.
void GiveEditBoxesAGreenDefault() {
    const std::string text = ReadWholeFile(std::string(TEVRANO_GUI_ASSETS_DIR) + "QmrGui.looknfeel");
    const std::size_t begin = text.find("<WidgetLook name=\"QmrGui/Editbox\">");
    const std::size_t end = text.find("</WidgetLook>", begin);
    // A look that is not found leaves begin at npos, and a search from npos gives npos too, so
    // this one check covers both searches.
    ASSERT_NE(std::string::npos, end);
    // 13 is the length of the closing tag, which has to stay in the cut-out text to keep it
    // well-formed.
    std::string look = text.substr(begin, end + 13 - begin);
    const std::string white = "name=\"NormalTextColour\" type=\"ColourRect\" initialValue=\"FFFFFFFF\"";
    const std::size_t colour = look.find(white);
    ASSERT_NE(std::string::npos, colour);
    look.replace(colour, white.size(), "name=\"NormalTextColour\" type=\"ColourRect\" initialValue=\"FF00FF00\"");
    // The parser takes a whole document, so the single look gets its own XML header and root
    // element.
    const std::string looks = "<?xml version=\"1.0\" ?><Falagard version=\"7\">" + look + "</Falagard>";
    // CEGUI replaces a look that is parsed again under the same name, so edit boxes created from
    // here on start green. A failed ASSERT above leaves only this helper, so the caller has to
    // check the colour itself.
    CEGUI::WidgetLookManager::getSingleton().parseLookNFeelSpecificationFromString(
        CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(looks.c_str())));
}

}  // namespace

TEST_F(LoginTest, CreateBuildsTheTenControlsInTheirTreePlacedAndStyled) {
    RecordingLogin login;
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    ASSERT_EQ(0, login.Show(true));
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const CEGUI::Window& window = Get(row.name);
        EXPECT_EQ(row.type, std::string(window.getType().c_str()));
        const CEGUI::Window* parent = window.getParent();
        ASSERT_NE(nullptr, parent);
        // An empty parent name marks the top control, which hangs on a QmrGuiDesign window
        // directly below CEGUI's root.
        if (*row.parent) {
            EXPECT_EQ(row.parent, std::string(parent->getName().c_str()));
        } else {
            EXPECT_EQ(std::string("QmrGuiDesign"), std::string(parent->getName().c_str()));
            EXPECT_EQ(CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow(), parent->getParent());
        }
        // This rectangle is in display pixels and is not cut by the parents, so it compares
        // directly with the table; half a pixel is allowed for rounding.
        const CEGUI::Rectf area = window.getUnclippedOuterRect().get();
        EXPECT_NEAR(row.left, area.left(), 0.5f);
        EXPECT_NEAR(row.top, area.top(), 0.5f);
        EXPECT_NEAR(row.right, area.right(), 0.5f);
        EXPECT_NEAR(row.bottom, area.bottom(), 0.5f);
    }
    EXPECT_EQ("Logon/EnterImage", Property("background.pLogon", "NormalImage"));
    EXPECT_EQ("Logon/LoginImage", Property("background.pLogin", "NormalImage"));
    EXPECT_EQ("Logon/ExitImage", Property("background.pExit", "NormalImage"));
    EXPECT_TRUE(Get("background.pExit").isAlwaysOnTop());
    EXPECT_FALSE(Get("background.pLogon").isAlwaysOnTop());
    EXPECT_TRUE(Get("background.pBox").isAlwaysOnTop());
    // The box has its full size already, yet it must stay hidden until there is a message.
    EXPECT_FALSE(MessageBox().visible);
    login.Release();
}

TEST_F(LoginTest, RightAfterCreateThePasswordIsMaskedAndBothBoxesWriteWhite) {
    RecordingLogin login;
    ASSERT_EQ(0, login.Create(m_cegui.Root()));  // loads the toolkit's scheme
    ASSERT_EQ(0, login.Release());
    GUI::ClientFramePump(0.016);
    GiveEditBoxesAGreenDefault();
    // A throwaway edit box proves that the green default took hold. Without it, white boxes later
    // on could come from the toolkit's look instead of from Create.
    CEGUI::Window* plain = CEGUI::WindowManager::getSingleton().createWindow("QmrGui/Editbox", "plain");
    const std::string green = plain->getProperty("NormalTextColour").c_str();
    CEGUI::WindowManager::getSingleton().destroyWindow(plain);
    // Each corner's colour reads alpha, red, green, blue, so FF00FF00 is opaque green.
    ASSERT_EQ("tl:FF00FF00 tr:FF00FF00 bl:FF00FF00 br:FF00FF00", green);

    ASSERT_EQ(0, login.Create(m_cegui.Root()));  // not shown
    EXPECT_TRUE(static_cast<CEGUI::Editbox&>(Get("background.pPasd")).isTextMasked());
    EXPECT_FALSE(static_cast<CEGUI::Editbox&>(Get("background.pName")).isTextMasked());
    const std::string white = "tl:FFFFFFFF tr:FFFFFFFF bl:FFFFFFFF br:FFFFFFFF";
    EXPECT_EQ(white, Property("background.pName", "NormalTextColour"));
    EXPECT_EQ(white, Property("background.pPasd", "NormalTextColour"));
    // The images and the tick belong to the group's child Item0, not to the group window.
    const CEGUI::Window& item = *Get("background.pSaveName").getChild("Item0");
    EXPECT_EQ("Logon/SaveNameImage0", std::string(item.getProperty("UncheckedImage").c_str()));
    EXPECT_EQ("Logon/SaveNameImage1", std::string(item.getProperty("CheckedImage").c_str()));
    EXPECT_FALSE(SaveNameChecked());
    EXPECT_EQ("", TextOf("background.pName"));
    EXPECT_EQ("", TextOf("background.pPasd"));
    login.Release();
}

TEST_F(LoginTest, TheClickSoundSettingGoesToTheToolkitCutToTheValueBuffer) {
    const std::string long400(400, 'w');
    struct Row {
        std::string iniLines;
        std::string expected;
    };
    // The last row expects 299 of the 400 letters, which is what a buffer of 300 holds beside its
    // terminator. An absent key and an empty one both give an empty setting.
    const Row rows[] = {
        {"", ""},
        {"[Audio]\nClick=click.wav\n", "click.wav"},
        {"[Audio]\nClick=\n", ""},
        {"[Audio]\nClick=" + long400 + "\n", std::string(299, 'w')},
    };
    for (const Row& row : rows) {
        // Cut to 40 characters so that a failure in the long row does not print all 400 letters.
        SCOPED_TRACE(row.iniLines.substr(0, 40));
        WriteLoginIni(row.iniLines);
        RecordingLogin login;
        ASSERT_EQ(0, login.Create(m_cegui.Root()));
        EXPECT_EQ(row.expected, CGuiLoginProbe::ClickSound(login).ToUtf8());
        EXPECT_EQ(row.expected, CGuiLoginProbe::Screen(login).GetClickSound().ToUtf8());
        // The flags are 1 in every row, also when there is no sound to play.
        EXPECT_EQ(1, CGuiLoginProbe::Screen(login).GetClickSoundFlags());
        login.Release();
    }
}

TEST_F(LoginTest, ANonZeroSaveRestoresTheRememberedNameAndTicksTheBox) {
    struct Row {
        const char* saveLine;  // the line of "Save" in [SaveName], or "" for none
        bool restored;
    };
    // Save counts as the number its text starts with: 1abc gives 1 and abc gives 0. Non-zero
    // results restore, 2 and -1 included, while an empty or absent value counts as 0.
    const Row rows[] = {
        {"Save=1\n", true},      {"Save=2\n", true},    {"Save=-1\n", true},
        {"Save=\" 1\"\n", true}, {"Save=1abc\n", true}, {"Save=0\n", false},
        {"Save=abc\n", false},   {"Save=\n", false},    {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.saveLine);
        // csName is written in every row, so the rows that expect no restore show that a stored
        // name alone is not enough.
        WriteLoginIni(std::string("[SaveName]\n") + row.saveLine + "csName=玩家 A\n");
        const std::string iniBefore = m_dir.ReadFile("CLogin.ini");
        RecordingLogin login;
        ASSERT_EQ(0, login.Create(m_cegui.Root()));
        EXPECT_EQ(row.restored ? "玩家 A" : "", TextOf("background.pName"));
        EXPECT_EQ(row.restored, SaveNameChecked());
        EXPECT_EQ("", TextOf("background.pPasd"));
        // Restoring must not write the file back, even where Save has an odd form such as 1abc.
        EXPECT_EQ(iniBefore, m_dir.ReadFile("CLogin.ini"));
        login.Release();
    }
}

// A remembered name longer than any fixed buffer comes back whole at the next Create, and the
// next submission stores it whole again.
TEST_F(LoginTest, ALongRememberedNameComesBackWholeAtEveryCreate) {
    const std::string name(5000, 'n');
    WriteLoginIni("[SaveName]\nSave=1\ncsName=" + name + "\n");
    // The file is written once, before the loop. The first pass reads that text and submits it;
    // the second reads whatever the first submission left, so a name cut while storing shows up
    // there.
    for (int create = 0; create < 2; ++create) {
        SCOPED_TRACE(create);
        RecordingLogin login;
        ASSERT_EQ(0, login.Create(m_cegui.Root()));
        EXPECT_EQ(name.size(), login.GetUserNameW().Str().size());
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 5000-letter texts on a
        // failure.
        EXPECT_TRUE(name == TextOf("background.pName")) << "the account box holds another text";
        // The restored name alone would not pass the submission's checks; the password box must
        // hold something too.
        EXPECT_EQ(0, login.SetDefaultPassword(u"pw"));
        login.AutoLogin();
        EXPECT_EQ(1, login.logins);
        EXPECT_NE(std::string::npos, m_dir.ReadFile("CLogin.ini").find("csName=" + name + "\n"));
        login.Release();
    }
}

// Reading, converting and showing a name take time in proportion to its length: a remembered
// name of two million Chinese characters (a settings file of 6 MB, well inside the 64 MiB one
// may have) comes back whole, supplementary characters included, and is stored whole again.
TEST_F(LoginTest, ARememberedNameOfTwoMillionChineseCharactersComesBackWhole) {
    std::u32string codePoints(2'000'000, U'\0');
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        // Every thousandth character lies outside the basic plane and takes two UTF-16 code units;
        // the others run through U+4E00 to U+9DFF. Index 1 gives 0x4E00 + 7919 = U+6CEF, index 999
        // the supplementary one. In all that is 2,002,000 code units and 6,002,000 bytes of UTF-8.
        codePoints[i] = i % 1000 == 999 ? U'\U00020BB7' : static_cast<char32_t>(0x4E00 + (i * 7919) % 0x5000);
    }
    const CString name = CString::FromCodePoints(codePoints);
    const std::string nameUtf8 = name.ToUtf8();
    WriteLoginIni("[SaveName]\nSave=1\ncsName=" + nameUtf8 + "\n");
    RecordingLogin login;
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    // On a failure only the two lengths are printed, which is enough to tell a cut name from a
    // changed one.
    EXPECT_TRUE(name == login.GetUserNameW())
        << "the account box holds " << login.GetUserNameW().GetLength() << " of " << name.GetLength() << " code units";
    EXPECT_TRUE(SaveNameChecked());
    EXPECT_EQ(0, login.SetDefaultPassword(u"pw"));
    login.AutoLogin();
    EXPECT_NE(std::string::npos, m_dir.ReadFile("CLogin.ini").find("csName=" + nameUtf8 + "\n"));
    login.Release();
}

TEST_F(LoginTest, ARememberedEmptyNameStillTicksTheBox) {
    WriteLoginIni("[SaveName]\nSave=1\ncsName=\n");
    RecordingLogin login;
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    EXPECT_EQ(u"", login.GetUserNameW());
    // The tick follows Save, not the name: an empty remembered name still counts as remembered.
    EXPECT_TRUE(SaveNameChecked());
    // The client's own default replaces the restored name, and the file stays as it was.
    WriteLoginIni("[SaveName]\nSave=1\ncsName=old\n");
    const std::string iniBefore = m_dir.ReadFile("CLogin.ini");
    // The screen is already built, so it does not see "old" in the rewritten file. Setting the
    // defaults changes the boxes only; storing waits for a submission.
    EXPECT_EQ(0, login.SetDefaultUserName(u"new"));
    EXPECT_EQ(0, login.SetDefaultPassword(u""));
    EXPECT_EQ(u"new", login.GetUserNameW());
    EXPECT_EQ(u"", login.GetPassword());
    EXPECT_TRUE(SaveNameChecked());
    EXPECT_EQ(iniBefore, m_dir.ReadFile("CLogin.ini"));
    login.Release();
}
