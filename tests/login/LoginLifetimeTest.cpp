// The screen against the lifetimes around it: a client that shuts CEGUI down before releasing
// the screen, and two screens that share the imageset "Logon".
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <memory>

namespace {

const std::string kEnterImage = "Logon/EnterImage";

std::string EnterImageOf(const CEGUI::Window& screen) {
    return screen.getChildRecursive("background.pLogon")->getProperty("NormalImage").c_str();
}

}  // namespace

// The order a client may take when it quits: CEGUI and its renderer go first, the screen's
// Release comes later. Nothing of CEGUI may be touched then (AddressSanitizer and valgrind
// see a read of freed memory otherwise), and the facade can be built again on a new CEGUI.
TEST(LoginLifetimeTest, ReleaseAfterTheClientShutCeguiDownTouchesNothingAndTheFacadeBuildsAgain) {
    TempWorkingDir dir;
    WriteLoginIni(dir, "");
    WriteImageset(dir);
    WriteBackgroundJpeg(dir, 16, 12);
    RecordingLogin login;
    {
        HeadlessCegui cegui;
        ASSERT_EQ(0, login.Create(cegui.Root()));
        ASSERT_EQ(0, login.Show(true));
        GUI::ClientFramePump(0.016);
        login.SetDefaultUserName(u"someone");
        login.SetDefaultPassword(u"secret");
        HeadlessCegui::Click(LoginTest::Get("background.pLogon"));
        ASSERT_EQ(1, login.logins);
    }  // CEGUI::System::destroy() and the renderer deleted, the screen still built and shown
    EXPECT_EQ(0, login.Release());
    EXPECT_FALSE(CGuiLoginProbe::IsCreated(login));
    EXPECT_EQ(u"", login.GetPassword());
    GUI::ClientFramePump(11.0);  // the wait's timer went with the screen
    EXPECT_EQ(1, login.logins);

    HeadlessCegui again;
    ASSERT_EQ(0, login.Create(again.Root()));
    ASSERT_EQ(0, login.Show(true));
    GUI::ClientFramePump(0.016);
    EXPECT_TRUE(again.Context().getMouseCursor().isVisible());
    EXPECT_EQ(kEnterImage, EnterImageOf(*LoginTest::Find("background.pRealBack")));
    EXPECT_EQ(u"", login.GetUserNameW());
    LoginTest::Click("background.pName");
    LoginTest::Type(U"ab");
    EXPECT_EQ(u"ab", login.GetUserNameW());
    login.Release();
}

// Two screens built at once, each registering the imageset "Logon": each keeps its images
// whichever is released first, and the imageset goes with the last one.
TEST_F(LoginTest, TwoScreensShareTheImagesetLogonUntilTheLastIsReleased) {
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* clientRoot = windows.createWindow("DefaultWindow", "ClientRoot");
    m_cegui.Context().setRootWindow(clientRoot);
    for (const bool firstGoesFirst : {false, true}) {
        SCOPED_TRACE(firstGoesFirst);
        auto first = std::make_unique<RecordingLogin>();
        auto second = std::make_unique<RecordingLogin>();
        ASSERT_EQ(0, first->Create(m_cegui.Root()));
        ASSERT_EQ(0, second->Create(m_cegui.Root()));
        CEGUI::Window* firstScreen = CGuiLoginProbe::TopWindow(*first);
        CEGUI::Window* secondScreen = CGuiLoginProbe::TopWindow(*second);
        ASSERT_NE(nullptr, firstScreen);
        ASSERT_NE(nullptr, secondScreen);
        ASSERT_NE(firstScreen, secondScreen);
        // The imageset's, two backgrounds and their backdrop copies, fonts.
        const std::size_t texturesOfBoth = m_cegui.TextureCount();

        std::unique_ptr<RecordingLogin>& goes = firstGoesFirst ? first : second;
        std::unique_ptr<RecordingLogin>& last = firstGoesFirst ? second : first;
        CEGUI::Window* staying = firstGoesFirst ? secondScreen : firstScreen;
        goes->Release();
        goes.reset();
        GUI::ClientFramePump(0.016);

        EXPECT_EQ(kEnterImage, EnterImageOf(*staying));
        ASSERT_TRUE(CEGUI::ImageManager::getSingleton().isDefined(kEnterImage));
        EXPECT_EQ(264.0f, CEGUI::ImageManager::getSingleton().get(kEnterImage).getRenderedSize().d_width);
        EXPECT_EQ(texturesOfBoth - 2, m_cegui.TextureCount()) << "only the released screen's background went";

        last->Release();
        last.reset();
        GUI::ClientFramePump(0.016);
        EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined(kEnterImage));
        EXPECT_EQ(texturesOfBoth - 5, m_cegui.TextureCount()) << "the imageset went with the last screen";
    }
    m_cegui.Context().setRootWindow(nullptr);
    windows.destroyWindow(clientRoot);
}
