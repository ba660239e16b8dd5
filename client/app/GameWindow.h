#pragma once
// The game's window: an SDL2 window (input) that OGRE 1.12 renders into with its OpenGL
// render system. The window is resizable. Works on a desktop and under Xvfb with Mesa's software rasteriser.
#include <memory>
#include <string>

struct SDL_Window;
namespace Ogre {
class LogManager;
class RenderWindow;
class Root;
class SceneManager;
class Viewport;
}  // namespace Ogre

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens a resizable width x height window rendered by OGRE's render system plugin
    // `renderSystemPlugin` ("RenderSystem_GL"); on failure, or for a render system CEGUI cannot
    // draw with, prints why and returns false.
    bool Open(int width, int height, const std::string& renderSystemPlugin, const std::string& ogreLogPath);
    // After SDL said the window's size changed to width x height: OGRE takes the new size.
    void Resized(int width, int height);

    Ogre::RenderWindow& RenderTarget() const { return *m_pRenderWindow; }
    // The game's scene and the viewport its camera draws into (cleared black each frame).
    Ogre::SceneManager& Scene() const { return *m_pScene; }
    Ogre::Viewport& MainViewport() const { return *m_pViewport; }
    // Renders one frame (CEGUI draws itself into it) and shows it.
    void RenderFrame();
    // Writes what the window shows as a PNG; false when it cannot.
    bool SaveScreenshot(const std::string& pngPath);

private:
    bool OpenSdlWindow(int width, int height);
    bool StartOgre(int width, int height, const std::string& renderSystemPlugin, const std::string& ogreLogPath);

    SDL_Window* m_pSdlWindow = nullptr;
    std::unique_ptr<Ogre::LogManager> m_pOgreLog;
    std::unique_ptr<Ogre::Root> m_pRoot;
    Ogre::RenderWindow* m_pRenderWindow = nullptr;  // owned by m_pRoot
    Ogre::SceneManager* m_pScene = nullptr;         // owned by m_pRoot
    Ogre::Viewport* m_pViewport = nullptr;          // owned by m_pRenderWindow
};
