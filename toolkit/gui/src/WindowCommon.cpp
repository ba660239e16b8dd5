#include <QmrGui/WindowCommon.h>

#include "CeguiText.h"
#include "ControlWindows.h"
#include "GuiLog.h"
#include "GuiRegistry.h"

#include <CEGUI/Window.h>
#include <CEGUI/widgets/Editbox.h>

namespace GUI {

void** WindowCommon::IsChild() { return reinterpret_cast<void**>(&m_pWindow); }

int WindowCommon::AddChildWindow(void** child) {
    if (!m_pWindow || !child) return -1;
    CEGUI::Window* window = *reinterpret_cast<CEGUI::Window**>(child);
    if (!window || window == m_pWindow || window->isAncestor(m_pWindow)) return -1;
    return GuardedGuiCall("AddChildWindow " + CeguiToUtf8(window->getName()), -1, [&] {
        m_pWindow->addChild(window);
        GuiRegistry::Instance().TreeChanged();
        // Controls wait hidden until adopted; a message box stays hidden until it has a text.
        const ControlRecord* record = GuiRegistry::Instance().FindByCegui(window);
        if (!record || record->kind != ControlKind::Msgbox) window->show();
        return 0;
    });
}

CString WindowCommon::GetName() const { return m_pWindow ? FromCeguiString(m_pWindow->getName()) : CString(); }

bool WindowCommon::IsVisible() const { return m_pWindow && m_pWindow->isEffectiveVisible(); }

bool WindowCommon::IsActive() const { return m_pWindow && m_pWindow->isActive(); }

// An edit box given the focus this way (from the keyboard: Tab, Return, the focus coming back
// after a message box) takes it with the caret after its text, so typing goes on at the end.
void WindowCommon::SetActive() {
    if (!m_pWindow) return;
    GuardedGuiAction("SetActive", [this] {
        const bool wasActive = m_pWindow->isActive();
        m_pWindow->activate();
        CEGUI::Editbox* editbox = AsCeguiEditbox(m_pWindow);
        if (editbox && !wasActive && editbox->isActive()) editbox->setCaretIndex(editbox->getText().length());
    });
}

void WindowCommon::Show() {
    if (!m_pWindow) return;
    GuardedGuiAction("Show", [this] { m_pWindow->show(); });
    GuiRegistry::Instance().TreeChanged();
}

void WindowCommon::Hide() {
    if (!m_pWindow) return;
    GuardedGuiAction("Hide", [this] { m_pWindow->hide(); });
    GuiRegistry::Instance().TreeChanged();
}

void WindowCommon::SetAlwaysOnTop(bool onTop) {
    if (m_pWindow) GuardedGuiAction("SetAlwaysOnTop", [&] { m_pWindow->setAlwaysOnTop(onTop); });
}

}  // namespace GUI
