// The message box: text, OK button, answers by click and by Return.
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

namespace {

// Reads the caption from the child window named "Text", since the box's own window is only its
// parent. CEGUI throws when a child of that name does not exist, so a renamed child fails the test
// rather than comparing as empty.
CEGUI::String TextOf(GUI::Msgbox* box) { return box->GetCeguiWindow()->getChild("Text")->getText(); }

}  // namespace

TEST_F(ToolkitTest, SetTextShowsTheBoxWithItsTextAndOkButton) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    ASSERT_NE(nullptr, built.box->m_OkButton.GetCeguiWindow());
    EXPECT_FALSE(built.box->IsVisible());
    built.box->SetText(u"\u8fde\u63a5\u8d85\u65f6", -1, 0);
    EXPECT_TRUE(built.box->IsVisible());
    EXPECT_TRUE(built.box->m_OkButton.IsVisible());
    // The cast to utf8 makes CEGUI decode the bytes as UTF-8; a plain char pointer would turn each
    // byte into a character of its own. The literal spells the same four characters as the escapes
    // passed to SetText.
    EXPECT_EQ(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>("连接超时")), TextOf(built.box));
    EXPECT_EQ(CEGUI::String("QmrGui-CJK"), built.box->GetCeguiWindow()->getChild("Text")->getFont()->getName());
    // 0x8FDE is the first character of the text. A string can be stored correctly and still have
    // no glyph, so the font is asked too.
    EXPECT_TRUE(built.box->GetCeguiWindow()->getChild("Text")->getFont()->isCodepointAvailable(0x8FDE));
}

TEST_F(ToolkitTest, AHiddenOkButtonStaysHiddenUntilTheNextText) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    built.box->SetText(u"\u8bf7\u7a0d\u540e", -1, 0);
    // Hiding has to follow SetText, which shows the button again each time, as the second call
    // below proves.
    built.box->m_OkButton.Hide();
    EXPECT_TRUE(built.box->IsVisible());
    EXPECT_FALSE(built.box->m_OkButton.IsVisible());
    built.box->SetText(u"\u8fde\u63a5\u8d85\u65f6", -1, 0);
    EXPECT_TRUE(built.box->m_OkButton.IsVisible());
}

TEST_F(ToolkitTest, ClickingOkHidesTheBoxAndAnswersWithKind100) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    // The two numbers come back in the answer: 42 as the click's id and 7 as its value, in text
    // form "7".
    built.box->SetText(u"x", 42, 7);
    HeadlessCegui::Click(*built.box->m_OkButton.GetCeguiWindow());
    EXPECT_FALSE(built.box->IsVisible());
    ASSERT_EQ(1u, screen.clicks.size());
    // The answer carries the box's name, not the button's, although the button was clicked.
    EXPECT_EQ("background.pBox", screen.clicks[0].name);
    EXPECT_EQ(42, screen.clicks[0].id);
    EXPECT_EQ(100, screen.clicks[0].kind);
    EXPECT_EQ("7", screen.clicks[0].value);
}

TEST_F(ToolkitTest, TheBoxCoversTheScreenWhileUp) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    built.box->SetText(u"x", -1, 0);
    HeadlessCegui::Click(*built.enter->GetCeguiWindow());
    EXPECT_TRUE(screen.clicks.empty());
    // Characters do not reach the edit box behind it; keys still reach the listener.
    built.name->SetActive();
    GUI::ClientChar('a');
    EXPECT_EQ(CEGUI::String(""), built.name->GetWindow()->getText());
    GUI::ClientKeyDown(CEGUI::Key::Tab);
    // 15 is CEGUI's scan code for Tab (0x0F).
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 15}}), screen.keys);
}

TEST_F(ToolkitTest, ReturnClosesTheBoxOnlyWithOkVisibleAndAfterTheListenerSawIt) {
    struct Row {
        const char* what;
        bool hideOk;
        unsigned int key;
        bool closes;
    };
    const Row rows[] = {
        {"Return with OK visible", false, CEGUI::Key::Return, true},
        {"keypad Enter with OK visible", false, CEGUI::Key::NumpadEnter, true},
        {"Return with OK hidden", true, CEGUI::Key::Return, false},
        {"Tab", false, CEGUI::Key::Tab, false},
    };
    for (const Row& row : rows) {
        RecordingScreen screen;
        const BuiltScreen built = BuildShown(screen);
        built.box->SetText(u"x", 5, 1);
        if (row.hideOk) built.box->m_OkButton.Hide();
        // Stays false if the listener is never called, so the check below proves both that the key
        // reached it and that the box was still up then.
        bool boxUpWhenSeen = false;
        screen.onKey = [&](RecordingScreen&) { boxUpWhenSeen = built.box->IsVisible(); };
        GUI::ClientKeyDown(row.key);
        EXPECT_TRUE(boxUpWhenSeen) << row.what;
        EXPECT_EQ(!row.closes, built.box->IsVisible()) << row.what;
        if (row.closes) {
            ASSERT_EQ(1u, screen.clicks.size()) << row.what;
            EXPECT_EQ(5, screen.clicks[0].id);
            EXPECT_EQ(100, screen.clicks[0].kind);
            EXPECT_EQ("1", screen.clicks[0].value);
        } else {
            EXPECT_TRUE(screen.clicks.empty()) << row.what;
        }
        // Each row builds the same window names, so this row's windows go first.
        screen.UnloadAll();
        screen.UnloadGui();
    }
}

// The listener runs before the box handles the key, so a box that looked only at its state
// afterwards would take the new prompt for the one being answered and close it unread.
TEST_F(ToolkitTest, AReturnThatPutsUpANewTextDoesNotCloseIt) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    // Box down when Return arrives; the listener answers by showing a prompt.
    screen.onKey = [&](RecordingScreen&) { built.box->SetText(u"\u8bf7\u8f93\u5165\u5bc6\u7801", -1, 0); };
    GUI::ClientKeyDown(CEGUI::Key::Return);
    EXPECT_TRUE(built.box->IsVisible());
    // Box up when Return arrives, and the listener replaces its text: still up.
    GUI::ClientKeyDown(CEGUI::Key::Return);
    EXPECT_TRUE(built.box->IsVisible());
    // Neither Return counted as an answer, not even for the text that was replaced.
    EXPECT_TRUE(screen.clicks.empty());
    // With no listener to renew the text, the same key now closes the box, which shows that the
    // new text alone kept it up before.
    screen.onKey = nullptr;
    GUI::ClientKeyDown(CEGUI::Key::Return);
    EXPECT_FALSE(built.box->IsVisible());
}
