#pragma once
// The font group of SetupDefaultResourceGroups when the game leaves the font to fontconfig:
// fontconfig is asked only when a font is about to be loaded from that group, so a game whose
// QmrGui.font names a font of its own never pays for the lookup (a few milliseconds: fontconfig
// parses its whole configuration first).

namespace GUI {

// Points kGuiFontResourceGroup at the folder of fontconfig's CJK font, when
// SetupDefaultResourceGroups left it to fontconfig on the resource provider CEGUI has now and
// nobody has set it since. GUI thread only.
void FinishFontGroupSetup();
// Whether FinishFontGroupSetup would ask fontconfig: the font group still waits for its folder.
bool FontGroupAwaitsFontconfig();

}  // namespace GUI
