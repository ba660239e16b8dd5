#include <QmrGui/ResourceSetup.h>

#include "CeguiText.h"
#include "FontGroupSetup.h"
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

// The provider whose font group waits for fontconfig, and the look folder it was given with it,
// so a provider that was replaced (a new CEGUI System) or regrouped is left alone.
struct PendingFontGroup {
    CEGUI::DefaultResourceProvider* provider = nullptr;
    CEGUI::String lookFolder;
};

PendingFontGroup g_pendingFontGroup;

bool SetFontGroup(CEGUI::DefaultResourceProvider& provider, const char* fontDir) {
    return GuardedGuiCall("SetupDefaultResourceGroups", false, [&] {
        provider.setResourceGroupDirectory(kGuiFontResourceGroup, AsFolder(fontDir));
        return true;
    });
}

// Whether `pending` is still the font group of the CEGUI System there is now, as
// SetupDefaultResourceGroups left it.
bool StillPending(const PendingFontGroup& pending) {
    if (!pending.provider) return false;
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system || system->getResourceProvider() != pending.provider) return false;
    return GuardedGuiCall("SetupDefaultResourceGroups", false, [&] {
        return pending.provider->getResourceGroupDirectory(kGuiResourceGroup) == pending.lookFolder &&
               pending.provider->getResourceGroupDirectory(kGuiFontResourceGroup).empty();
    });
}

}  // namespace

bool FontGroupAwaitsFontconfig() { return StillPending(g_pendingFontGroup); }

void FinishFontGroupSetup() {
    PendingFontGroup pending = g_pendingFontGroup;
    g_pendingFontGroup = PendingFontGroup();
    if (!StillPending(pending)) return;
    if (!*SystemCjkFontFolder()) {
        LogGuiFailure("SetupDefaultResourceGroups", "fontconfig finds no font: the font group has no folder");
        return;
    }
    SetFontGroup(*pending.provider, SystemCjkFontFolder());
}

const char* InstalledLookFolder() { return InstalledLookDir().c_str(); }

const char* DefaultScreenFolder() { return InstalledScreenDir().c_str(); }

const char* SystemCjkFontFolder() { return SystemCjkFont().folder.c_str(); }

const char* SystemCjkFontFile() { return SystemCjkFont().name.c_str(); }

bool SetupDefaultResourceGroups(const char* guiAssetsDir, const char* fontDir) {
    if (!guiAssetsDir) guiAssetsDir = InstalledLookFolder();
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system || !*guiAssetsDir || (fontDir && !*fontDir)) {
        LogGuiFailure("SetupDefaultResourceGroups", "no CEGUI System, or no look or font folder given or found");
        return false;
    }
    auto* provider = dynamic_cast<CEGUI::DefaultResourceProvider*>(system->getResourceProvider());
    if (!provider) {
        LogGuiFailure("SetupDefaultResourceGroups", "the resource provider is not CEGUI's DefaultResourceProvider");
        return false;
    }
    const CEGUI::String lookFolder = AsFolder(guiAssetsDir);
    const bool grouped = GuardedGuiCall("SetupDefaultResourceGroups", false, [&] {
        provider->setResourceGroupDirectory(kGuiResourceGroup, lookFolder);
        // A folder left from an earlier setup must not stand in for fontconfig's.
        provider->clearResourceGroupDirectory(kGuiFontResourceGroup);
        return true;
    });
    g_pendingFontGroup = PendingFontGroup();
    if (!grouped) return false;
    if (fontDir) return SetFontGroup(*provider, fontDir);
    g_pendingFontGroup.provider = provider;
    g_pendingFontGroup.lookFolder = lookFolder;
    return true;
}

}  // namespace GUI
