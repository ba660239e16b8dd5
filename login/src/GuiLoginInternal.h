#pragma once
// CGuiLoginInternal: the login screen behind the facade. A toolkit screen builder that is also
// its screen's listener; it holds the screen's state and the handles of its ten controls and
// calls the owning facade back. Its operations live in one source file per purpose:
// GuiLoginInternal.cpp (life, Show, texts, unloading), GuiLoginCreate.cpp, GuiLoginBackground.cpp,
// GuiLoginInput.cpp and GuiLoginSubmit.cpp.
#include <QmrGui/GUICreateEx.h>

#include <platform/CString.h>

#include <tuple>

namespace CEGUI {
class System;
}
namespace GUI {
class Button;
class CheckBox;
class Editbox;
class Msgbox;
class StaticImage;
}  // namespace GUI
class CGuiLogin;

// GUI::Window has no virtual destructor by design: the screen is destroyed through GUICreate's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class CGuiLoginInternal : public GUICreateEx {
public:
    explicit CGuiLoginInternal(CGuiLogin* owner);
    ~CGuiLoginInternal() override;

    // Builds the screen, hidden: -1 when it is built already, else 0.
    int Create(void* root);
    // Registers (true) or removes (false) the listener and shows or hides the mouse cursor;
    // -1 when not built or already in that state.
    virtual int Show(bool show);

    // -1 when not built.
    int SetDefaultUserName(const CString& text);
    int SetDefaultPassword(const CString& text);
    // "" when not built.
    CString GetUserNameW();
    CString GetPassword();
    // false begins the wait, true ends it; -1 when not built.
    int SetWaitCursor(bool endWait);
    // The message box's text and what its answer carries; nothing when not built.
    void ShowMessage(const CString& text, int id, int value);
    // Checks the two texts, remembers the account name or forgets it, begins the wait and calls
    // the owner's OnLogin. Only for a built screen.
    void SubmitLogin();
    void LoadBackgroundImage(GUI::StaticImage* image, CString path);
    // What the facade's Release does: hides, releases every control, not built any more.
    void Unload();

    bool IsCreated() const { return m_bCreated; }

private:
    friend class CGuiLoginProbe;  // the behaviour tests look at the fields

    void OnGuiListenKey(int state, int code) override;
    void OnWindowTimer(int id) override;
    void OnSystemClickEvent(CString& name, int id, int kind, CString value) override;

    // Takes back what a build that did not finish made (GuiLoginCreate.cpp).
    class BuildUndo;
    // The ten control handles together, in the order of the fields.
    using ControlHandles =
        std::tuple<GUI::StaticImage*, GUI::StaticImage*, GUI::StaticImage*, GUI::Button*, GUI::Button*, GUI::Button*,
                   GUI::Editbox*, GUI::Editbox*, GUI::CheckBox*, GUI::Msgbox*>;
    auto Controls() {
        return std::tie(m_pRealBack, m_pBackground, m_pTextBack, m_pEnterButton, m_pExitButton, m_pLoginButton,
                        m_pNameEdit, m_pPasswordEdit, m_pSaveNameCheck, m_pMsgBox);
    }

    void Build(void* root);
    void OnTabKey();
    void OnEnterKey();
    static void TypeFullStop();
    void SetEditText(GUI::Editbox* edit, const CString& text);
    CString EditText(GUI::Editbox* edit);
    void SetTextColour(const char* controlName);
    void RestoreRememberedName();
    void LoadBackdrop(GUI::StaticImage* image);

    bool m_bCreated = false;
    bool m_bShown = false;
    CEGUI::System* m_pSystem = nullptr;
    void* m_pRoot = nullptr;
    CString m_csLogonIni = u".\\CLogonIni.ini";  // the imageset file
    CString m_csLoginIni = u".\\CLogin.ini";     // the login settings file
    CString m_csClickSound;
    CGuiLogin* m_pOwner = nullptr;
    GUI::StaticImage* m_pRealBack = nullptr;
    GUI::StaticImage* m_pBackground = nullptr;
    GUI::StaticImage* m_pTextBack = nullptr;
    GUI::Button* m_pEnterButton = nullptr;
    GUI::Button* m_pExitButton = nullptr;
    GUI::Button* m_pLoginButton = nullptr;
    GUI::Editbox* m_pNameEdit = nullptr;
    GUI::Editbox* m_pPasswordEdit = nullptr;
    GUI::CheckBox* m_pSaveNameCheck = nullptr;
    GUI::Msgbox* m_pMsgBox = nullptr;
};
#pragma GCC diagnostic pop
