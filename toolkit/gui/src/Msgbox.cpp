/*
 * Shows a message in the box's window and gives the keyboard focus back when it closes. SetText
 * records the answer id, value and serial even when there is no window to show.
 */
#include <QmrGui/Msgbox.h>

#include "CeguiText.h"
#include "GuiLog.h"
#include "GuiRegistry.h"
#include "MessageBoxParts.h"

#include <CEGUI/Window.h>

namespace GUI {

void Msgbox::SetText(CString text, int id, int value) {
    m_nAnswerId = id;
    m_nAnswerValue = value;
    ++m_uTextSerial;
    CEGUI::Window* box = GetCeguiWindow();
    if (!box) return;
    GuardedGuiAction("Msgbox::SetText", [&] {
        // Only a hidden box records the focus: a second SetText while it shows must not overwrite
        // what Close will restore.
        if (!box->isEffectiveVisible()) m_pFocusBefore = GuiRegistry::Instance().FocusedEditboxBeside(box);
        if (CEGUI::Window* message = MessageTextOf(box)) message->setText(ToCeguiString(text));
        m_OkButton.Show();
        box->show();
    });
    GuiRegistry::Instance().TreeChanged();
}

void Msgbox::Close() {
    CEGUI::Window* box = GetCeguiWindow();
    if (!box) return;
    GuardedGuiAction("Msgbox::Close", [&] {
        box->hide();
        if (WindowCommon* focus = GuiRegistry::Instance().FocusAfterMessageBox(box, m_pFocusBefore)) focus->SetActive();
    });
    m_pFocusBefore = nullptr;
    GuiRegistry::Instance().TreeChanged();
}

}  // namespace GUI
