// The screen object's life, showing and hiding, the two edit boxes' texts, and unloading.
#include "GuiLoginInternal.h"
#include "ScreenGuard.h"

#include <QmrGui/Editbox.h>
#include <QmrGui/Msgbox.h>
#include <QmrGui/StaticImage.h>

#include <CEGUI/Window.h>

CGuiLoginInternal::CGuiLoginInternal(CGuiLogin* owner) : m_pOwner(owner) {}

// Neither unloads nor unregisters: the facade's Release does that first.
CGuiLoginInternal::~CGuiLoginInternal() = default;

int CGuiLoginInternal::Show(bool show) {
    if (!m_bCreated) return -1;
    if (m_bShown == show) return -1;
    m_bShown = show;
    CreateListener(m_pRoot, m_pRealBack->GetName(), show);
    SetMouseCursor(m_pSystem, show, 1);
    return 0;
}

int CGuiLoginInternal::SetDefaultUserName(const CString& text) {
    if (!m_bCreated) return -1;
    SetEditText(m_pNameEdit, text);
    return 0;
}

int CGuiLoginInternal::SetDefaultPassword(const CString& text) {
    if (!m_bCreated) return -1;
    SetEditText(m_pPasswordEdit, text);
    return 0;
}

CString CGuiLoginInternal::GetUserNameW() {
    if (!m_bCreated) return CString();
    return EditText(m_pNameEdit);
}

CString CGuiLoginInternal::GetPassword() {
    if (!m_bCreated) return CString();
    return EditText(m_pPasswordEdit);  // as typed: masking only changes what is drawn
}

void CGuiLoginInternal::ShowMessage(const CString& text, int id, int value) {
    if (!m_bCreated) return;
    m_pMsgBox->SetText(text, id, value);
}

void CGuiLoginInternal::Unload() {
    if (!m_bCreated) return;
    Show(false);  // -1 when it was hidden already: nothing to undo then
    UnloadAll();
    UnloadGui();
    m_bCreated = false;
}

// An edit box the toolkit could not give a CEGUI window has no text: it reads as "" and
// ignores a new one.
void CGuiLoginInternal::SetEditText(GUI::Editbox* edit, const CString& text) {
    CEGUI::Window* window = edit->GetWindow();
    if (!window) return;
    GuardedScreenAction("setting an edit box's text", [&] { window->setText(GetCStringtoString(text)); });
}

CString CGuiLoginInternal::EditText(GUI::Editbox* edit) {
    CEGUI::Window* window = edit->GetWindow();
    if (!window) return CString();
    return GuardedScreenCall("reading an edit box's text", CString(),
                             [&] { return GetStringtoMFCCString(window->getText()); });
}
