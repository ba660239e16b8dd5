// The facade: every operation goes to the one screen object; the facade keeps nothing else.
#include <TevranoLogin/GuiLogin.h>

#include "GuiLoginInternal.h"

// Client calls go down to the internal screen object, and the `this` handed over here is its way
// back up: button clicks and message box answers return through it as the virtual callbacks below.
CGuiLogin::CGuiLogin() : m_pInternal(new CGuiLoginInternal(this)) {}

CGuiLogin::~CGuiLogin() { delete m_pInternal; }

void CGuiLogin::OnQuit() {}

void CGuiLogin::OnMsgBox(int /*id*/, int /*value*/) {}

int CGuiLogin::OnExit() { return 0; }

int CGuiLogin::OnRegister() { return 0; }

int CGuiLogin::OnLogin() { return 0; }

int CGuiLogin::SaveUserName(int) { return 0; }

// Returns 0 even when the internal Create gives -1, as it does for a screen already built.
int CGuiLogin::Create(void* root) {
    m_pInternal->Create(root);
    return 0;
}

int CGuiLogin::Release() {
    m_pInternal->Unload();
    return 0;
}

int CGuiLogin::Show(bool show) {
    m_pInternal->Show(show);
    return 0;
}

int CGuiLogin::SetWaitCursor(bool endWait) { return m_pInternal->SetWaitCursor(endWait); }

int CGuiLogin::MsgBox(CString text, int id, int value) {
    m_pInternal->ShowMessage(text, id, value);
    return 0;
}

// The answer reaches OnMsgBox with id -1 and value 0.
int CGuiLogin::MyMsg(CString text) { return MsgBox(text, -1, 0); }

int CGuiLogin::SetDefaultUserName(CString text) { return m_pInternal->SetDefaultUserName(text); }

int CGuiLogin::SetDefaultPassword(CString text) { return m_pInternal->SetDefaultPassword(text); }

CString CGuiLogin::GetUserNameW() { return m_pInternal->GetUserNameW(); }

CString CGuiLogin::GetPassword() { return m_pInternal->GetPassword(); }

void CGuiLogin::AutoLogin() {
    // Clicks and keys submit only from a shown screen, but a client can call this before Create or
    // after Release.
    if (m_pInternal->IsCreated()) m_pInternal->SubmitLogin();
}
