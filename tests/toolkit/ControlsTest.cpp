// The controls as CEGUI windows: names, tree, placement, properties, images.
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

namespace {

// Turns a rectangle in design pixels into the fractions of the parent that a relative placement
// must have, with zero pixel offsets. CEGUI::URect holds edges, not sizes, so width and height are
// added to the origin first: 300, 400, 80, 30 gives left 300/800 = 0.375, top 400/600, right
// 380/800 = 0.475 and bottom 430/600.
CEGUI::URect DesignArea(float x, float y, float w, float h) {
    return CEGUI::URect(CEGUI::UDim(x / 800, 0), CEGUI::UDim(y / 600, 0), CEGUI::UDim((x + w) / 800, 0),
                        CEGUI::UDim((y + h) / 600, 0));
}

}  // namespace

TEST_F(ToolkitTest, ControlsAreCeguiWindowsInTheTreeTheScreenAskedFor) {
    RecordingScreen screen;
    const BuiltScreen built = Build(screen);

    CEGUI::Window* top = built.realBack->GetCeguiWindow();
    // An ASSERT leaves the test here, since the lines below dereference the pointer; EXPECT would
    // carry on and crash on null.
    ASSERT_NE(nullptr, top);
    // Top controls sit in the design area, a child of the root window.
    ASSERT_NE(nullptr, top->getParent());
    EXPECT_EQ(CEGUI::String("QmrGuiDesign"), top->getParent()->getName());
    EXPECT_EQ(m_cegui.Context().getRootWindow(), top->getParent()->getParent());
    EXPECT_FALSE(top->isVisible()) << "a top control waits hidden for its listener";
    struct Expected {
        const GUI::WindowCommon* control;
        const char* name;
        const char* parent;
        const char* type;
    };
    // Each row names the direct parent, so the table fixes the nesting as well as the names: the
    // message box hangs from background.pRealBack, beside the background and not inside it.
    const Expected table[] = {
        {built.background, "background.pBackground", "background.pRealBack", "QmrGui/StaticImage"},
        {built.textBack, "background.pTextBack", "background.pBackground", "QmrGui/StaticImage"},
        {built.enter, "background.pLogon", "background.pTextBack", "QmrGui/ImageButton"},
        {built.exit, "background.pExit", "background.pTextBack", "QmrGui/ImageButton"},
        {built.name, "background.pName", "background.pTextBack", "QmrGui/Editbox"},
        {built.password, "background.pPasd", "background.pTextBack", "QmrGui/Editbox"},
        {built.saveName, "background.pSaveName", "background.pTextBack", "QmrGui/CheckGroup"},
        {built.box, "background.pBox", "background.pRealBack", "QmrGui/MessageBox"},
    };
    for (const Expected& row : table) {
        CEGUI::Window* window = row.control->GetCeguiWindow();
        ASSERT_NE(nullptr, window) << row.name;
        EXPECT_EQ(row.name, CString(row.control->GetName()).ToUtf8());
        EXPECT_EQ(CEGUI::String(row.name), window->getName());
        EXPECT_EQ(CEGUI::String(row.parent), window->getParent()->getName()) << row.name;
        EXPECT_EQ(CEGUI::String(row.type), window->getType()) << row.name;
        EXPECT_EQ(CEGUI::String("QmrGui-CJK"), window->getFont()->getName()) << row.name;
        // The lookup by full dotted name has to give back the same window object the control
        // holds, not merely one with an equal name.
        EXPECT_EQ(window, screen.Info(CEGUI::String(row.name))) << row.name;
    }
    // An unknown name gives null, where CEGUI's own getChild would throw.
    EXPECT_EQ(nullptr, screen.Info("background.pNoSuchControl"));
    // In CEGUI this flag orders a window among its siblings only: the exit button stays over the
    // other children of background.pTextBack, and the box over background.pBackground.
    EXPECT_TRUE(built.exit->GetCeguiWindow()->isAlwaysOnTop());
    EXPECT_TRUE(built.box->GetCeguiWindow()->isAlwaysOnTop());
    EXPECT_FALSE(built.box->GetCeguiWindow()->isVisible()) << "a message box waits for a text";
}

