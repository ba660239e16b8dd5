// Building the screen: the click sound, the root pointer, the "Logon" imageset, the ten
// controls in their tree, and the restore of a remembered account name.
#include "GuiLoginInternal.h"
#include "LoginConstants.h"
#include "LoginNotices.h"
#include "ScreenGuard.h"

#include <QmrGui/Button.h>
#include <QmrGui/CheckBox.h>
#include <QmrGui/Editbox.h>
#include <QmrGui/Msgbox.h>
#include <QmrGui/StaticImage.h>
#include <QmrIniProc/IniProc.h>
#include <QmrIniProc/IniReadScope.h>

#include <platform/Wtoi.h>

#include <CEGUI/Exceptions.h>
#include <CEGUI/String.h>
#include <CEGUI/Window.h>

namespace {

// The click-sound value is read into a buffer of this many wide characters, NUL included.
constexpr DWORD kClickSoundCharacters = 300;

// The client's root record is its own type; its first member is the client's CEGUI System
// pointer, so the record's address is that member's and it is read as the pointer it is.
CEGUI::System* SystemOfRoot(const void* root) { return root ? *static_cast<CEGUI::System* const*>(root) : nullptr; }

// Adopts `child` under `parent`, before anything else is set on the child.
void Attach(GUI::WindowCommon* parent, GUI::WindowCommon* child) { parent->AddChildWindow(child->IsChild()); }

}  // namespace

// What a build replaces in the screen object, and the toolkit's click sound: put back, with
// everything the build made released, when the build does not finish.
class CGuiLoginInternal::BuildUndo {
public:
    explicit BuildUndo(CGuiLoginInternal& screen)
        : m_screen(screen),
          m_csClickSound(screen.m_csClickSound),
          m_csToolkitClickSound(screen.GetClickSound()),
          m_nToolkitClickSoundFlags(screen.GetClickSoundFlags()),
          m_pSystem(screen.m_pSystem),
          m_pRoot(screen.m_pRoot),
          m_controls(screen.Controls()) {}
    BuildUndo(const BuildUndo&) = delete;
    BuildUndo& operator=(const BuildUndo&) = delete;
    // Runs while the exception that stopped the build leaves, before it leaves Create.
    ~BuildUndo() {
        if (m_bFinished) return;
        CGuiLoginInternal& s = m_screen;
        s.m_bCreated = false;
        GuardedScreenAction("releasing a build that did not finish", [&s] {
            s.UnloadAll();  // the imageset
            s.UnloadGui();  // the controls with their pictures, and any listener or timer
        });
        s.SetValue(std::move(m_csToolkitClickSound), m_nToolkitClickSoundFlags);
        s.SetRootPointer(m_pRoot);
        s.m_csClickSound = std::move(m_csClickSound);
        s.m_pSystem = m_pSystem;
        s.m_pRoot = m_pRoot;
        s.Controls() = m_controls;
    }
    void Finished() { m_bFinished = true; }

private:
    CGuiLoginInternal& m_screen;
    bool m_bFinished = false;
    CString m_csClickSound;
    CString m_csToolkitClickSound;
    int m_nToolkitClickSoundFlags = 0;
    CEGUI::System* m_pSystem = nullptr;
    void* m_pRoot = nullptr;
    ControlHandles m_controls;
};

// All or nothing. When the build cannot finish (the game's diagnostics hook threw, whose
// exception leaves here; or a failure of ours, which is logged), everything it made is released
// and the screen object is as it was, not built.
int CGuiLoginInternal::Create(void* root) {
    if (m_bCreated) return -1;
    return GuardedScreenCall("building the screen", -1, [&] {
        BuildUndo undo(*this);
        Build(root);
        undo.Finished();
        return 0;
    });
}

