#include "ScreenRender.h"

#include "DiagnosticProblems.h"
#include "LeakCheckPause.h"
#include "LookFolders.h"
#include "ScreenBuild.h"
#include "ScreenStates.h"
#include "VirtualDisplay.h"

#include <PictureWriter.h>
#include <QmrGui/ClientInput.h>
#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <OgreCamera.h>
#include <OgreLogManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace screen_check {

namespace {

// The sample client's render system: the fixed-function GL one (Debian's CEGUI OgreRenderer
// cannot use GL3Plus). No image codec: the toolkit hands CEGUI decoded pixels, and the picture
// is encoded here.
constexpr const char* kRenderSystemPlugin = TEVRANO_OGRE_PLUGIN_DIR "/RenderSystem_GL";
// A few frames, as a running game has had before anyone looks.
constexpr int kFrames = 3;
constexpr double kFrameSeconds = 0.016;

// OGRE with a window of its own, black behind the GUI, as the sample client's.
class OgreWindow {
public:
    ~OgreWindow() {
        m_pRoot.reset();
        m_pLog.reset();
    }

    bool Open(int width, int height, std::string& error) {
        try {
            m_pLog = std::make_unique<Ogre::LogManager>();
            m_pLog->createLog("TevranoLoginCheck-ogre.log", true, false, true);  // no file
            m_pRoot = std::make_unique<Ogre::Root>("", "", "");
            m_pRoot->loadPlugin(kRenderSystemPlugin);
            Ogre::RenderSystem* renderSystem = m_pRoot->getRenderSystemByName("OpenGL Rendering Subsystem");
            if (!renderSystem) {
                error = std::string("OGRE has no OpenGL render system (plugin ") + kRenderSystemPlugin + ")";
                return false;
            }
            m_pRoot->setRenderSystem(renderSystem);
            m_pRoot->initialise(false);
            Ogre::NameValuePairList parameters;
            parameters["vsync"] = "false";
            m_pWindow = m_pRoot->createRenderWindow("TevranoLoginCheck", static_cast<unsigned>(width),
                                                    static_cast<unsigned>(height), false, &parameters);
            Ogre::SceneManager* scene = m_pRoot->createSceneManager();
            Ogre::Viewport* viewport = m_pWindow->addViewport(scene->createCamera("CheckCamera"));
            viewport->setBackgroundColour(Ogre::ColourValue::Black);
        } catch (const Ogre::Exception& caught) {
            error = "OGRE cannot render here: " + caught.getDescription();
            return false;
        }
        return true;
    }

    Ogre::RenderWindow& Window() { return *m_pWindow; }
    void Frame() { m_pRoot->renderOneFrame(); }

private:
    std::unique_ptr<Ogre::LogManager> m_pLog;
    std::unique_ptr<Ogre::Root> m_pRoot;
    Ogre::RenderWindow* m_pWindow = nullptr;  // owned by m_pRoot
};

// CEGUI on the window through its OgreRenderer; the look through OGRE's resource groups.
class OgreCegui {
public:
    ~OgreCegui() {
        if (m_bStarted) CEGUI::OgreRenderer::destroySystem();
        delete CEGUI::Logger::getSingletonPtr();
    }

    bool Start(Ogre::RenderWindow& window, const LookFolders& look, std::string& error) {
        if (!CEGUI::Logger::getSingletonPtr()) new CEGUI::DefaultLogger();
        CEGUI::Logger::getSingleton().setLogFilename("/dev/null", false);
        CEGUI::Exception::setStdErrEnabled(false);
        try {
            CEGUI::OgreRenderer::bootstrapSystem(window);
            m_bStarted = true;
            Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
            groups.addResourceLocation(look.guiAssetsDir, "FileSystem", GUI::kGuiResourceGroup);
            groups.addResourceLocation(look.fontDir, "FileSystem", GUI::kGuiFontResourceGroup);
            groups.initialiseResourceGroup(GUI::kGuiResourceGroup);
            groups.initialiseResourceGroup(GUI::kGuiFontResourceGroup);
        } catch (const std::exception& caught) {
            error = std::string("CEGUI cannot start on OGRE: ") + caught.what();
            return false;
        }
        m_record.system = CEGUI::System::getSingletonPtr();
        return true;
    }

    ClientRecord& Record() { return m_record; }

private:
    bool m_bStarted = false;
    ClientRecord m_record;
};

// What the window shows, as a PNG. The pixels are read as the sample client's screenshot reads
// them (the window's back buffer after the frame) and encoded by our own PNG writer: the image
// codec plugin frees its encoder's buffer the wrong way. Written beside the target and renamed,
// so a reader never sees half a picture.
bool SavePicture(Ogre::RenderWindow& window, const std::string& path, std::string& error) {
    const unsigned width = window.getWidth();
    const unsigned height = window.getHeight();
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    try {
        window.copyContentsToMemory(Ogre::Box(0, 0, width, height),
                                    Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, rgba.data()));
    } catch (const Ogre::Exception& caught) {
        error = "cannot read the window's pixels: " + caught.getDescription();
        return false;
    }
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) rgba[alpha] = 255;  // a window is opaque
    const std::string partial = path + ".partial.png";
    if (!tevrano::WritePng(partial, rgba.data(), static_cast<int>(width), static_cast<int>(height)) ||
        std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool RenderScreen(const CheckOptions& options, Problems& problems, std::string& error) {
    // Named from where the checker was started, not from the game folder.
    std::error_code failed;
    const std::string outPath = std::filesystem::absolute(options.renderPath, failed).string();
    if (failed) {
        error = "cannot name " + options.renderPath + ": " + failed.message();
        return false;
    }
    [[maybe_unused]] const LeakCheckPause thirdPartyLeaks;
    VirtualDisplay display;
    if (!display.Start(options.width, options.height, error)) return false;
    OgreWindow window;
    if (!window.Open(options.width, options.height, error)) return false;
    OgreCegui cegui;
    if (!cegui.Start(window.Window(), FindLookFolders(options.lookDir), error)) return false;

    GameFolderScreen game;
    if (!game.Build(options.gameDir, cegui.Record(), error)) return false;
    game.Screen().Show(true);
    EnterState(game.Screen(), options.state, options.width, options.height);
    for (int i = 0; i < kFrames; ++i) {
        GUI::ClientFramePump(kFrameSeconds);
        window.Frame();
    }
    if (!SavePicture(window.Window(), outPath, error)) return false;
    problems = ProblemsFromDiagnostics(game.Diagnostics());
    return true;
}

}  // namespace screen_check
