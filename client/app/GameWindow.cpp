#include "GameWindow.h"

#include "PngFile.h"

#include <OgreCamera.h>
#include <OgreLogManager.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <iostream>
#include <vector>

namespace {

constexpr const char* kPluginDir = TEVRANO_OGRE_PLUGIN_DIR;

// Debian's CEGUI OgreRenderer draws with OGRE's fixed-function pipeline: it is built without
// the RT Shader System that shader-only render systems (GL3+, GLES2) need, and on those it
// aborts inside its own set-up. Such a render system is refused here, with the reason.
bool CeguiCanDrawWith(Ogre::RenderSystem& renderSystem) {
    const Ogre::RenderSystemCapabilities* capabilities = renderSystem.getCapabilities();
    return capabilities && capabilities->hasCapability(Ogre::RSC_FIXED_FUNCTION);
}

}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    m_pRoot.reset();  // closes the render window before its SDL window goes
    m_pOgreLog.reset();
    if (m_pSdlWindow) SDL_DestroyWindow(m_pSdlWindow);
    SDL_Quit();
}

bool GameWindow::Open(int width, int height, const std::string& renderSystemPlugin, const std::string& ogreLogPath) {
    return OpenSdlWindow(width, height) && StartOgre(width, height, renderSystemPlugin, ogreLogPath);
}

bool GameWindow::OpenSdlWindow(int width, int height) {
    // OGRE's GL render system draws through GLX: only an X11 window will do.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "[client] no X display: " << SDL_GetError()
                  << " (set DISPLAY, or let scripts/run-client.sh start Xvfb)\n";
        return false;
    }
    m_pSdlWindow = SDL_CreateWindow("TevranoLogin sample client", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!m_pSdlWindow) {
        std::cerr << "[client] cannot open a window: " << SDL_GetError() << '\n';
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // CEGUI draws the game's own mouse cursor
    // Text input (and the input method) is not started here: the toolkit's SDL2 backend turns
    // it on while an edit box that composes has the keyboard, and off otherwise.
    return true;
}

bool GameWindow::StartOgre(int width, int height, const std::string& renderSystemPlugin,
                           const std::string& ogreLogPath) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_pSdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::cerr << "[client] OGRE's GL render system needs an X11 window (SDL video driver: "
                  << SDL_GetCurrentVideoDriver() << ")\n";
        return false;
    }
    try {
        // OGRE's log goes to its file only, not to the terminal.
        m_pOgreLog = std::make_unique<Ogre::LogManager>();
        m_pOgreLog->createLog(ogreLogPath, true, false, false);
        m_pRoot = std::make_unique<Ogre::Root>("", "", "");
        const std::string plugin = std::string(kPluginDir) + "/" + renderSystemPlugin;
        m_pRoot->loadPlugin(plugin);
        if (m_pRoot->getAvailableRenderers().empty()) {
            std::cerr << "[client] OGRE has no render system (plugin " << plugin << ")\n";
            return false;
        }
        Ogre::RenderSystem* renderSystem = m_pRoot->getAvailableRenderers().front();
        m_pRoot->setRenderSystem(renderSystem);
        m_pRoot->initialise(false);

        Ogre::NameValuePairList parameters;
        parameters["parentWindowHandle"] = std::to_string(info.info.x11.window);
        parameters["vsync"] = "false";
        m_pRenderWindow = m_pRoot->createRenderWindow("TevranoLogin", static_cast<unsigned>(width),
                                                      static_cast<unsigned>(height), false, &parameters);
        if (!CeguiCanDrawWith(*renderSystem)) {
            std::cerr << "[client] CEGUI cannot draw with OGRE's \"" << renderSystem->getName() << "\": "
                      << "this CEGUI OgreRenderer needs the fixed-function pipeline (it has no RT Shader "
                         "System for shader-only render systems). Use --render-system RenderSystem_GL.\n";
            return false;
        }
        m_pScene = m_pRoot->createSceneManager();
        Ogre::Camera* camera = m_pScene->createCamera("LoginCamera");
        camera->setAutoAspectRatio(true);
        m_pViewport = m_pRenderWindow->addViewport(camera);
        m_pViewport->setBackgroundColour(Ogre::ColourValue::Black);
    } catch (const Ogre::Exception& error) {
        std::cerr << "[client] OGRE cannot render here (no OpenGL?): " << error.getDescription() << "\n"
                  << "         see " << ogreLogPath << '\n';
        return false;
    }
    return true;
}

void GameWindow::Resized(int width, int height) {
    // OGRE draws into a child window of its own inside the SDL window; it follows the new size.
    m_pRenderWindow->resize(static_cast<unsigned>(width), static_cast<unsigned>(height));
    m_pRenderWindow->windowMovedOrResized();
}

void GameWindow::RenderFrame() { m_pRoot->renderOneFrame(); }

bool GameWindow::SaveScreenshot(const std::string& pngPath) {
    // The pixels are read back here and written with libpng: OGRE 1.12.10's own PNG writer
    // (Codec_STBI) frees its buffer with the wrong deallocator (malloc, then delete[]).
    const unsigned width = m_pRenderWindow->getWidth();
    const unsigned height = m_pRenderWindow->getHeight();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    try {
        const Ogre::PixelBox box(width, height, 1, Ogre::PF_BYTE_RGB, pixels.data());
        m_pRenderWindow->copyContentsToMemory(Ogre::Box(0, 0, width, height), box);
    } catch (const Ogre::Exception& error) {
        std::cerr << "[client] cannot save a screenshot: " << error.getDescription() << '\n';
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a picture.
    const std::string partial = pngPath + ".partial.png";
    if (!WriteRgbPng(partial, static_cast<int>(width), static_cast<int>(height), pixels.data(),
                     static_cast<std::size_t>(width) * 3)) {
        std::remove(partial.c_str());
        return false;
    }
    return std::rename(partial.c_str(), pngPath.c_str()) == 0;
}
