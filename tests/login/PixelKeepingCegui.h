#pragma once
// A headless CEGUI set up as HeadlessCegui sets it up, but on a NullRenderer whose textures
// keep the pixels loaded into them: the plain NullRenderer drops them, and a test of what a
// control was given to show needs to read them back.
#include "HeadlessCegui.h"

#include <CEGUI/String.h>

#include <string>
#include <vector>

class PixelKeepingCegui {
public:
    PixelKeepingCegui();
    ~PixelKeepingCegui();
    PixelKeepingCegui(const PixelKeepingCegui&) = delete;
    PixelKeepingCegui& operator=(const PixelKeepingCegui&) = delete;

    void* Root() { return &m_record; }
    // The bytes last loaded into the texture called `name`; empty when there is none.
    static std::vector<unsigned char> PixelsOf(const CEGUI::String& name);

private:
    ClientRecord m_record{nullptr};
    std::string m_logFile;
};
