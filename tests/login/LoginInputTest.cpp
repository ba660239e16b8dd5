// Keys and clicks: focus moves, submission by key, the keypad's decimal key, button clicks and
// message-box answers, through the toolkit's client entry points and, for events the toolkit
// never produces, through the listener callbacks themselves.
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

namespace {

// Drives the login screen through simulated input and compares what follows with expected rows.
// Each test builds a shown screen on a RecordingLogin, prepares texts, focus and sometimes a
// message box, and then sends the event. The outcome is read from three places: the two edit
// boxes, the message box, and the callbacks the recorder has counted. Release ends each screen, so
// the table-driven tests start every row afresh.
enum class Focus { None, Name, Password };

constexpr unsigned int kTab = 15;
constexpr unsigned int kReturn = 28;
constexpr unsigned int kNumpadEnter = 156;
constexpr unsigned int kNumpadDecimal = 83;
constexpr unsigned int kEscape = 1;
constexpr unsigned int kArrowUp = 200;
constexpr unsigned int kPeriod = 52;

const char* const kName = "background.pName";
const char* const kPassword = "background.pPasd";

// Focus::None does nothing here: it clears no focus, so it holds only on a screen where neither
// box has been taken yet.
void Take(Focus focus) {
    if (focus == Focus::Name) LoginTest::Click(kName);
    if (focus == Focus::Password) LoginTest::Click(kPassword);
}

Focus FocusNow() {
    const bool name = LoginTest::IsActive(kName);
    const bool password = LoginTest::IsActive(kPassword);
    if (name && password) return Focus::None;  // never both; reads as a failure below
    return name ? Focus::Name : password ? Focus::Password : Focus::None;
}

}  // namespace

