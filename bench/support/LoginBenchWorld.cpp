#include "LoginBenchWorld.h"

#include "support/NullCeguiSystem.h"
#include "support/PhotoLikePicture.h"

#include <PictureWriter.h>
#include <QmrGui/ResourceSetup.h>
#include <TevranoLogin/GuiLogin.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace tevrano_bench {
namespace {

const char* const kXmlGroup = "TevranoBenchXml";
const char* const kImageset = "Logon";
// The XML route's copy of the images, beside the toolkit's while both screens are up: a name
// of the same length, so no string the route handles is longer or shorter than the toolkit's.
const char* const kXmlImageset = "Bench";
const char* const kTopWindow = "background.pRealBack";

// CEGUI's String as UTF-8 (its std::string constructor would take each byte as a character).
std::string Utf8(const CEGUI::String& text) { return std::string(text.c_str()); }

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A property value of the toolkit's screen as the XML route gives it: its images are the
// route's own copies.
std::string RouteValue(const CEGUI::String& value) {
    std::string text(value.c_str());
    const std::string ours = std::string(kImageset) + "/";
    if (text.compare(0, ours.size(), ours) == 0) text = std::string(kXmlImageset) + "/" + text.substr(ours.size());
    return text;
}

// The properties a window's XML gives it: those set away from their defaults that XML may set.
std::vector<CEGUI::String> SetProperties(const CEGUI::Window& window) {
    std::vector<CEGUI::String> names;
    for (auto it = window.getPropertyIterator(); !it.isAtEnd(); ++it) {
        const CEGUI::String& name = it.getCurrentKey();
        const CEGUI::Property* property = it.getCurrentValue();
        if (!property->isWritable() || !property->doesWriteXML() || window.isPropertyDefault(name)) continue;
        if (window.isPropertyBannedFromXML(name)) continue;
        names.push_back(name);
    }
    return names;
}

void WriteWindow(std::ostream& out, const CEGUI::Window& window, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out << indent << "<Window type=\"" << Escaped(Utf8(window.getType())) << "\" name=\""
        << Escaped(Utf8(window.getName())) << "\">\n";
    for (const CEGUI::String& name : SetProperties(window)) {
        out << indent << "  <Property name=\"" << Escaped(Utf8(name)) << "\" value=\""
            << Escaped(RouteValue(window.getProperty(name))) << "\" />\n";
    }
    for (std::size_t i = 0; i < window.getChildCount(); ++i) {
        const CEGUI::Window* child = window.getChildAtIdx(i);
        if (child->isAutoWindow()) continue;
        WriteWindow(out, *child, depth + 1);
    }
    out << indent << "</Window>\n";
}

std::size_t CountWindows(const CEGUI::Window& window) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < window.getChildCount(); ++i)
        if (!window.getChildAtIdx(i)->isAutoWindow()) count += CountWindows(*window.getChildAtIdx(i));
    return count;
}

// One line per window, in tree order: path, type, and every property the toolkit set on it (as
// the XML route gives it).
std::vector<std::string> DescribeTree(const CEGUI::Window& top) {
    std::vector<std::string> lines;
    std::function<void(const CEGUI::Window&, const std::string&)> visit = [&](const CEGUI::Window& window,
                                                                              const std::string& parent) {
        const std::string path = parent + "/" + window.getName().c_str();
        std::string line = path + " : " + window.getType().c_str();
        for (const CEGUI::String& name : SetProperties(window)) {
            line += std::string(" ") + name.c_str() + "=" + RouteValue(window.getProperty(name));
        }
        lines.push_back(line);
        for (std::size_t i = 0; i < window.getChildCount(); ++i)
            if (!window.getChildAtIdx(i)->isAutoWindow()) visit(*window.getChildAtIdx(i), path);
    };
    visit(top, "");
    return lines;
}

// BasicImage keeps its area in the picture to itself; reading it here compares the two routes.
struct AreaPeek : CEGUI::BasicImage {
    static CEGUI::Rectf Of(const CEGUI::BasicImage& image) { return image.*(&AreaPeek::d_area); }
};

