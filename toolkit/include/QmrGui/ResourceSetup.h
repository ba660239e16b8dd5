#pragma once
// Where the toolkit finds its CEGUI files. The toolkit loads "QmrGui.scheme" (with its
// looknfeel and font file) from the resource group kGuiResourceGroup, and the font file names
// the CJK font "wqy-microhei.ttc" in the group kGuiFontResourceGroup. A client on CEGUI's
// DefaultResourceProvider calls SetupDefaultResourceGroups; a client whose resource provider is
// another (OGRE's) adds the same two groups with its own resource manager.
#include <platform/Export.h>

namespace GUI {

inline constexpr const char* kGuiResourceGroup = "QmrGui";
inline constexpr const char* kGuiFontResourceGroup = "QmrGuiFonts";
inline constexpr const char* kToolkitFontName = "QmrGui-CJK";

// Points the two groups at `guiAssetsDir` (the folder of QmrGui.scheme) and `fontDir` (the
// folder of wqy-microhei.ttc, e.g. "/usr/share/fonts/truetype/wqy/"). False, and nothing set,
// when there is no CEGUI System or its resource provider is not the DefaultResourceProvider.
TEVRANO_API bool SetupDefaultResourceGroups(const char* guiAssetsDir, const char* fontDir);

}  // namespace GUI
