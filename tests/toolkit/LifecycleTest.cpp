// Unloading and building again, leaks across cycles, and callbacks that tear the screen down
// while the toolkit is dispatching to them (run under AddressSanitizer too).
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>

#include <CEGUI/CEGUI.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

void Unload(RecordingScreen& screen) {
    screen.CreateListener(nullptr, u"background.pRealBack", false);
    screen.UnloadAll();
    screen.UnloadGui();
}

}  // namespace

TEST_F(ToolkitTest, AScreenBuildsAgainWithTheSameNamesRightAfterUnloading) {
    RecordingScreen screen;
    const BuiltScreen first = BuildShown(screen);
    first.box->SetText(u"x", -1, 0);
    Unload(screen);
    EXPECT_EQ(nullptr, screen.Info("background.pRealBack"));
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));

    // Same frame, same names: no clash with the windows still in CEGUI's dead pool.
    const BuiltScreen second = BuildShown(screen);
    ASSERT_NE(nullptr, second.enter->GetCeguiWindow());
    EXPECT_EQ(second.enter->GetCeguiWindow(), screen.Info("background.pLogon"));
    EXPECT_EQ(CEGUI::String("Logon/EnterImage"), second.enter->GetCeguiWindow()->getProperty("NormalImage"));
    EXPECT_FALSE(second.box->IsVisible());
    HeadlessCegui::Click(*second.enter->GetCeguiWindow());
    ASSERT_EQ(1u, screen.clicks.size());
    EXPECT_EQ(20000, screen.clicks[0].id);
}

TEST_F(ToolkitTest, BuildUnloadCyclesLeaveNoWindowsTexturesOrImagesBehind) {
    {
        // The first build loads the scheme and its font, which stay for the process.
        RecordingScreen warmUp;
        BuildShown(warmUp);
        Unload(warmUp);
        GUI::ClientFramePump(0.016);
    }
    const std::size_t windows = m_cegui.WindowCount();
    const std::size_t textures = m_cegui.TextureCount();
    const std::size_t images = m_cegui.ImageCount();
    RecordingScreen screen;
    for (int cycle = 0; cycle < 20; ++cycle) {
        const BuiltScreen built = BuildShown(screen);
        unsigned char pixels[2 * 2 * 4] = {};
        built.background->SetImageFromData(reinterpret_cast<char*>(pixels), 2, 2, 32, false);
        built.textBack->SetImageFromData(reinterpret_cast<char*>(pixels), 2, 2, 32, true);
        ASSERT_GT(m_cegui.WindowCount(), windows);
        ASSERT_GT(m_cegui.TextureCount(), textures);
        Unload(screen);
        if (cycle % 2 == 0) GUI::ClientFramePump(0.016);
    }
    EXPECT_EQ(windows, m_cegui.WindowCount());
    EXPECT_EQ(textures, m_cegui.TextureCount());
    EXPECT_EQ(images, m_cegui.ImageCount());
}

TEST_F(ToolkitTest, AClickWhoseListenerUnloadsOrDeletesTheScreenIsSafe) {
    enum class Teardown { Unload, Delete, Unregister };
    for (Teardown teardown : {Teardown::Unload, Teardown::Delete, Teardown::Unregister}) {
        auto* screen = new RecordingScreen;
        RecordingScreen second;  // also listens to the same screen: must not be called after an unload
        const BuiltScreen built = BuildShown(*screen);
        second.CreateListener(m_cegui.Root(), u"background.pRealBack", true);
        bool deleted = false;
        screen->onClick = [&](RecordingScreen& self) {
            if (teardown == Teardown::Unload) Unload(self);
            if (teardown == Teardown::Unregister) self.CreateListener(nullptr, u"background.pRealBack", false);
            if (teardown == Teardown::Delete) {
                deleted = true;
                delete static_cast<GUICreate*>(&self);
            }
        };
        HeadlessCegui::Click(*built.enter->GetCeguiWindow());
        GUI::ClientFramePump(0.016);
        if (teardown == Teardown::Unregister) {
            EXPECT_TRUE(second.clicks.empty()) << "the screen is hidden by its unregistering";
            EXPECT_EQ(1u, screen->clicks.size());
        } else {
            EXPECT_TRUE(second.clicks.empty());
        }
        if (!deleted) {
            Unload(*screen);
            delete static_cast<GUICreate*>(screen);
        }
        EXPECT_EQ(nullptr, second.Info("background.pRealBack"));
    }
}

