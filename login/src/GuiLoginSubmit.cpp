// Submitting a login, the wait for the client's answer and its time-out. The messages are
// written in Chinese and shown in the game's language when it has a catalog (GUI::Tr).
#include "GuiLoginInternal.h"
#include "LoginConstants.h"

#include <TevranoLogin/GuiLogin.h>

#include <QmrGui/CheckBox.h>
#include <QmrGui/Msgbox.h>
#include <QmrGui/SettingsWrites.h>
#include <QmrGuiText/ScreenText.h>

#include <platform/Collections.h>

void CGuiLoginInternal::SubmitLogin() {
    const CString account = EditText(m_pNameEdit);
    if (account.IsEmpty()) {
        m_pMsgBox->SetText(GUI::Tr(u"请输入账号"), -1, 0);
        return;
    }
    // Only tested for being filled in: the password is neither stored nor passed on here.
    if (EditText(m_pPasswordEdit).IsEmpty()) {
        m_pMsgBox->SetText(GUI::Tr(u"请输入密码"), -1, 0);
        return;
    }

    CUIntArray checked;
    m_pSaveNameCheck->GetSelect(checked);
    const bool remember = checked.GetSize() > 0;
    // Both keys in one write. Another writer holding the file's lock (a stopped or hung process)
    // never holds up the screen: the toolkit keeps the write and stores it from a later frame.
    GUI::WriteSettingsForScreen(
        this, m_csLoginIni,
        {{u"SaveName", u"csName", remember ? account : CString()}, {u"SaveName", u"Save", remember ? u"1" : u"0"}});

    SetWaitCursor(false);
    m_pOwner->OnLogin();
    // Nothing may follow: OnLogin may have unloaded the screen or deleted the facade.
}

int CGuiLoginInternal::SetWaitCursor(bool endWait) {
    if (!m_bCreated) return -1;
    if (endWait) {
        // The message and the hidden OK button stay until the client shows its own text.
        KillWindowTimer(TIMER_CONNECT);
        return 0;
    }
    m_pMsgBox->SetText(GUI::Tr(u"请稍后"), -1, 0);
    m_pMsgBox->m_OkButton.Hide();  // the wait is not the user's to close
    SetWindowTimer(TIMER_CONNECT, CONNECT_TIMEOUT_MS);
    return 0;
}

void CGuiLoginInternal::OnWindowTimer(int id) {
    if (id != TIMER_CONNECT) return;
    if (!m_bCreated) return;  // the controls may be gone
    m_pMsgBox->SetText(GUI::Tr(u"连接超时"), -1, 0);
    KillWindowTimer(TIMER_CONNECT);  // a wait times out once
}
