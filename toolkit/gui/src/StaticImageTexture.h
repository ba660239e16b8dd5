#pragma once
// The picture a StaticImage shows from memory: one texture and one image of the same unique
// name, released with the control (or when a new picture replaces it).
#include <CEGUI/String.h>

#include <utility>

namespace GUI {

class StaticImageTexture {
public:
    explicit StaticImageTexture(CEGUI::String name) : m_csName(std::move(name)) {}
    ~StaticImageTexture();
    StaticImageTexture(const StaticImageTexture&) = delete;
    StaticImageTexture& operator=(const StaticImageTexture&) = delete;

    const CEGUI::String& Name() const { return m_csName; }

private:
    CEGUI::String m_csName;
};

}  // namespace GUI