void CGuiLoginInternal::Build(void* root) {
    // The settings files are read by nearly every control: each is read and parsed once here.
    const IniProc::IniReadScope settingsReadOnce;
    // A process's first build loads the toolkit's look first: the background decodes (and
    // fontconfig looks for the font) beside it, until LoadBackgroundImage takes the picture;
    // whichever way the build ends, nothing is left running.
    LoadAhead(kBackgroundPicture);
    LoadImagesetAhead(u"Logon", m_csLogonIni);
    struct LoadAheadEnd {
        CGuiLoginInternal& screen;
        ~LoadAheadEnd() { screen.EndLoadAhead(); }
    } const loadAheadEnd{*this};

    WCHAR clickSound[kClickSoundCharacters] = {};
    _GetPrivateProfileString(u"Audio", u"Click", u"", clickSound, kClickSoundCharacters, m_csLoginIni);
    m_csClickSound = clickSound;
    SetValue(m_csClickSound, 1);

    SetRootPointer(root);
    m_pSystem = SystemOfRoot(root);
    m_pRoot = root;

    CreateImageset(u"Logon", u"Logon", m_csLogonIni, 1);

    m_pRealBack = AddStaticImageGui(u"background.pRealBack", 0, 0, 800, 600);
    m_pBackground = AddStaticImageGui(u"background.pBackground", 0, 0, 800, 600);
    Attach(m_pRealBack, m_pBackground);
    LoadBackgroundImage(m_pBackground, kBackgroundPicture);
    LoadBackdrop(m_pBackground);
    m_pTextBack = AddStaticImageGui(u"background.pTextBack", 0, 0, 800, 600);
    Attach(m_pBackground, m_pTextBack);

    m_pEnterButton = AddButtonGui(u"background.pLogon", u"Logon", u"EnterImage", u"Logon", u"Enter", m_csLoginIni, 1);
    Attach(m_pTextBack, m_pEnterButton);
    m_pEnterButton->SetEventClick(EVENT_ENTER);
    m_pLoginButton = AddButtonGui(u"background.pLogin", u"Logon", u"LoginImage", u"Logon", u"Login", m_csLoginIni, 1);
    Attach(m_pTextBack, m_pLoginButton);
    m_pLoginButton->SetEventClick(EVENT_LOGIN);
    m_pExitButton = AddButtonGui(u"background.pExit", u"Logon", u"ExitImage", u"Logon", u"Exit", m_csLoginIni, 1);
    Attach(m_pTextBack, m_pExitButton);
    m_pExitButton->SetEventClick(EVENT_EXIT);
    m_pExitButton->SetAlwaysOnTop(true);

    m_pNameEdit = AddEditboxGui(u"background.pName", u"", u"", u"Logon", u"Name", m_csLoginIni, 1);
    Attach(m_pTextBack, m_pNameEdit);
    SetTextColour("background.pName");
    m_pPasswordEdit = AddEditboxGui(u"background.pPasd", u"", u"", u"Logon", u"Password", m_csLoginIni, 1);
    Attach(m_pTextBack, m_pPasswordEdit);
    m_pPasswordEdit->setTextMasked(true);
    SetTextColour("background.pPasd");
    m_pPasswordEdit->SetNotices(CapsLockNotice(), InputMethodNotice(), u"Logon", kPasswordNoticeKey, m_csLoginIni,
                                kPasswordNoticeX, kPasswordNoticeY, kPasswordNoticeWidth, kPasswordNoticeHeight);

    m_pSaveNameCheck = AddCheckBoxGui(u"background.pSaveName", u"", u"", u"Logon", u"SaveName", m_csLoginIni, 1, 1);
    Attach(m_pTextBack, m_pSaveNameCheck);
    m_pSaveNameCheck->SetCheckImage(u"Logon", u"SaveNameImage0", u"SaveNameImage1", 17, 17);

    m_pMsgBox = AddMsgBoxGui(u"background.pBox", 0, 0, 800, 600);
    Attach(m_pRealBack, m_pMsgBox);
    m_pMsgBox->SetAlwaysOnTop(true);

    // Built before the restore: the text setter does nothing on a screen that is not built.
    m_bCreated = true;
    RestoreRememberedName();
}

// White text in an edit box. The toolkit may have had to make the control without a CEGUI
// window; then there is nothing to colour, and no CEGUI exception leaves the module.
void CGuiLoginInternal::SetTextColour(const char* controlName) {
    CEGUI::Window* window = Info(CEGUI::String(controlName));
    if (!window) return;
    GuardedScreenAction("colouring an edit box", [window] {
        window->setProperty(CEGUI::String("NormalTextColour"), CEGUI::String("FFFFFFFF"));
    });
}

// "Save" read as a number: any non-zero value means the name in "csName" is remembered.
void CGuiLoginInternal::RestoreRememberedName() {
    if (_wtoi(GuiGetValueFromIni(u"SaveName", u"Save", m_csLoginIni)) == 0) return;
    SetDefaultUserName(GuiGetValueFromIni(u"SaveName", u"csName", m_csLoginIni));
    m_pSaveNameCheck->SetCheckSelect(0, true);
}