// The check that the font can draw reads glyph metrics only: each page of 256 glyphs gets its
// texture when text of it is first measured or drawn, not while the screen is built.
TEST_F(ToolkitTest, BuildingAScreenRasterisesNoGlyphPageOfItsFont) {
    RecordingScreen screen;
    const BuiltScreen built = Build(screen);
    ASSERT_NE(nullptr, built.name->GetCeguiWindow());
    const CEGUI::Font* font = built.name->GetCeguiWindow()->getFont();
    ASSERT_NE(nullptr, font);
    // The baseline is taken after the screen is built. If building had already made the Latin
    // page, measuring "OK" would add no texture and the check for one more would fail.
    const std::size_t textures = m_cegui.TextureCount();
    EXPECT_GT(font->getTextAdvance("OK"), 0.0f);
    EXPECT_EQ(textures + 1, m_cegui.TextureCount()) << "measuring Latin text makes the Latin page, once";
    // The same two letters in another order lie on the page already made, so the count must not
    // move again.
    EXPECT_GT(font->getTextAdvance("KO"), 0.0f);
    EXPECT_EQ(textures + 1, m_cegui.TextureCount());
}

TEST_F(ToolkitTest, PlacementEntriesBecomeUnifiedDimensionsOfTheDesignSpace) {
    RecordingScreen screen;
    const BuiltScreen built = Build(screen);
    EXPECT_EQ(DesignArea(0, 0, 800, 600), built.realBack->GetCeguiWindow()->getArea());
    // The area is relative to the parent, so it reads as design pixels only because the parents
    // fill the design. The pixel checks below confirm it: 0.1 of the parent's width has to come
    // out as 80.
    EXPECT_EQ(DesignArea(300, 400, 80, 30), built.enter->GetCeguiWindow()->getArea());
    EXPECT_EQ(DesignArea(700, 10, 40, 40), built.exit->GetCeguiWindow()->getArea());
    EXPECT_EQ(DesignArea(300, 340, 200, 24), built.password->GetCeguiWindow()->getArea());
    EXPECT_EQ(DesignArea(300, 370, 17, 17), built.saveName->GetCeguiWindow()->getArea());

    // Shown on an 800 x 600 display, design pixels are display pixels.
    ASSERT_EQ(0, screen.CreateListener(m_cegui.Root(), u"background.pRealBack", true));
    const CEGUI::Rectf enter = built.enter->GetCeguiWindow()->getUnclippedOuterRect().get();
    EXPECT_FLOAT_EQ(300, enter.left());
    EXPECT_FLOAT_EQ(400, enter.top());
    EXPECT_FLOAT_EQ(80, enter.getWidth());
    EXPECT_FLOAT_EQ(30, enter.getHeight());
}

TEST_F(ToolkitTest, AMissingOrMalformedPlacementGivesAnEmptyControlAtTheOriginAndALogLine) {
    // Each entry breaks the four-number form in its own way: three numbers, words, a negative
    // width, a fifth number. The key "Missing" has no entry at all.
    m_dir.WriteFile("Bad.ini", "[Logon]\nShort=1,2,3\nWords=a,b,c,d\nNegative=1,2,-3,4\nTrailing=1,2,3,4,5\n");
    RecordingScreen screen;
    const char* keys[] = {"Missing", "Short", "Words", "Negative", "Trailing"};
    for (const char* key : keys) {
        const CString name = CString::FromUtf8(std::string("bad.") + key);
        GUI::Button* button =
            screen.AddButtonGui(name, u"Logon", u"EnterImage", u"Logon", CString::FromUtf8(key), u".\\Bad.ini", 1);
        ASSERT_NE(nullptr, button->GetCeguiWindow()) << key;
        EXPECT_EQ(DesignArea(0, 0, 0, 0), button->GetCeguiWindow()->getArea()) << key;
        // The log is searched for section and key together, so each bad entry needs a line that
        // names it.
        EXPECT_NE(std::string::npos, LogText().find(std::string("[Logon] ") + key)) << key;
    }
}