TEST_F(LoginTest, KeysMoveTheFocusAndSubmitFromThePasswordBox) {
    struct Row {
        unsigned int key;
        Focus before;
        bool boxUp;
        Focus after;
        bool submits;
    };
    // Each row reads key, focus before, box up, focus after, submits. For example, Tab from the
    // account box with the message box up leaves the focus on the account box and submits nothing,
    // while the same key without the box moves on to the password.
    const Row rows[] = {
        {kTab, Focus::None, false, Focus::Name, false},
        {kTab, Focus::Name, false, Focus::Password, false},
        {kTab, Focus::Password, false, Focus::Name, false},
        {kReturn, Focus::None, false, Focus::Name, false},
        {kReturn, Focus::Name, false, Focus::Password, false},
        {kReturn, Focus::Password, false, Focus::Password, true},
        {kNumpadEnter, Focus::None, false, Focus::Name, false},
        {kNumpadEnter, Focus::Name, false, Focus::Password, false},
        {kNumpadEnter, Focus::Password, false, Focus::Password, true},
        {kTab, Focus::Name, true, Focus::Name, false},
        {kTab, Focus::None, true, Focus::None, false},
        // A box answered by a key gives the focus back to the box that had it, else to the
        // account box; Escape answers it too.
        {kReturn, Focus::Password, true, Focus::Password, false},
        {kReturn, Focus::None, true, Focus::Name, false},
        {kNumpadEnter, Focus::Name, true, Focus::Name, false},
        {kEscape, Focus::Password, true, Focus::Password, false},
        {kEscape, Focus::None, true, Focus::Name, false},
        {kEscape, Focus::Password, false, Focus::Password, false},
        {kArrowUp, Focus::Name, false, Focus::Name, false},
        {kPeriod, Focus::Password, false, Focus::Password, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("key " + std::to_string(row.key) + " from focus " + std::to_string(static_cast<int>(row.before)) +
                     (row.boxUp ? " with the box up" : ""));
        RecordingLogin login;
        BuildShown(login);
        // Both texts are filled so that a submission passes its checks. With an empty account,
        // Return would bring up a prompt and the login count would stay 0.
        login.SetDefaultUserName(u"account");
        login.SetDefaultPassword(u"password");
        // Setting the texts must not take the focus, or the rows that start from Focus::None would
        // test something else.
        ASSERT_EQ(Focus::None, FocusNow());
        Take(row.before);
        ASSERT_EQ(row.before, FocusNow());
        // Raised only after the focus is taken, so that there is an earlier focus to keep or give
        // back.
        if (row.boxUp) login.MyMsg(u"提示");

        GUI::ClientKeyDown(row.key);
        GUI::ClientKeyUp(row.key);

        EXPECT_EQ(row.after, FocusNow());
        // Return in the password box with the message box up expects 0: the key that answers the
        // box must not also submit.
        EXPECT_EQ(row.submits ? 1 : 0, login.logins);
        // The text is checked apart from visibility, because an answered box is hidden yet still
        // reads 提示.
        EXPECT_EQ(row.submits ? "请稍后" : row.boxUp ? "提示" : "", MessageBox().text);
        // Return, keypad Enter and Escape answer a box that was up (the toolkit's doing); Tab
        // does not.
        const bool answered = row.boxUp && row.key != kTab;
        // Return from the password box submits, so the wait box is up; Return on a raised box
        // hides it; Tab leaves a raised box standing.
        EXPECT_EQ(row.submits || (row.boxUp && !answered), MessageBox().visible);
        EXPECT_EQ(answered ? 1u : 0u, login.answers.size());
        EXPECT_EQ(u"account", login.GetUserNameW());
        EXPECT_EQ(u"password", login.GetPassword());
        login.Release();
    }
}

TEST_F(LoginTest, AKeyEventWhoseStateIsNotPressedDoesNothing) {
    RecordingLogin login;
    BuildShown(login);
    login.SetDefaultUserName(u"account");
    login.SetDefaultPassword(u"password");
    GUI::Window& listener = CGuiLoginProbe::Listener(login);
    // None has to come first: both passes share one screen, and once the password box is taken
    // nothing here gives the focus up.
    for (Focus focus : {Focus::None, Focus::Password}) {
        if (focus == Focus::Password) Take(focus);
        for (unsigned int key : {kTab, kReturn, kNumpadEnter, kNumpadDecimal}) {
            SCOPED_TRACE(key);
            GUI::ClientKeyUp(key);  // state 0
            for (int state : {0, 2, -1}) listener.OnGuiListenKey(state, static_cast<int>(key));
            EXPECT_EQ(focus, FocusNow());
        }
    }
    // Checked once after both passes, so a callback from any key and state combination shows up
    // here.
    EXPECT_EQ(0, login.CallbackCount());
    EXPECT_FALSE(MessageBox().visible);
    EXPECT_EQ(u"account", login.GetUserNameW());
    EXPECT_EQ(u"password", login.GetPassword());
    login.Release();
}

TEST_F(LoginTest, TheKeypadDecimalKeyTypesAFullStopIntoTheActiveBoxEvenBehindTheMessageBox) {
    struct Row {
        Focus focus;
        bool boxUp;
        const char16_t* name;
        const char16_t* password;
    };
    const Row rows[] = {
        {Focus::Name, false, u"ab.", u"pw"},
        {Focus::Password, false, u"ab", u"pw."},
        {Focus::Name, true, u"ab.", u"pw"},
        {Focus::None, false, u"ab", u"pw"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.focus));
        RecordingLogin login;
        BuildShown(login);
        login.SetDefaultUserName(u"ab");
        login.SetDefaultPassword(u"pw");
        Take(row.focus);
        // The caret at the end of the text.
        if (row.focus != Focus::None) {
            auto& edit = static_cast<CEGUI::Editbox&>(Get(row.focus == Focus::Name ? kName : kPassword));
            // The full stop goes in at the caret, so the caret must stand behind "ab" (index 2)
            // for the result to be "ab." wherever the click had put it.
            edit.setCaretIndex(edit.getText().length());
        }
        if (row.boxUp) login.MyMsg(u"提示");
        GUI::ClientKeyDown(kNumpadDecimal);
        GUI::ClientKeyUp(kNumpadDecimal);
        EXPECT_EQ(row.name, login.GetUserNameW());
        EXPECT_EQ(row.password, login.GetPassword());
        EXPECT_EQ(row.focus, FocusNow());
        EXPECT_EQ(row.boxUp, MessageBox().visible);
        // Zero callbacks in the boxed row also show that the decimal key, unlike Return, does not
        // answer the box.
        EXPECT_EQ(0, login.CallbackCount());
        login.Release();
    }
}

