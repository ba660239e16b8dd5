#pragma once
// Where the toolkit finds its CEGUI files. The toolkit loads "QmrGui.scheme" (with its
// looknfeel) and the font definition "QmrGui.font" from the resource group kGuiResourceGroup;
// the shipped font definition names Debian's CJK font "wqy-microhei.ttc" in the group
// kGuiFontResourceGroup, the folder of the CJK font fontconfig finds. A game that ships its own
// font puts it beside its QmrGui.font and names it there (resourceGroup="QmrGui"): that file is
// the one place. When the font definition or its font cannot be loaded, the toolkit makes its
// font from the font fontconfig found (SystemCjkFontFolder/SystemCjkFontFile), read from that
// folder whatever the font group points at (on the DefaultResourceProvider through a group of
// its own, "QmrGuiSystemFont"; on another provider through kGuiFontResourceGroup); when the scheme
// or looknfeel cannot be loaded, it uses the copy of its look built into the library. Both are
// reported through the diagnostics hook (QmrGui/Diagnostics.h).
//
// A client on CEGUI's DefaultResourceProvider calls SetupDefaultResourceGroups; a client whose
// resource provider is another (OGRE's) adds the same two groups with its own resource manager,
// at InstalledLookFolder() (or its own look) and SystemCjkFontFolder().
#include <platform/Export.h>

namespace GUI {

inline constexpr const char* kGuiResourceGroup = "QmrGui";
inline constexpr const char* kGuiFontResourceGroup = "QmrGuiFonts";
inline constexpr const char* kToolkitFontName = "QmrGui-CJK";

// The installed look (QmrGui.scheme, QmrGui.looknfeel, QmrGui.font): <datadir>/TevranoLogin/gui/,
// found beside the library itself, so a prefix moved whole still works; the folder is given
// even when some of those files are missing (each falls back on its own). "" when the library
// does not run from an installed prefix (a build tree).
TEVRANO_API const char* InstalledLookFolder();
// The installed default screen (CLogin.ini, CLogonIni.ini, LogonImages.png,
// Background/login.jpg): <datadir>/TevranoLogin/screen/; "" when not installed. The screen
// reads its files from the working directory: copy these into the game's folder.
TEVRANO_API const char* DefaultScreenFolder();
// The folder (with a trailing '/') and file name of the CJK font fontconfig finds (WenQuanYi
// Micro Hei when it is there). On a machine with no font that has Chinese glyphs: fontconfig's
// default sans-serif font (the screen works, Chinese text cannot show). "" without any font.
TEVRANO_API const char* SystemCjkFontFolder();
TEVRANO_API const char* SystemCjkFontFile();

// Points the group kGuiResourceGroup at `guiAssetsDir` (the folder of QmrGui.scheme; null:
// InstalledLookFolder()) and kGuiFontResourceGroup at `fontDir`. With `fontDir` null the font
// folder is fontconfig's, SystemCjkFontFolder(), asked for only when the toolkit loads a font
// from that group (a look whose QmrGui.font names a font of its own never asks); a game that
// loads fonts from that group itself passes SystemCjkFontFolder(). False, and nothing set, when
// there is no CEGUI System, its resource provider is not the DefaultResourceProvider, `fontDir`
// is empty or no look folder is given or found.
TEVRANO_API bool SetupDefaultResourceGroups(const char* guiAssetsDir, const char* fontDir);

}  // namespace GUI