TEST_F(ToolkitTest, TheFixedPixelFlagKeepsDesignPixelsAsPixels) {
    RecordingScreen screen;
    screen.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1);
    GUI::Button* fixed =
        screen.AddButtonGui(u"fixed", u"Logon", u"EnterImage", u"Logon", u"Enter", u".\\CLogin.ini", 0);
    // With the last argument 0 the numbers move from the relative part to the pixel offset: right
    // is 300 + 80 = 380 and bottom 400 + 30 = 430. With zero scales the control does not grow with
    // its parent.
    EXPECT_EQ(CEGUI::URect(CEGUI::UDim(0, 300), CEGUI::UDim(0, 400), CEGUI::UDim(0, 380), CEGUI::UDim(0, 430)),
              fixed->GetCeguiWindow()->getArea());
}

TEST_F(ToolkitTest, ButtonsShowTheirImagesWithHoverAndPushedFallingBack) {
    RecordingScreen screen;
    const BuiltScreen built = Build(screen);
    struct Row {
        const GUI::Button* button;
        const char* normal;
        const char* hover;
        const char* pushed;
    };
    // The enter button has a hover image, which also serves as its pushed one; the exit button
    // falls back to its normal image for both.
    const Row rows[] = {
        {built.enter, "Logon/EnterImage", "Logon/EnterImageHover", "Logon/EnterImageHover"},
        {built.exit, "Logon/ExitImage", "Logon/ExitImage", "Logon/ExitImage"},
    };
    for (const Row& row : rows) {
        CEGUI::Window* window = row.button->GetCeguiWindow();
        EXPECT_EQ(CEGUI::String(row.normal), window->getProperty("NormalImage"));
        EXPECT_EQ(CEGUI::String(row.hover), window->getProperty("HoverImage"));
        EXPECT_EQ(CEGUI::String(row.pushed), window->getProperty("PushedImage"));
    }
    const CEGUI::Image& enter = CEGUI::ImageManager::getSingleton().get("Logon/EnterImage");
    // The image keeps its own 20 x 10 size, although the button that shows it is placed at 80 x
    // 30.
    EXPECT_EQ(CEGUI::Sizef(20, 10), enter.getRenderedSize());
}

TEST_F(ToolkitTest, AButtonWhoseImageIsMissingHasNoImageAndTheLogSaysSo) {
    RecordingScreen screen;
    screen.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1);
    // The image set is loaded first, so what cannot be found is the image within it. The button is
    // still made.
    GUI::Button* button = screen.AddButtonGui(u"b", u"Logon", u"LoginImage", u"Logon", u"Enter", u".\\CLogin.ini", 1);
    ASSERT_NE(nullptr, button->GetCeguiWindow());
    EXPECT_EQ(CEGUI::String(""), button->GetCeguiWindow()->getProperty("NormalImage"));
    EXPECT_NE(std::string::npos, LogText().find("Logon/LoginImage"));
}

TEST_F(ToolkitTest, EditBoxesHaveTheTextColourAndMasking) {
    RecordingScreen screen;
    const BuiltScreen built = Build(screen);
    CEGUI::Window* name = screen.Info("background.pName");
    name->setProperty("NormalTextColour", "FFFFFFFF");
    // One colour is written, but CEGUI reads the property back as a colour for each of the four
    // corners.
    EXPECT_EQ(CEGUI::String("tl:FFFFFFFF tr:FFFFFFFF bl:FFFFFFFF br:FFFFFFFF"), name->getProperty("NormalTextColour"));
    EXPECT_FALSE(static_cast<CEGUI::Editbox*>(built.name->GetWindow())->isTextMasked());
    EXPECT_TRUE(static_cast<CEGUI::Editbox*>(built.password->GetWindow())->isTextMasked());
    // Masking can be switched after the screen is built; the result is read from the CEGUI edit
    // box itself.
    built.password->setTextMasked(false);
    EXPECT_FALSE(static_cast<CEGUI::Editbox*>(built.password->GetWindow())->isTextMasked());
}

