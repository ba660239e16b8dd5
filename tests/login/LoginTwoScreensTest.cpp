// Two login screens built at once, as a game may keep a second one (a reconnect screen) beside
// the first: both are whole under the names the game and the artist know, each answers its own
// clicks and the keys typed into it, and either can be released first without taking the
// other's images, listeners or input.
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <memory>

namespace {

const char* const kControlNames[] = {"background.pBackground", "background.pTextBack", "background.pLogon",
                                     "background.pLogin",      "background.pExit",     "background.pName",
                                     "background.pPasd",       "background.pSaveName", "background.pBox"};

// The screen's control called `name`, under its own top control.
CEGUI::Window& ControlOf(CGuiLogin& login, const char* name) {
    CEGUI::Window* top = CGuiLoginProbe::TopWindow(login);
    if (!top) throw std::runtime_error("the screen has no top window");
    return *top->getChildRecursive(name);
}

void ClickOn(CGuiLogin& login, const char* name) {
    HeadlessCegui::Click(ControlOf(login, name));
    GUI::ClientFramePump(0.016);
}

}  // namespace

TEST_F(LoginTest, TwoScreensBuiltAtOnceAreWholeAndEachAnswersItsOwnClicksAndKeys) {
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "the first released first" : "the second released first");
        auto first = std::make_unique<RecordingLogin>();
        auto second = std::make_unique<RecordingLogin>();
        const std::size_t windowsBefore = m_cegui.WindowCount();
        BuildShown(*first);
        BuildShown(*second);

        for (RecordingLogin* login : {first.get(), second.get()}) {
            CEGUI::Window* top = CGuiLoginProbe::TopWindow(*login);
            ASSERT_NE(nullptr, top);
            EXPECT_EQ(CEGUI::String("background.pRealBack"), top->getName());
            EXPECT_TRUE(top->isEffectiveVisible());
            for (const char* name : kControlNames) EXPECT_NE(nullptr, top->getChildRecursive(name)) << name;
            EXPECT_EQ("Logon/EnterImage",
                      std::string(ControlOf(*login, "background.pLogon").getProperty("NormalImage").c_str()));
        }
        EXPECT_NE(CGuiLoginProbe::TopWindow(*first), CGuiLoginProbe::TopWindow(*second));
        // The game's own look-ups by name still find a login screen.
        EXPECT_NE(nullptr, Find("background.pRealBack"));
        EXPECT_NE(nullptr, Find("background.pLogon"));

        // The first waits for its login, its message box up; the second lies over it.
        first->SetDefaultUserName(u"a");
        first->SetDefaultPassword(u"pa");
        first->AutoLogin();
        ASSERT_EQ(1, first->logins);
        // The second takes the click, the first hears nothing.
        ClickOn(*second, "background.pExit");
        EXPECT_EQ(1, second->exits);
        EXPECT_EQ(0, first->exits);
        // Keys and text go to the screen typed into, whose own box is not up.
        ClickOn(*second, "background.pName");
        Type(U"b2");
        GUI::ClientKeyDown(CEGUI::Key::Tab);
        EXPECT_TRUE(ControlOf(*second, "background.pPasd").isActive());
        Type(U"pw");
        GUI::ClientKeyDown(CEGUI::Key::Return);
        EXPECT_EQ(1, second->logins);
        EXPECT_EQ(1, first->logins);
        EXPECT_EQ(u"b2", second->GetUserNameW());
        EXPECT_EQ(u"a", first->GetUserNameW());
        // The game ends the second's wait with its own message, which the player closes.
        ASSERT_EQ(0, second->SetWaitCursor(true));
        ASSERT_EQ(0, second->MsgBox(u"ok", 7, 1));
        ClickOn(*second, "OK");
        EXPECT_EQ((std::vector<std::pair<int, int>>{{7, 1}}), second->answers);
        EXPECT_TRUE(first->answers.empty());

        // Hidden, the second lets the player reach the first.
        ASSERT_EQ(0, second->Show(false));
        ASSERT_EQ(0, first->SetWaitCursor(true));
        ASSERT_EQ(0, first->MsgBox(u"ok", 8, 2));
        ClickOn(*first, "OK");
        EXPECT_EQ((std::vector<std::pair<int, int>>{{8, 2}}), first->answers);
        ClickOn(*first, "background.pLogin");
        EXPECT_EQ(1, first->registers);
        EXPECT_EQ(0, second->registers);
        ClickOn(*first, "background.pName");
        Type(U"1");
        EXPECT_EQ(u"a1", first->GetUserNameW());
        EXPECT_EQ(u"b2", second->GetUserNameW());
        ASSERT_EQ(0, second->Show(true));

        // One released: the other keeps its images and answers on its own.
        std::unique_ptr<RecordingLogin>& goes = firstGoesFirst ? first : second;
        std::unique_ptr<RecordingLogin>& stays = firstGoesFirst ? second : first;
        const int exitsBefore = stays->exits;
        ASSERT_EQ(0, goes->Release());
        goes.reset();
        GUI::ClientFramePump(0.016);
        EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));
        EXPECT_EQ("Logon/EnterImage",
                  std::string(ControlOf(*stays, "background.pLogon").getProperty("NormalImage").c_str()));
        ClickOn(*stays, "background.pExit");
        EXPECT_EQ(exitsBefore + 1, stays->exits);
        ClickOn(*stays, "background.pName");
        GUI::ClientKeyDown(CEGUI::Key::Tab);
        EXPECT_TRUE(ControlOf(*stays, "background.pPasd").isActive());

        ASSERT_EQ(0, stays->Release());
        stays.reset();
        GUI::ClientFramePump(0.016);
        EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));
        EXPECT_EQ(windowsBefore, m_cegui.WindowCount());
    }
}
