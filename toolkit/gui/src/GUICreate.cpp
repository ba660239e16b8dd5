#include <QmrGui/GUICreate.h>

#include "CeguiText.h"
#include "FontGroupSetup.h"
#include "GUICreateState.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "GuiRegistry.h"
#include "ImagesetCatalog.h"
#include "LookLoading.h"
#include "ScreenEntries.h"

#include <QmrGui/Window.h>
#include <QmrGuiLook/SystemFonts.h>
#include <QmrGuiPicture/PictureDecoder.h>
#include <QmrIniProcDetail/IniEntryLookup.h>
#include <platform/WindowsPath.h>

#include <CEGUI/GUIContext.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/MouseCursor.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>

GUICreate::GUICreate() : m_pState(std::make_unique<GUICreateState>()) {}

GUICreate::~GUICreate() {
    EndLoadAhead();
    UnloadAll();
}

int GUICreate::SetValue(CString clickSound, int flags) {
    // There is no audio layer: the setting is kept for whoever plays sounds.
    m_pState->m_csClickSound = std::move(clickSound);
    m_pState->m_nClickSoundFlags = flags;
    return 0;
}

CString GUICreate::GetClickSound() const { return m_pState->m_csClickSound; }

int GUICreate::GetClickSoundFlags() const { return m_pState->m_nClickSoundFlags; }

int GUICreate::CreateImageset(CString name, CString section, CString file, int /*flags*/) {
    GUICreateState& state = *m_pState;
    GUI::PictureDecodeAhead* ahead = nullptr;
    if (state.m_pImagesetDecodeAhead && section == state.m_csImagesetAheadSection &&
        file == state.m_csImagesetAheadFile) {
        // The look's tens of milliseconds go by while the picture decodes.
        GUI::GuardedGuiAction("CreateImageset", [] { GUI::EnsureToolkitLook(); });
        ahead = state.m_pImagesetDecodeAhead.get();
    }
    const int result = GUI::ImagesetCatalog::Instance().Register(&state, name, section, file, ahead);
    if (ahead) state.m_pImagesetDecodeAhead.reset();  // taken, or not wanted after all
    return result;
}

CEGUI::Window* GUICreate::Info(CEGUI::String name) {
    return GUI::GuardedGuiCall<CEGUI::Window*>("Info", nullptr, [&]() -> CEGUI::Window* {
        // A screen built beside another from the same design finds its own control first.
        const GUI::Window* own = dynamic_cast<const GUI::Window*>(this);
        if (const GUI::ControlRecord* record = GUI::GuiRegistry::Instance().FindByName(name, own)) {
            return record->control->GetCeguiWindow();
        }
        CEGUI::GUIContext* context = GUI::DefaultGuiContext();
        CEGUI::Window* root = context ? context->getRootWindow() : nullptr;
        if (!root) return nullptr;
        return root->getName() == name ? root : root->getChildRecursive(name);
    });
}

int GUICreate::SetMouseCursor(CEGUI::System* system, bool show, int /*flags*/) {
    // Only the live System: a client may have shut CEGUI down (and freed the one it gave us)
    // before it releases its screens.
    CEGUI::System* live = CEGUI::System::getSingletonPtr();
    if (!live || (system && system != live)) return -1;
    system = live;
    return GUI::GuardedGuiCall("SetMouseCursor", -1, [&] {
        CEGUI::MouseCursor& cursor = system->getDefaultGUIContext().getMouseCursor();
        // A cursor without an image would be invisible: give it the toolkit's arrow. Hiding needs
        // none, so a screen's release never waits on (or reports) a look that cannot load.
        if (show && !cursor.getDefaultImage() && GUI::EnsureToolkitLook()) cursor.setDefaultImage("QmrGui/MouseArrow");
        cursor.setVisible(show);
        return 0;
    });
}

CEGUI::String GUICreate::GetCStringtoString(CString text) { return GUI::ToCeguiString(text); }

CString GUICreate::GetStringtoMFCCString(CEGUI::String text) { return GUI::FromCeguiString(text); }

int GUICreate::SetImageToMemory(CString path, char** data, int& width, int& height, int& channels, bool* opaque) {
    width = height = channels = 0;
    if (opaque) *opaque = false;
    if (!data) return -1;
    *data = nullptr;
    const ResolvedWindowsPath file = ResolveWindowsPath(path);
    if (file.caseDiffers) GUI::ReportFileNameCase(path, file, nullptr);
    int failure = GUI::kPictureDecoded;
    GUI::RgbaPicture picture;
    if (m_pState->m_pDecodeAhead && m_pState->m_pDecodeAhead->Path() == path) {
        // Decoded from the same path, resolved the same way, on the helper thread.
        picture = m_pState->m_pDecodeAhead->Take(failure);
        m_pState->m_pDecodeAhead.reset();
    } else {
        picture = GUI::DecodePictureFile(file.posixPath, &failure);
    }
    if (!picture.pixels) {
        GUI::ReportPictureFailure(path, failure, "the screen shows no picture from it");
        return -1;
    }
    *data = picture.pixels;
    width = picture.width;
    height = picture.height;
    channels = 4;
    if (opaque) *opaque = picture.opaque;
    return 0;
}

void GUICreate::LoadAhead(CString picture) {
    EndLoadAhead();
    GUI::GuardedGuiAction("LoadAhead", [&] {
        // The font is the last of the look to load: once it is there a build has little to do
        // before its pictures, and a thread would cost more than it saves.
        if (!CEGUI::System::getSingletonPtr() || GUI::ToolkitFontLoaded()) return;
        // Fontconfig's answer is wanted first (when the font loads), the picture last.
        if (GUI::FontGroupAwaitsFontconfig() && GUI::ToolkitFontFromFontconfig()) {
            GUI::BeginSystemCjkFontLookup();
            m_pState->m_bFontLookupAhead = true;
        }
        m_pState->m_pDecodeAhead = std::make_unique<GUI::PictureDecodeAhead>(std::move(picture));
    });
}

void GUICreate::LoadImagesetAhead(CString section, CString file) {
    m_pState->m_pImagesetDecodeAhead.reset();
    GUI::GuardedGuiAction("LoadImagesetAhead", [&] {
        if (!m_pState->m_pDecodeAhead) return;  // LoadAhead found nothing worth a thread
        // Read quietly: CreateImageset reads the entry again and tells what is wrong with it.
        const IniProc::EntryLookup lookup = IniProc::LookUpEntry(file, section, u"Picture");
        if (lookup.status != IniProc::EntryStatus::Found || lookup.value.empty()) return;
        m_pState->m_csImagesetAheadSection = section;
        m_pState->m_csImagesetAheadFile = file;
        m_pState->m_pImagesetDecodeAhead = std::make_unique<GUI::PictureDecodeAhead>(CString(lookup.value));
    });
}

void GUICreate::EndLoadAhead() {
    m_pState->m_pDecodeAhead.reset();
    m_pState->m_pImagesetDecodeAhead.reset();
    if (m_pState->m_bFontLookupAhead) {
        m_pState->m_bFontLookupAhead = false;
        GUI::EndSystemCjkFontLookup();
    }
}

int GUICreate::UnloadAll() {
    GUI::ImagesetCatalog::Instance().ReleaseAllOf(m_pState.get());
    return 0;
}
