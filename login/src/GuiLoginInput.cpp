// The screen's input: clicks on its buttons and answers of its message box, and keys. The
// toolkit calls these only while the screen is shown.
#include "GuiLoginInternal.h"
#include "LoginConstants.h"
#include "ScreenGuard.h"

#include <TevranoLogin/GuiLogin.h>

#include <QmrGui/Editbox.h>
#include <QmrGui/GuiEvents.h>
#include <QmrGui/Msgbox.h>

#include <platform/Wtoi.h>

#include <CEGUI/Exceptions.h>
#include <CEGUI/GUIContext.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/System.h>

void CGuiLoginInternal::OnSystemClickEvent(CString& /*name*/, int id, int kind, CString value) {
    if (kind == GUI::kClickKindButton) {
        switch (id) {
            case EVENT_ENTER: SubmitLogin(); break;
            case EVENT_LOGIN: m_pOwner->OnRegister(); break;
            case EVENT_EXIT: m_pOwner->OnExit(); break;
            default: break;
        }
    } else if (kind == GUI::kClickKindMessageBox) {
        m_pOwner->OnMsgBox(id, _wtoi(value));
    }
    // Nothing may follow a callback here: it may have unloaded the screen or deleted the facade.
}

void CGuiLoginInternal::OnGuiListenKey(int state, int code) {
    if (state != GUI::kKeyStatePressed) return;
    switch (code) {
        case KEY_TAB: OnTabKey(); break;
        case KEY_RETURN:
        case KEY_NUMPAD_ENTER: OnEnterKey(); break;
        case KEY_NUMPAD_DECIMAL: TypeFullStop(); break;
        default: break;
    }
}

// Tab alternates between the two boxes, and goes to the account box from anywhere else.
void CGuiLoginInternal::OnTabKey() {
    if (m_pMsgBox->IsVisible()) return;
    if (m_pNameEdit->IsActive()) {
        m_pPasswordEdit->SetActive();
    } else {
        m_pNameEdit->SetActive();
    }
}

// Return moves from the account box to the password box and submits from the password box.
void CGuiLoginInternal::OnEnterKey() {
    if (m_pMsgBox->IsVisible()) return;
    if (m_pNameEdit->IsActive()) {
        m_pPasswordEdit->SetActive();
    } else if (m_pPasswordEdit->IsActive()) {
        SubmitLogin();
    } else {
        m_pNameEdit->SetActive();
    }
}

// The keypad's decimal key types a full stop, as the main keyboard's period key does.
void CGuiLoginInternal::TypeFullStop() {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system) return;
    GuardedScreenAction("typing a full stop", [system] {
        CEGUI::GUIContext& context = system->getDefaultGUIContext();
        context.injectKeyDown(CEGUI::Key::Period);
        context.injectChar(CHAR_FULL_STOP);
    });
}