// The images of an imageset by their names in it, and their areas in the picture.
std::map<CEGUI::String, CEGUI::Rectf> DescribeImages(const char* imageset) {
    std::map<CEGUI::String, CEGUI::Rectf> images;
    const CEGUI::String prefix = CEGUI::String(imageset) + "/";
    for (auto it = CEGUI::ImageManager::getSingleton().getIterator(); !it.isAtEnd(); ++it) {
        const CEGUI::String& name = it.getCurrentKey();
        if (name.compare(0, prefix.length(), prefix) != 0) continue;
        if (const auto* image = dynamic_cast<const CEGUI::BasicImage*>(it.getCurrentValue().first)) {
            images[name.substr(prefix.length())] = AreaPeek::Of(*image);
        }
    }
    return images;
}

}  // namespace

LoginBenchWorld& World() {
    static LoginBenchWorld world;
    return world;
}

LoginBenchWorld::LoginBenchWorld() {
    m_base = MakeBenchFolder("tevrano-bench");
    CEGUI::NullRenderer* renderer = &StartNullCeguiSystem(m_base);
    auto* provider = static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    m_record.system = CEGUI::System::getSingletonPtr();
    CEGUI::System::getSingleton().getDefaultGUIContext().setMouseButtonMultiClickTolerance(CEGUI::Sizef(0, 0));
    // The XML route's screens live in a context of their own, so both sides of a pair can be up
    // at once without one's windows under the other's mouse.
    m_pXmlContext = &CEGUI::System::getSingleton().createGUIContext(renderer->getDefaultRenderTarget());
    m_pXmlContext->setMouseButtonMultiClickTolerance(CEGUI::Sizef(0, 0));
    GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, nullptr);
    provider->setResourceGroupDirectory(kXmlGroup, (Folder("plain") / "").string());
}

LoginBenchWorld::~LoginBenchWorld() {
    std::error_code ignored;
    std::filesystem::current_path(m_base.parent_path(), ignored);
    std::filesystem::remove_all(m_base, ignored);
}

std::filesystem::path LoginBenchWorld::Folder(const std::string& name) {
    const std::filesystem::path folder = m_base / name;
    if (!std::filesystem::exists(folder)) {
        std::filesystem::create_directories(folder / "Background");
        for (const char* file : {"CLogin.ini", "CLogonIni.ini", "LogonImages.png"}) {
            std::filesystem::copy_file(std::filesystem::path(TEVRANO_SCREEN_ASSETS_DIR) / file, folder / file);
        }
    }
    return folder;
}

void LoginBenchWorld::EnterPlainFolder() { std::filesystem::current_path(Folder("plain")); }

void LoginBenchWorld::EnterGameFolder() {
    const std::filesystem::path folder = Folder("game");
    const std::filesystem::path picture = folder / "Background" / "login.jpg";
    if (!std::filesystem::exists(picture)) {
        std::filesystem::copy_file(std::filesystem::path(TEVRANO_SCREEN_ASSETS_DIR) / "Background" / "login.jpg",
                                   picture);
    }
    std::filesystem::current_path(folder);
}

