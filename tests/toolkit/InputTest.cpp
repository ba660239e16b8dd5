// Input through the client entry points: typing into edit boxes, clicking buttons and check
// boxes, keys reaching the listeners of shown screens only.
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <vector>

namespace {

void Type(const std::u32string& text) {
    for (char32_t c : text) GUI::ClientChar(static_cast<unsigned int>(c));
}

std::u32string TextOf(const GUI::Editbox* box) {
    const CEGUI::String& text = box->GetWindow()->getText();
    std::u32string out;
    for (CEGUI::String::size_type i = 0; i < text.length(); ++i) out += static_cast<char32_t>(text[i]);
    return out;
}

}  // namespace

TEST_F(ToolkitTest, TypedCharactersLandInTheActiveEditBox) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    // ASCII, Chinese, and a character beyond the BMP (U+10400, which the CJK font has).
    const std::u32string typed = U"ab1\u767b\u5f55\U00010400";
    built.name->SetActive();
    EXPECT_TRUE(built.name->IsActive());
    Type(typed);
    EXPECT_EQ(typed, TextOf(built.name));
    EXPECT_EQ(U"", TextOf(built.password));

    built.password->SetActive();
    EXPECT_TRUE(built.password->IsActive());
    EXPECT_FALSE(built.name->IsActive());
    Type(U"pw");
    EXPECT_EQ(U"pw", TextOf(built.password));
    EXPECT_EQ(typed, TextOf(built.name));
    // Through the string conversion, the non-BMP character comes back as a surrogate pair.
    EXPECT_EQ(CString(u"ab1\u767b\u5f55\xD801\xDC00"),
              screen.GetStringtoMFCCString(built.name->GetWindow()->getText()));
}

TEST_F(ToolkitTest, ARealClickOnAButtonReachesTheListenerWithItsId) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    HeadlessCegui::Click(*built.enter->GetCeguiWindow());
    HeadlessCegui::Click(*built.exit->GetCeguiWindow());
    ASSERT_EQ(2u, screen.clicks.size());
    EXPECT_EQ("background.pLogon", screen.clicks[0].name);
    EXPECT_EQ(20000, screen.clicks[0].id);
    EXPECT_EQ(0, screen.clicks[0].kind);
    EXPECT_EQ("", screen.clicks[0].value);
    EXPECT_EQ(20002, screen.clicks[1].id);
    // A click next to the buttons is nobody's.
    HeadlessCegui::ClickAt(CEGUI::Vector2f(10, 590));
    EXPECT_EQ(2u, screen.clicks.size());
}

TEST_F(ToolkitTest, AClickTogglesTheCheckBox) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    CUIntArray selected;
    HeadlessCegui::Click(*built.saveName->GetCeguiWindow());
    built.saveName->GetSelect(selected);
    ASSERT_EQ(1, selected.GetSize());
    EXPECT_EQ(0u, selected[0]);
    HeadlessCegui::Click(*built.saveName->GetCeguiWindow());
    CUIntArray after;
    built.saveName->GetSelect(after);
    EXPECT_TRUE(after.IsEmpty());
}

// A player's double (and triple) click is two (three) clicks on a button and a check box: CEGUI
// turns the second press into a double-click event, which must still press the control.
TEST_F(ToolkitTest, EveryPressOfAFastMultiClickCountsOnButtonsAndCheckBoxes) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    // CEGUI's own multi-click detection, with a timeout no test run can outlast.
    context.setMouseButtonMultiClickTolerance(CEGUI::Sizef(12, 12));
    context.setMouseButtonMultiClickTimeout(3600.0);
    const struct {
        int presses;
        bool ticked;
    } cases[] = {{2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        CUIntArray before;
        built.saveName->GetSelect(before);
        ASSERT_TRUE(before.IsEmpty());
        for (int i = 0; i < c.presses; ++i) HeadlessCegui::Click(*built.saveName->GetCeguiWindow());
        CUIntArray after;
        built.saveName->GetSelect(after);
        EXPECT_EQ(c.ticked, !after.IsEmpty());
        if (!after.IsEmpty())
            HeadlessCegui::Click(*built.saveName->GetCeguiWindow());  // a single click: far from the last
        HeadlessCegui::ClickAt(CEGUI::Vector2f(10, 590));             // ends the multi-click
    }
    const std::size_t before = screen.clicks.size();
    for (int i = 0; i < 3; ++i) HeadlessCegui::Click(*built.enter->GetCeguiWindow());
    ASSERT_EQ(before + 3, screen.clicks.size());
    for (std::size_t i = before; i < screen.clicks.size(); ++i) EXPECT_EQ(20000, screen.clicks[i].id);
}

// Ctrl+A selects a box's whole text, as in a desktop's text boxes; A alone, or with Alt, does
// not (its text comes as a character); a masked box selects too (it still refuses copy).
TEST_F(ToolkitTest, ControlAndASelectsTheWholeTextOfTheFocusedBox) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    const struct {
        std::vector<unsigned int> held;  // CEGUI scan codes held before A
        bool selects;
    } cases[] = {{{CEGUI::Key::LeftControl}, true},
                 {{CEGUI::Key::RightControl}, true},
                 {{}, false},
                 {{CEGUI::Key::LeftControl, CEGUI::Key::LeftAlt}, false}};
    for (const GUI::Editbox* box : {built.name, built.password}) {
        auto* editbox = static_cast<CEGUI::Editbox*>(box->GetCeguiWindow());
        editbox->setText("account");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.held.size());
            editbox->activate();
            editbox->setSelection(0, 0);
            editbox->setCaretIndex(3);
            for (unsigned int key : c.held) GUI::ClientKeyDown(key);
            GUI::ClientKeyDown(CEGUI::Key::A);
            GUI::ClientKeyUp(CEGUI::Key::A);
            for (unsigned int key : c.held) GUI::ClientKeyUp(key);
            EXPECT_EQ(c.selects ? 7u : 0u, editbox->getSelectionLength());
            EXPECT_EQ(CEGUI::String("account"), editbox->getText());
        }
    }
}

