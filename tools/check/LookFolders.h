#pragma once
// Where the toolkit's look (QmrGui.scheme, its looknfeel and font file) and the CJK font are.
#include <string>

namespace screen_check {

struct LookFolders {
    std::string guiAssetsDir;  // holds QmrGui.scheme
    std::string fontDir;       // holds wqy-microhei.ttc
};

// `lookDir` from the command line wins; else the look installed with the library (from a build
// tree: the source tree's). The font: the CJK font fontconfig finds.
LookFolders FindLookFolders(const std::string& lookDir);

}  // namespace screen_check
