#pragma once
// What the login pairs share: one CEGUI System on the plain NullRenderer (nothing kept of the
// pixels uploaded, as a real renderer's upload would not be timed either), display 800 x 600,
// the toolkit's resource groups; temporary game folders (the default screen, with and without a
// background JPEG of each size); and the CEGUI route to the same screen, written as imageset XML
// and layout XML from a toolkit build and checked window by window against it.
#include <CEGUI/Rect.h>
#include <CEGUI/String.h>
#include <CEGUI/Vector.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace CEGUI {
class GUIContext;
class Window;
}  // namespace CEGUI

namespace tevrano_bench {

class LoginBenchWorld {
public:
    LoginBenchWorld();
    ~LoginBenchWorld();
    LoginBenchWorld(const LoginBenchWorld&) = delete;
    LoginBenchWorld& operator=(const LoginBenchWorld&) = delete;

    void* Root() { return &m_record; }

    // The game folder as the current directory: the default screen without a background ...
    void EnterPlainFolder();
    // ... or with a width x height background JPEG ...
    void EnterBackgroundFolder(int width, int height);
    // ... or the default screen with its own background, as a game folder holds it.
    void EnterGameFolder();
    // The bytes of the width x height background JPEG.
    const std::vector<unsigned char>& BackgroundBytes(int width, int height);

    // The default screen's imageset picture (PNG) as bytes.
    const std::vector<unsigned char>& ImagesetBytes();

    // A window of the toolkit's screen by name; null when there is none.
    static CEGUI::Window* Find(const char* name);
    static CEGUI::Vector2f CentreOf(const CEGUI::Window* window);

    // The CEGUI route: true when it was written and builds the same windows as the toolkit.
    bool XmlRouteChecked();
    const std::string& XmlRouteProblem() const { return m_xmlProblem; }
    // Imageset XML + layout XML loaded, the tree under the root of the XML route's own context
    // (its images named "Bench/..."); and undone.
    CEGUI::Window* LoadXmlScreen();
    void ReleaseXmlScreen(CEGUI::Window* tree);
    CEGUI::GUIContext& XmlContext() { return *m_pXmlContext; }

private:
    struct ClientRecord {
        void* system = nullptr;
    };

    std::filesystem::path Folder(const std::string& name);
    bool WriteXmlRoute();
    bool CheckXmlRoute();

    ClientRecord m_record;
    CEGUI::GUIContext* m_pXmlContext = nullptr;
    std::filesystem::path m_base;
    std::map<std::pair<int, int>, std::vector<unsigned char>> m_backgrounds;
    std::vector<unsigned char> m_imageset;
    std::vector<std::string> m_ourWindows;
    std::map<CEGUI::String, CEGUI::Rectf> m_ourImages;
    std::size_t m_windowCount = 0;
    int m_xmlState = 0;  // 0 not tried, 1 checked, -1 failed
    std::string m_xmlProblem = "the CEGUI route was not written";
};

// The one world of this program, made on first use.
LoginBenchWorld& World();

}  // namespace tevrano_bench