TEST_F(ToolkitTest, CheckBoxSelectionIsReportedByIndex) {
    RecordingScreen screen;
    const BuiltScreen built = Build(screen);
    CUIntArray selected;
    built.saveName->GetSelect(selected);
    EXPECT_TRUE(selected.IsEmpty());
    built.saveName->SetCheckSelect(0, true);
    built.saveName->GetSelect(selected);
    ASSERT_EQ(1, selected.GetSize());
    EXPECT_EQ(0u, selected[0]);
    // Each check box is a child window named "Item" plus its index, the same index that
    // SetCheckSelect and GetSelect use.
    CEGUI::Window* item = built.saveName->GetCeguiWindow()->getChild("Item0");
    EXPECT_EQ(CEGUI::String("Logon/SaveNameImage0"), item->getProperty("UncheckedImage"));
    EXPECT_EQ(CEGUI::String("Logon/SaveNameImage1"), item->getProperty("CheckedImage"));

    RecordingScreen other;
    // Three items, so the valid indices are 0 to 2.
    GUI::CheckBox* group = other.AddCheckBoxGui(u"group", u"", u"", u"Logon", u"SaveName", u".\\CLogin.ini", 1, 3);
    group->SetCheckSelect(2, true);
    group->SetCheckSelect(7, true);  // no such item: nothing
    CUIntArray three;
    group->GetSelect(three);
    ASSERT_EQ(1, three.GetSize());
    EXPECT_EQ(2u, three[0]);
    // An array that holds something already is replaced, not added to.
    group->GetSelect(three);
    ASSERT_EQ(1, three.GetSize());
    EXPECT_EQ(2u, three[0]);
    group->SetCheckSelect(2, false);
    group->GetSelect(three);
    EXPECT_TRUE(three.IsEmpty());
}

TEST_F(ToolkitTest, EveryLookDrawsInEveryStateWithoutCeguiErrors) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    unsigned char pixels[4] = {10, 20, 30, 255};
    // One pixel at 32 bits is exactly the four bytes of the array.
    built.background->SetImageFromData(reinterpret_cast<char*>(pixels), 1, 1, 32, false);
    // CEGUI::String takes each byte of a plain char string as one character, so UTF-8 text has to
    // be passed as utf8 to be decoded.
    built.name->GetWindow()->setText(reinterpret_cast<const CEGUI::utf8*>("登录 abc"));
    built.name->SetActive();
    // The selection counts characters, not bytes: 0 to 2 covers the two Chinese ones, and the text
    // after them is drawn unselected.
    static_cast<CEGUI::Editbox*>(built.name->GetWindow())->setSelection(0, 2);
    built.password->GetWindow()->setText("secret");
    built.saveName->SetCheckSelect(0, true);
    screen.SetMouseCursor(&m_cegui.System(), true, 1);
    m_cegui.System().renderAllGUIContexts();
    // Hover and pushed states, then the message box over everything.
    GUI::ClientMouseMove(340, 415);
    GUI::ClientMouseButtonDown(0);
    // Drawn between button down and button up, as the pushed state ends with the release.
    m_cegui.System().renderAllGUIContexts();
    GUI::ClientMouseButtonUp(0);
    built.box->SetText(u"\u8fde\u63a5\u8d85\u65f6", -1, 0);
    GUI::ClientMouseMove(400, 350);
    m_cegui.System().renderAllGUIContexts();
    // Disabling comes last because disabled widgets no longer take the input that the hover and
    // pushed states above need.
    built.saveName->GetCeguiWindow()->getChild("Item0")->disable();
    built.enter->GetCeguiWindow()->disable();
    built.name->GetWindow()->disable();
    m_cegui.System().renderAllGUIContexts();
    // Read after the last frame, so one search covers all four renderings. CEGUI logs its
    // exceptions when they are created, so even one that was caught on the way shows up here.
    const std::string log = LogText();
    EXPECT_EQ(std::string::npos, log.find("Exception")) << log;
    EXPECT_EQ(std::string::npos, log.find("QmrGui:")) << log;
}
