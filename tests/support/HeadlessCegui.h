#pragma once
// A real CEGUI System on the NullRenderer, headless, for one test: the logger writes to a file
// under the temporary directory, CEGUI's stderr printing is off, the display is 800 x 600
// before the System exists (so the mouse cursor has an area and injected clicks land), and the
// toolkit's resource groups point at assets/gui and the CJK font fontconfig finds. Everything is
// destroyed again with the object, and the log file too unless the running test has failed (its
// path is then printed). One per test at a time (CEGUI's System is a singleton).
#include <CEGUI/Rect.h>
#include <CEGUI/Size.h>
#include <CEGUI/String.h>

#include <cstddef>
#include <string>
#include <vector>

namespace CEGUI {
class GUIContext;
class System;
class Texture;
class Window;
}  // namespace CEGUI

// What CEGUI draws for an image stretched over an area: its texture, and the part of it, in
// texture coordinates (0 to 1).
struct DrawnImage {
    const CEGUI::Texture* texture = nullptr;
    CEGUI::Rectf part;
};

// The client's root record: the toolkit's root pointer points at one, its first member is the
// client's CEGUI System.
struct ClientRecord {
    CEGUI::System* system;
};

class HeadlessCegui {
public:
    explicit HeadlessCegui(const CEGUI::Sizef& displaySize = CEGUI::Sizef(800, 600));
    ~HeadlessCegui();
    HeadlessCegui(const HeadlessCegui&) = delete;
    HeadlessCegui& operator=(const HeadlessCegui&) = delete;

    CEGUI::System& System() const;
    CEGUI::GUIContext& Context() const;
    // The root pointer to hand to the toolkit (Create / SetRootPointer / CreateListener).
    void* Root() { return &m_record; }
    const std::string& LogFile() const { return m_logFile; }
    // CEGUI's log so far.
    std::string LogText() const;

    // What CEGUI holds right now: live windows (WindowManager), textures (the renderer's),
    // images (ImageManager).
    std::size_t WindowCount() const;
    std::size_t TextureCount() const;
    std::size_t ImageCount() const;
    // The names of those textures and images.
    std::vector<std::string> TextureNames() const;
    std::vector<std::string> ImageNames() const;
    // The bytes last loaded into the texture called `textureName`; empty when there is none.
    static std::vector<unsigned char> PixelsOf(const CEGUI::String& textureName);

    // The image named by `window`'s "Image" property, drawn over the window's rectangle.
    static DrawnImage ImageDrawnBy(const CEGUI::Window& window);

    // The centre of `window` in display pixels (its laid-out rectangle).
    static CEGUI::Vector2f CentreOf(const CEGUI::Window& window);
    // A real click through the toolkit's client entry points: move there, press, release.
    static void ClickAt(const CEGUI::Vector2f& point);
    static void Click(const CEGUI::Window& window) { ClickAt(CentreOf(window)); }

private:
    ClientRecord m_record{nullptr};
    std::string m_logFile;
};
