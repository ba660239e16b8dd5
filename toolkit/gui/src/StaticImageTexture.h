#pragma once
// A picture a StaticImage holds from memory: one texture and one image of the same unique name,
// and the size of the picture it stands for, released with the control (or when a new picture
// replaces it).
#include <CEGUI/Size.h>
#include <CEGUI/String.h>

#include <utility>

namespace GUI {

class StaticImageTexture {
public:
    StaticImageTexture(CEGUI::String name, CEGUI::Sizef pixels, float aspect)
        : m_csName(std::move(name)), m_pixels(pixels), m_fAspect(aspect) {}
    ~StaticImageTexture();
    StaticImageTexture(const StaticImageTexture&) = delete;
    StaticImageTexture& operator=(const StaticImageTexture&) = delete;

    const CEGUI::String& Name() const { return m_csName; }
    // The texture's size in pixels.
    const CEGUI::Sizef& Pixels() const { return m_pixels; }
    // Width / height of the picture it shows (a small copy stands for a larger picture).
    float Aspect() const { return m_fAspect; }

private:
    CEGUI::String m_csName;
    CEGUI::Sizef m_pixels;
    float m_fAspect = 1.0f;
};

}  // namespace GUI