TEST_F(ToolkitTest, OnlyARegisteredListenerOfAShownScreenGetsEvents) {
    RecordingScreen screen;
    RecordingScreen bystander;
    const BuiltScreen built = Build(screen);

    // Not registered: the screen is hidden and nothing arrives.
    GUI::ClientKeyDown(CEGUI::Key::Tab);
    EXPECT_TRUE(screen.keys.empty());

    ASSERT_EQ(0, screen.CreateListener(m_cegui.Root(), u"background.pRealBack", true));
    EXPECT_TRUE(built.realBack->IsVisible());
    GUI::ClientKeyDown(CEGUI::Key::Tab);
    GUI::ClientKeyUp(CEGUI::Key::Tab);
    HeadlessCegui::Click(*built.enter->GetCeguiWindow());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 15}, {0, 15}}), screen.keys);
    EXPECT_EQ(1u, screen.clicks.size());
    EXPECT_TRUE(bystander.keys.empty());
    EXPECT_TRUE(bystander.clicks.empty());

    // Registered but hidden: nothing.
    built.realBack->Hide();
    GUI::ClientKeyDown(CEGUI::Key::Return);
    EXPECT_EQ(2u, screen.keys.size());
    built.realBack->Show();

    // Unregistered: the screen is hidden again and nothing arrives.
    ASSERT_EQ(0, screen.CreateListener(m_cegui.Root(), u"background.pRealBack", false));
    EXPECT_FALSE(built.realBack->IsVisible());
    GUI::ClientKeyDown(CEGUI::Key::Return);
    built.realBack->Show();
    HeadlessCegui::Click(*built.enter->GetCeguiWindow());
    EXPECT_EQ(2u, screen.keys.size());
    EXPECT_EQ(1u, screen.clicks.size());

    EXPECT_EQ(-1, screen.CreateListener(m_cegui.Root(), u"no.such.screen", true));
}

// Two builders make the same screen: each keeps the names, finds its own controls by them and
// hears its own screen's clicks, and the keys typed into its screen; either may go first.
TEST_F(ToolkitTest, TwoScreensOfOneDesignKeepTheNamesAndEachHearsItsOwn) {
    RecordingScreen first;
    RecordingScreen second;
    const BuiltScreen a = BuildShown(first);
    const BuiltScreen b = BuildShown(second);
    ASSERT_NE(nullptr, b.realBack->GetCeguiWindow());
    ASSERT_NE(nullptr, b.box->GetCeguiWindow());
    EXPECT_EQ(u"background.pRealBack", b.realBack->GetName());
    EXPECT_EQ(u"background.pLogon", b.enter->GetName());
    EXPECT_EQ(a.name->GetCeguiWindow(), first.Info("background.pName"));
    EXPECT_EQ(b.name->GetCeguiWindow(), second.Info("background.pName"));

    HeadlessCegui::Click(*b.enter->GetCeguiWindow());  // the second lies over the first
    EXPECT_EQ(1u, second.clicks.size());
    EXPECT_TRUE(first.clicks.empty());
    b.realBack->Hide();
    HeadlessCegui::Click(*a.enter->GetCeguiWindow());
    EXPECT_EQ(1u, first.clicks.size());
    EXPECT_EQ(1u, second.clicks.size());
    b.realBack->Show();

    b.name->SetActive();
    GUI::ClientKeyDown(CEGUI::Key::Tab);
    a.name->SetActive();
    GUI::ClientKeyDown(CEGUI::Key::Return);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 15}}), second.keys);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 28}}), first.keys);

    first.CreateListener(nullptr, u"background.pRealBack", false);
    first.UnloadAll();
    first.UnloadGui();
    GUI::ClientFramePump(0.016);
    EXPECT_EQ(CEGUI::String("Logon/EnterImage"), b.enter->GetCeguiWindow()->getProperty("NormalImage"));
    HeadlessCegui::Click(*b.enter->GetCeguiWindow());
    EXPECT_EQ(2u, second.clicks.size());
    second.CreateListener(nullptr, u"background.pRealBack", false);
    second.UnloadAll();
    second.UnloadGui();
    EXPECT_EQ(nullptr, m_cegui.Context().getRootWindow()) << "the design area and its layers went with the screens";
}

TEST_F(ToolkitTest, TheMouseCursorIsShownAndHiddenWithAnImage) {
    RecordingScreen screen;
    ASSERT_EQ(0, screen.SetMouseCursor(&m_cegui.System(), true, 1));
    const CEGUI::MouseCursor& cursor = m_cegui.Context().getMouseCursor();
    EXPECT_TRUE(cursor.isVisible());
    ASSERT_NE(nullptr, cursor.getDefaultImage());
    EXPECT_EQ(CEGUI::String("QmrGui/MouseArrow"), cursor.getDefaultImage()->getName());
    ASSERT_EQ(0, screen.SetMouseCursor(&m_cegui.System(), false, 1));
    EXPECT_FALSE(cursor.isVisible());
}