TEST_F(ToolkitTest, AKeyOrMessageBoxAnswerWhoseListenerDeletesTheScreenIsSafe) {
    auto* screen = new RecordingScreen;
    BuiltScreen built = BuildShown(*screen);
    screen->onKey = [](RecordingScreen& self) { delete static_cast<GUICreate*>(&self); };
    built.box->SetText(u"x", 1, 0);
    GUI::ClientKeyDown(CEGUI::Key::Return);  // the listener goes before the box would be answered
    GUI::ClientFramePump(0.016);

    auto* other = new RecordingScreen;
    built = BuildShown(*other);
    other->onClick = [](RecordingScreen& self) { delete static_cast<GUICreate*>(&self); };
    built.box->SetText(u"x", 1, 0);
    HeadlessCegui::Click(*built.box->m_OkButton.GetCeguiWindow());
    GUI::ClientFramePump(0.016);
    EXPECT_EQ(nullptr, m_cegui.Context().getRootWindow()) << "everything went with the deleted screens";
}

// A toolkit call during which the game's diagnostics hook throws: the exception leaves the call
// with nothing of what the call was making left, and the same call works once the hook is quiet.
TEST_F(ToolkitTest, AThrowingHookLeavesTheCallItInterruptsWithNothingMade) {
    struct Thrown {};
    static bool s_throw = false;
    GUI::SetDiagnosticHook(
        [](const GUI::Diagnostic&, void*) {
            if (s_throw) throw Thrown();
        },
        nullptr);
    m_dir.WriteFile("Listed.ini", "[Logon]\nPicture=.\\Logon\\logon.png\nImages=Enter,Gone\nEnter=0,0,20,10\n");
    struct Row {
        const char* name;
        std::function<void(RecordingScreen&)> call;
        const char* texture;  // a texture the call makes ("" for none)
        const char* image;    // an image it makes
        const char* window;   // a window it makes
    };
    const Row rows[] = {
        // the imageset's picture is a texture and its first image made when the second is missing
        {"an imageset listing a missing image",
         [](RecordingScreen& s) { s.CreateImageset(u"Listed", u"Logon", u".\\Listed.ini", 1); },
         "QmrGui/Imageset/Listed", "Listed/Enter", ""},
        // the button's window is made when its image is missing
        {"a button whose image is missing",
         [](RecordingScreen& s) { s.AddButtonGui(u"b", u"Logon", u"Gone", u"Logon", u"Enter", u".\\CLogin.ini", 1); },
         "", "", "b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingScreen screen;
        ASSERT_EQ(0, screen.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));
        screen.AddStaticImageGui(u"look", 0, 0, 1, 1);  // the look is loaded before the count
        GUI::ClientFramePump(0.016);
        const std::size_t windows = m_cegui.WindowCount();
        s_throw = true;
        EXPECT_THROW(row.call(screen), Thrown);
        s_throw = false;
        GUI::ClientFramePump(0.016);
        EXPECT_EQ(windows, m_cegui.WindowCount());
        auto expectMade = [&](bool made) {
            if (*row.window) {
                EXPECT_EQ(made, screen.Info(row.window) != nullptr);
            }
            if (*row.texture) {
                EXPECT_EQ(made, m_cegui.System().getRenderer()->isTextureDefined(row.texture));
            }
            if (*row.image) {
                EXPECT_EQ(made, CEGUI::ImageManager::getSingleton().isDefined(row.image));
            }
        };
        expectMade(false);
        row.call(screen);
        expectMade(true);
        screen.UnloadAll();
        screen.UnloadGui();
    }
    GUI::SetDiagnosticHook(nullptr, nullptr);
}

