#include "LookFolders.h"

#include <QmrGui/ResourceSetup.h>

namespace screen_check {

LookFolders FindLookFolders(const std::string& lookDir) {
    LookFolders folders;
    // The look installed beside the library; from a build tree, the source tree's.
    const std::string installed = GUI::InstalledLookFolder();
    folders.guiAssetsDir = !lookDir.empty() ? lookDir : !installed.empty() ? installed : TEVRANO_CHECK_BUILD_LOOK_DIR;
    folders.fontDir = GUI::SystemCjkFontFolder();
    return folders;
}

}  // namespace screen_check