void LoginBenchWorld::EnterBackgroundFolder(int width, int height) {
    const std::string name = "background-" + std::to_string(width) + "x" + std::to_string(height);
    const std::filesystem::path folder = Folder(name);
    const std::vector<unsigned char>& bytes = BackgroundBytes(width, height);
    const std::filesystem::path picture = folder / "Background" / "login.jpg";
    if (!std::filesystem::exists(picture)) {
        std::ofstream(picture, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::current_path(folder);
}

const std::vector<unsigned char>& LoginBenchWorld::BackgroundBytes(int width, int height) {
    std::vector<unsigned char>& bytes = m_backgrounds[{width, height}];
    if (bytes.empty()) {
        const std::string jpeg = tevrano::EncodeJpeg(PhotoLike(width, height).data(), width, height, 90);
        bytes.assign(jpeg.begin(), jpeg.end());
    }
    return bytes;
}

const std::vector<unsigned char>& LoginBenchWorld::ImagesetBytes() {
    if (m_imageset.empty()) {
        const std::filesystem::path path = std::filesystem::path(TEVRANO_SCREEN_ASSETS_DIR) / "LogonImages.png";
        m_imageset.resize(static_cast<std::size_t>(std::filesystem::file_size(path)));
        std::ifstream(path, std::ios::binary)
            .read(reinterpret_cast<char*>(m_imageset.data()), static_cast<std::streamsize>(m_imageset.size()));
    }
    return m_imageset;
}

CEGUI::Window* LoginBenchWorld::Find(const char* name) {
    CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    if (!root) return nullptr;
    return root->getChildRecursive(name);
}

CEGUI::Vector2f LoginBenchWorld::CentreOf(const CEGUI::Window* window) {
    if (!window) return CEGUI::Vector2f(-1, -1);
    const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
    return CEGUI::Vector2f((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
}

bool LoginBenchWorld::XmlRouteChecked() {
    if (m_xmlState == 0) m_xmlState = (WriteXmlRoute() && CheckXmlRoute()) ? 1 : -1;
    return m_xmlState == 1;
}

// The toolkit's screen as CEGUI XML: the "Logon" images with their areas, and the window tree
// from the root's child that holds the screen (the design area) down, with every property the
// toolkit set. What the toolkit
// built is kept as text (windows and images) for the check.
bool LoginBenchWorld::WriteXmlRoute() {
    EnterPlainFolder();
    CGuiLogin login;
    if (login.Create(Root()) != 0) {
        m_xmlProblem = "the toolkit's Create failed";
        return false;
    }
    const CEGUI::Window* screen = Find(kTopWindow);
    if (!screen) {
        m_xmlProblem = "no top window after Create";
        return false;
    }
    // From the child of the root that holds the screen: the toolkit's design area, the
    // aspect-kept 800 x 600 area its screens sit in, is part of the tree a game shows.
    const CEGUI::Window* top = screen;
    const CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    while (top->getParent() && top->getParent() != root) top = top->getParent();
    std::ofstream layout(Folder("plain") / "Bench.layout");
    layout << "<?xml version=\"1.0\" ?>\n<GUILayout version=\"4\">\n";
    WriteWindow(layout, *top, 1);
    layout << "</GUILayout>\n";
    m_ourWindows = DescribeTree(*top);
    m_windowCount = CountWindows(*top);
    std::ofstream imageset(Folder("plain") / "Bench.imageset");
    imageset << "<?xml version=\"1.0\" ?>\n<Imageset version=\"2\" name=\"" << kXmlImageset
             << "\" imagefile=\"LogonImages.png\" autoScaled=\"false\">\n";
    m_ourImages = DescribeImages(kImageset);
    for (const auto& [name, area] : m_ourImages) {
        imageset << "  <Image name=\"" << Escaped(Utf8(name)) << "\" xPos=\"" << area.left() << "\" yPos=\""
                 << area.top() << "\" width=\"" << area.getWidth() << "\" height=\"" << area.getHeight() << "\" />\n";
    }
    imageset << "</Imageset>\n";
    login.Release();
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    return layout.good() && imageset.good();
}

// The XML route's windows and images against the toolkit's, one by one.
bool LoginBenchWorld::CheckXmlRoute() {
    try {
        CEGUI::Window* tree = LoadXmlScreen();
        const std::vector<std::string> theirs = DescribeTree(*tree);
        const std::map<CEGUI::String, CEGUI::Rectf> images = DescribeImages(kXmlImageset);
        ReleaseXmlScreen(tree);
        if (theirs.size() != m_ourWindows.size()) {
            m_xmlProblem = "the XML route builds a different number of windows";
            return false;
        }
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            if (theirs[i] != m_ourWindows[i]) {
                m_xmlProblem = "window differs: ours " + m_ourWindows[i] + " / XML " + theirs[i];
                return false;
            }
        }
        if (images != m_ourImages || images.empty()) {
            m_xmlProblem = "the XML route's images differ from the toolkit's";
            return false;
        }
        return true;
    } catch (const CEGUI::Exception& e) {
        m_xmlProblem = std::string("the XML route failed: ") + e.getMessage().c_str();
        return false;
    }
}

CEGUI::Window* LoginBenchWorld::LoadXmlScreen() {
    CEGUI::ImageManager::getSingleton().loadImageset("Bench.imageset", kXmlGroup);
    CEGUI::Window* tree = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("Bench.layout", kXmlGroup);
    CEGUI::GUIContext& context = XmlContext();
    if (!context.getRootWindow()) {
        CEGUI::Window* root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "BenchRoot");
        root->setMousePassThroughEnabled(true);
        context.setRootWindow(root);
    }
    context.getRootWindow()->addChild(tree);
    return tree;
}

void LoginBenchWorld::ReleaseXmlScreen(CEGUI::Window* tree) {
    CEGUI::WindowManager::getSingleton().destroyWindow(tree);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    CEGUI::ImageManager::getSingleton().destroyImageCollection(kXmlImageset, true);
}

}  // namespace tevrano_bench
