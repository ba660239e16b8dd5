#include "LookFolders.h"

namespace screen_check {

LookFolders FindLookFolders(const std::string& lookDir) {
    LookFolders folders;
    folders.guiAssetsDir = lookDir.empty() ? std::string(TEVRANO_CHECK_LOOK_DIR) : lookDir;
    folders.fontDir = TEVRANO_CHECK_FONT_DIR;
    return folders;
}

}  // namespace screen_check
