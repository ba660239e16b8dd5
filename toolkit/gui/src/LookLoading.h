#pragma once
// Loading the toolkit's look into CEGUI with a fallback at each step, so a broken look file
// leaves a screen whose fields type and whose buttons click: the scheme and looknfeel from the
// resource group "QmrGui"; else the built-in scheme over that group's looknfeel; else the copy
// built into the library; the font definition "QmrGui.font", else a font made from the CJK
// font fontconfig finds. Each file falls back on its own, and each fallback is reported to the
// game (QmrGui/Diagnostics.h).

namespace GUI {

// The scheme "QmrGui" is defined afterwards unless CEGUI cannot load even the built-in copy.
bool LoadToolkitScheme();
// The font "QmrGui-CJK" is defined afterwards unless no font at all can be loaded.
bool LoadToolkitFont();
// Whether the font "QmrGui-CJK" is defined (the look's last part to load).
bool ToolkitFontLoaded();
// Whether LoadToolkitFont will want fontconfig's font: the font definition takes its font from
// fontconfig's group, or it cannot be read and the system font stands in. Reads the definition.
bool ToolkitFontFromFontconfig();

}  // namespace GUI