TEST_F(LoginTest, ClickEventsActByKindAndId) {
    struct Row {
        int kind;
        int id;
        const char16_t* value;
        int registers;
        int exits;
        const char* prompt;  // "" when the box stays down
        std::vector<std::pair<int, int>> answers;
    };
    // The same id means different things by kind: 20000 with kind 0 starts a submission, with kind
    // 100 it is passed on as an answer. An answer carries the leading integer of the value, so "
    // 12ab" gives 12, and "x" or an empty value gives 0. Other kinds do nothing.
    const Row rows[] = {
        {0, 20000, u"", 0, 0, "请输入账号", {}},
        {0, 20001, u"", 1, 0, "", {}},
        {0, 20002, u"", 0, 1, "", {}},
        {0, 20003, u"", 0, 0, "", {}},
        {0, -1, u"1", 0, 0, "", {}},
        {100, 20000, u"1", 0, 0, "", {{20000, 1}}},
        {100, 20002, u"", 0, 0, "", {{20002, 0}}},
        {100, -1, u"x", 0, 0, "", {{-1, 0}}},
        {100, 7, u"  12ab", 0, 0, "", {{7, 12}}},
        {100, 7, u"-3", 0, 0, "", {{7, -3}}},
        {1, 20000, u"1", 0, 0, "", {}},
        {101, 20002, u"", 0, 0, "", {}},
        {-100, 20001, u"", 0, 0, "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind) + ", id " + std::to_string(row.id));
        RecordingLogin login;
        BuildShown(login);
        // An arbitrary name, so that only kind, id and value can decide the outcome.
        CString name(u"whatever the toolkit says");
        CGuiLoginProbe::Listener(login).OnSystemClickEvent(name, row.id, row.kind, row.value);
        EXPECT_EQ(row.registers, login.registers);
        EXPECT_EQ(row.exits, login.exits);
        EXPECT_EQ(0, login.logins);
        EXPECT_EQ(row.answers, login.answers);
        // An empty prompt string means the box must be down.
        EXPECT_EQ(*row.prompt != '\0', MessageBox().visible);
        EXPECT_EQ(row.prompt, MessageBox().text);
        login.Release();
    }
}

TEST_F(LoginTest, RealClicksOnTheButtonsAndOnTheMessageBoxReachTheClient) {
    RecordingLogin login;
    BuildShown(login);
    // The names differ by one letter: pLogin calls the register callback, while pLogon submits.
    Click("background.pLogin");
    EXPECT_EQ(1, login.registers);
    Click("background.pExit");
    EXPECT_EQ(1, login.exits);
    Click("background.pLogon");
    EXPECT_EQ("请输入账号", MessageBox().text);
    EXPECT_EQ(0, login.logins);
    ClickOk();
    // Closing a prompt the screen raised itself reports id -1 and number 0. The extra parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, 0}}), login.answers);

    login.MsgBox(u"选择", 7, 12);
    EXPECT_TRUE(MessageBox().visible && MessageBox().okVisible);
    EXPECT_EQ("选择", MessageBox().text);
    ClickOk();
    // This id equals the one that submits as a button click; the login count must still be 0
    // afterwards.
    login.MsgBox(u"再选", 20000, 1);
    ClickOk();
    // Answers accumulate in order, the earlier prompt's included.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, 0}, {7, 12}, {20000, 1}}), login.answers);
    EXPECT_EQ(0, login.logins);
    EXPECT_FALSE(MessageBox().visible);
    EXPECT_EQ(1, login.registers);
    EXPECT_EQ(1, login.exits);
    login.Release();
}
