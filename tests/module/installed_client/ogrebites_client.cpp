// A game on OGRE's OgreBites::ApplicationContext, built from the installed package alone, run
// under Xvfb on OGRE's GL render system with CEGUI's OgreRenderer and the installed default
// screen. OgreBites polls SDL itself, so the game overrides pollEvents() and hands every event
// to the SDL2 backend: the class Game below is the snippet docs/client-input.md shows. The
// program pushes a click on the account box, typed text and a click on Exit into SDL's queue,
// renders frames, and checks that the screen got each. Exits 0 only when every step behaved.
#include <QmrGui/ClientInput.h>
#include <QmrGui/OgreTextureUpload.h>
#include <QmrGui/ResourceSetup.h>
#include <QmrGui/Sdl2Input.h>
#include <QmrGui/TextureUpload.h>
#include <TevranoLogin/GuiLogin.h>

#include <Bites/OgreApplicationContext.h>
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

// ---- the game's context (docs/client-input.md, "OgreBites") ----
class Game : public OgreBites::ApplicationContext {
public:
    Game() : OgreBites::ApplicationContext("TevranoGame") {}

protected:
    void setup() override {
        OgreBites::ApplicationContext::setup();  // the window, the resources
        SDL_ShowCursor(SDL_DISABLE);             // CEGUI draws the screen's arrow: one cursor, not two
    }
    // OgreBites calls this at the start of every frame. Each SDL event goes to the login
    // screen's backend; what the GUI does not consume is the game's (OgreBites' own input
    // listeners no longer hear SDL's events: this replaces its dispatch).
    void pollEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) getRoot()->queueEndRendering();
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                getRenderWindow()->windowMovedOrResized();  // OGRE's window first; the backend tells CEGUI
            }
            if (!GUI::Sdl2ProcessEvent(event)) {
                // not the GUI's: the game's own scene may use it
            }
        }
    }
    bool frameStarted(const Ogre::FrameEvent& frame) override {
        OgreBites::ApplicationContext::frameStarted(frame);  // pollEvents()
        GUI::ClientFramePump(frame.timeSinceLastFrame);      // the screen's clock, timers and clicks
        return true;
    }
};
// ---- end of the game's context ----

namespace {

// The test's own choices: OGRE's GL render system (CEGUI's OgreRenderer cannot draw with GL3+)
// in an 800 x 600 window, and no resources but the toolkit's look and font.
class TestGame : public Game {
public:
    SDL_Window* NativeWindow() const { return mWindows.empty() ? nullptr : mWindows[0].native; }

private:
    bool oneTimeConfig() override {
        Ogre::RenderSystem* gl = getRoot()->getRenderSystemByName("OpenGL Rendering Subsystem");
        if (!gl) return false;
        gl->setConfigOption("Full Screen", "No");
        gl->setConfigOption("Video Mode", "800 x 600");
        getRoot()->setRenderSystem(gl);
        return true;
    }
    void locateResources() override {
        auto& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation(GUI::InstalledLookFolder(), "FileSystem", GUI::kGuiResourceGroup);
        groups.addResourceLocation(GUI::SystemCjkFontFolder(), "FileSystem", GUI::kGuiFontResourceGroup);
    }
};

struct ClientRecord {
    CEGUI::System* pSystem = nullptr;
};

class CountingLogin : public CGuiLogin {
public:
    int OnExit() override {
        ++m_nExits;
        return 0;
    }
    int m_nExits = 0;
};

int s_failures = 0;
void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++s_failures;
}

CEGUI::Window* Control(const char* name) {
    CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    return root ? root->getChildRecursive(name) : nullptr;
}

// A press and release of the left button at the centre of the control, as SDL events.
void PushClick(const char* controlName) {
    CEGUI::Window* control = Control(controlName);
    if (!control) return;
    const CEGUI::Rectf area = control->getUnclippedOuterRect().get();
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>(area.left() + area.getWidth() / 2);
    event.motion.y = static_cast<Sint32>(area.top() + area.getHeight() / 2);
    SDL_PushEvent(&event);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event button{};
        button.type = type;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        button.button.x = event.motion.x;
        button.button.y = event.motion.y;
        SDL_PushEvent(&button);
    }
}

void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

void RenderFrames(Ogre::Root& root, int frames) {
    for (int i = 0; i < frames; ++i) root.renderOneFrame();
}

}  // namespace

int main() {
    TestGame game;
    game.initApp();
    Ogre::Root& root = *game.getRoot();
    Check(game.getRenderWindow() != nullptr, "OgreBites opened its window");
    if (!game.getRenderWindow()) return 1;
    Ogre::SceneManager* scene = root.createSceneManager();
    game.getRenderWindow()->addViewport(scene->createCamera("LoginCamera"));

    new CEGUI::DefaultLogger();
    CEGUI::Logger::getSingleton().setLogFilename("CEGUI.log", false);
    CEGUI::OgreRenderer::bootstrapSystem(*game.getRenderWindow());
    Check(GUI::UseOgreTextures(), "the OGRE texture backend on CEGUI's OgreRenderer");
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.initialiseResourceGroup(GUI::kGuiResourceGroup);
    groups.initialiseResourceGroup(GUI::kGuiFontResourceGroup);

    {
        CountingLogin login;
        ClientRecord record{CEGUI::System::getSingletonPtr()};
        login.Create(&record);
        login.Show(true);
        RenderFrames(root, 2);
        PushClick("background.pName");
        PushText("demo");
        RenderFrames(root, 2);
        Check(login.GetUserNameW() == u"demo", "a click and text through pollEvents typed into the account box");
        PushClick("background.pExit");
        RenderFrames(root, 2);
        Check(login.m_nExits == 1, "a click on Exit through pollEvents reached OnExit");

        // The window made larger by the window system: OGRE's window and CEGUI's display follow,
        // and a click lands where Exit is drawn now.
        SDL_SetWindowSize(game.NativeWindow(), 1000, 500);
        for (int i = 0; i < 300 && game.getRenderWindow()->getWidth() != 1000; ++i) {
            RenderFrames(root, 1);
            SDL_Delay(10);
        }
        const CEGUI::Sizef display = CEGUI::System::getSingleton().getRenderer()->getDisplaySize();
        Check(game.getRenderWindow()->getWidth() == 1000 && game.getRenderWindow()->getHeight() == 500,
              "OGRE's window follows the SDL window to 1000 x 500");
        Check(display.d_width == 1000 && display.d_height == 500, "CEGUI's display is 1000 x 500");
        PushClick("background.pExit");
        RenderFrames(root, 2);
        Check(login.m_nExits == 2, "a click on Exit in the larger window reached OnExit");
        Check(SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE, "SDL's own cursor is hidden");
        login.Release();
    }

    GUI::SetRgbaTextureUpload(nullptr);
    CEGUI::OgreRenderer::destroySystem();
    delete CEGUI::Logger::getSingletonPtr();
    game.closeApp();
    std::printf("%s\n", s_failures == 0 ? "OgreBites client: all good" : "OgreBites client: failures");
    return s_failures == 0 ? 0 : 1;
}
