#include <QmrGui/ResourceSetup.h>

#include "CeguiText.h"
#include "GuiLog.h"

#include <QmrGuiLook/InstalledLook.h>
#include <QmrGuiLook/SystemFonts.h>

#include <CEGUI/DefaultResourceProvider.h>
#include <CEGUI/System.h>

#include <string>

namespace GUI {

namespace {

// CEGUI glues the file name straight onto the folder: make sure there is a separator.
CEGUI::String AsFolder(const char* dir) {
    std::string folder(dir ? dir : "");
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return Utf8ToCegui(folder);
}

}  // namespace

const char* InstalledLookFolder() { return InstalledLookDir().c_str(); }

const char* DefaultScreenFolder() { return InstalledScreenDir().c_str(); }

const char* SystemCjkFontFolder() { return SystemCjkFont().folder.c_str(); }

const char* SystemCjkFontFile() { return SystemCjkFont().name.c_str(); }

bool SetupDefaultResourceGroups(const char* guiAssetsDir, const char* fontDir) {
    if (!guiAssetsDir) guiAssetsDir = InstalledLookFolder();
    if (!fontDir) fontDir = SystemCjkFontFolder();
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system || !*guiAssetsDir || !*fontDir) {
        LogGuiFailure("SetupDefaultResourceGroups", "no CEGUI System, or no look or font folder given or found");
        return false;
    }
    auto* provider = dynamic_cast<CEGUI::DefaultResourceProvider*>(system->getResourceProvider());
    if (!provider) {
        LogGuiFailure("SetupDefaultResourceGroups", "the resource provider is not CEGUI's DefaultResourceProvider");
        return false;
    }
    return GuardedGuiCall("SetupDefaultResourceGroups", false, [&] {
        provider->setResourceGroupDirectory(kGuiResourceGroup, AsFolder(guiAssetsDir));
        provider->setResourceGroupDirectory(kGuiFontResourceGroup, AsFolder(fontDir));
        return true;
    });
}

}  // namespace GUI
