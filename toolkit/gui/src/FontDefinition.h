#pragma once
// The toolkit's font definition (QmrGui.font, CEGUI's font file format, FreeType fonts only),
// read with CEGUI's XML parser into plain values, so the font itself is made outside the
// parser: CEGUI's own font loader makes it inside an XML callback, and a font file FreeType
// rejects then throws through the parser and leaks it.
#include <CEGUI/Image.h>
#include <CEGUI/Size.h>
#include <CEGUI/String.h>

namespace GUI {

struct FontDefinition {
    CEGUI::String name;
    CEGUI::String filename;
    CEGUI::String resourceGroup;
    CEGUI::String type = "FreeType";
    float size = 12.0f;
    bool antiAliased = true;
    CEGUI::AutoScaledMode autoScaled = CEGUI::ASM_Disabled;
    CEGUI::Sizef nativeResolution{640.0f, 480.0f};
};

// Reads the first <Font> element of `file` in `resourceGroup`. Throws CEGUI's exception when
// the file cannot be read or parsed, or holds no <Font>.
FontDefinition ReadFontDefinition(const CEGUI::String& file, const CEGUI::String& resourceGroup);

}  // namespace GUI