TEST(ToolkitShutdown, AScreenObjectThatOutlivesCeguiIsDestroyedWithoutTouchingIt) {
    TempWorkingDir dir;
    auto cegui = std::make_unique<HeadlessCegui>();
    RecordingScreen screen;
    GUI::StaticImage* image = screen.AddStaticImageGui(u"top", 0, 0, 800, 600);
    unsigned char pixels[4] = {1, 2, 3, 4};
    ASSERT_EQ(0, image->SetImageFromData(reinterpret_cast<char*>(pixels), 1, 1, 32, false));
    GUI::Msgbox* box = screen.AddMsgBoxGui(u"box", 0, 0, 800, 600);
    image->AddChildWindow(box->IsChild());
    screen.CreateListener(cegui->Root(), u"top", true);
    screen.SetWindowTimer(1, 10);
    cegui.reset();  // CEGUI goes first
    EXPECT_EQ(nullptr, image->GetCeguiWindow());
    EXPECT_EQ(nullptr, box->m_OkButton.GetCeguiWindow());
    GUI::ClientFramePump(1.0);  // no CEGUI: the timer still fires, nothing else happens
    EXPECT_EQ(std::vector<int>{1}, screen.timers);
    GUI::ClientKeyDown(28);
    EXPECT_TRUE(screen.keys.empty());
}

// The mouse goes into the context of the System that is there now: one made after another went,
// with the toolkit's windows alive when the first went or with none. The memory of the System and
// context that went stays taken meanwhile, so the new ones are elsewhere.
TEST(ToolkitShutdown, TheMouseGoesIntoTheContextOfACeguiSystemMadeAnew) {
    TempWorkingDir dir;
    std::vector<std::unique_ptr<unsigned char[]>> taken;
    for (const bool withScreen : {false, true}) {
        SCOPED_TRACE(withScreen ? "with a screen" : "without a screen");
        for (int round = 0; round < 3; ++round) {
            // Outlives its CEGUI, as in a game that shuts CEGUI down first.
            auto screen = withScreen ? std::make_unique<RecordingScreen>() : nullptr;
            auto cegui = std::make_unique<HeadlessCegui>();
            if (screen) {
                GUI::StaticImage* image = screen->AddStaticImageGui(u"top", 0, 0, 800, 600);
                ASSERT_NE(nullptr, image);
                image->Show();
                ASSERT_EQ(0, screen->CreateListener(cegui->Root(), u"top", true));
            }
            const CEGUI::Vector2f at(100.0f + 50.0f * static_cast<float>(round), 200.0f);
            GUI::ClientMouseMove(at.d_x, at.d_y);
            EXPECT_EQ(at, cegui->Context().getMouseCursor().getPosition());
            GUI::ClientMouseButtonDown(0);
            GUI::ClientMouseButtonUp(0);
            if (screen) {
                ASSERT_EQ(3u, screen->mice.size());
                EXPECT_FLOAT_EQ(at.d_x, screen->mice[2].x);
            }
            cegui.reset();
            for (int block = 0; block < 64; ++block) {
                taken.push_back(std::make_unique<unsigned char[]>(sizeof(CEGUI::System)));
                taken.push_back(std::make_unique<unsigned char[]>(sizeof(CEGUI::GUIContext)));
            }
        }
    }
}

// A control's window that CEGUI destroys is forgotten by its control, whether the window's class
// tells the toolkit itself (the toolkit's own classes) or not (a type mapped onto CEGUI's plain
// window, as a game's scheme may map it): the control is then a control without a window.
TEST_F(ToolkitTest, AControlWindowCeguiDestroysIsForgottenWhateverItsClass) {
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "CEGUI's plain window" : "the toolkit's class");
        RecordingScreen screen;
        if (plain) {
            CEGUI::WindowFactoryManager& factories = CEGUI::WindowFactoryManager::getSingleton();
            const CEGUI::WindowFactoryManager::FalagardWindowMapping mapping =
                factories.getFalagardMappingForType("QmrGui/StaticImage");
            factories.removeFalagardWindowMapping("QmrGui/StaticImage");
            factories.addFalagardWindowMapping("QmrGui/StaticImage", CEGUI::DefaultWindow::WidgetTypeName,
                                               mapping.d_lookName, mapping.d_rendererType);
        }
        const BuiltScreen built = BuildShown(screen);
        CEGUI::Window* textBack = built.textBack->GetCeguiWindow();
        ASSERT_NE(nullptr, textBack);
        EXPECT_EQ(plain, typeid(*textBack) == typeid(CEGUI::DefaultWindow));
        windows.destroyWindow(textBack);
        windows.cleanDeadPool();
        EXPECT_EQ(nullptr, built.textBack->GetCeguiWindow());
        EXPECT_EQ(nullptr, screen.Info("background.pTextBack"));
        Unload(screen);
    }
}
