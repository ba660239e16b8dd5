#include "EventDispatch.h"

#include "CeguiText.h"
#include "GuiLog.h"
#include "GuiRegistry.h"

#include <QmrGui/ButtonBase.h>
#include <QmrGui/GuiEvents.h>
#include <QmrGui/Msgbox.h>
#include <QmrGui/Window.h>

#include <CEGUI/InputEvent.h>
#include <CEGUI/Window.h>

#include <string>

namespace GUI {

namespace {

constexpr int kMaxDispatchRounds = 16;  // clicks raised by callbacks are handled, but never forever

struct ClickEvent {
    std::string screen;
    CString name;
    int id = 0;
    int kind = kClickKindButton;
    CString value;
};

void Deliver(const ClickEvent& event) {
    GuiRegistry& registry = GuiRegistry::Instance();
    for (const ListenerRef& listener : registry.ShownListeners(&event.screen)) {
        if (!registry.IsCurrent(listener)) continue;
        CString name = event.name;
        listener.window->OnSystemClickEvent(name, event.id, event.kind, event.value);
    }
}

std::string ScreenOf(CEGUI::Window* window) {
    CEGUI::Window* top = GuiRegistry::Instance().TopControlWindowOf(window);
    return top ? CeguiToUtf8(top->getName()) : std::string();
}

// Closes the box and tells its screen's listeners. Every value is copied before the first
// callback, which may release the box.
void AnswerMessageBox(CEGUI::Window* boxWindow) {
    const ControlRecord* record = GuiRegistry::Instance().FindByCegui(boxWindow);
    if (!record || record->kind != ControlKind::Msgbox) return;
    auto* box = static_cast<Msgbox*>(record->control.get());
    if (!box->IsVisible()) return;
    ClickEvent event;
    event.screen = ScreenOf(boxWindow);
    event.name = box->GetName();
    event.id = box->GetAnswerId();
    event.kind = kClickKindMessageBox;
    event.value = CString::FromUtf8(std::to_string(box->GetAnswerValue()));
    box->Hide();
    Deliver(event);
}

void DispatchButtonClick(CEGUI::Window* buttonWindow) {
    const ControlRecord* record = GuiRegistry::Instance().FindByCegui(buttonWindow);
    if (!record || record->kind != ControlKind::Button) return;
    ClickEvent event;
    event.screen = ScreenOf(buttonWindow);
    event.name = record->control->GetName();
    event.id = static_cast<int>(static_cast<const ButtonBase*>(record->control.get())->GetEventClick());
    Deliver(event);
}

CEGUI::Window* SourceOf(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::WindowEventArgs&>(args).window;
}

}  // namespace

bool QueueButtonClick(const CEGUI::EventArgs& args) {
    GuiRegistry::Instance().QueueClick(SourceOf(args), PendingKind::ButtonClick);
    return true;
}

bool QueueMessageBoxOk(const CEGUI::EventArgs& args) {
    // The OK button sits directly in its message box.
    GuiRegistry::Instance().QueueClick(SourceOf(args)->getParent(), PendingKind::MessageBoxOk);
    return true;
}

void DispatchPendingClicks() {
    GuiRegistry& registry = GuiRegistry::Instance();
    for (int round = 0; round < kMaxDispatchRounds; ++round) {
        std::vector<PendingClick> pending = registry.TakePendingClicks();
        if (pending.empty()) return;
        for (const PendingClick& click : pending) {
            GuardedGuiAction("dispatching a click", [&click] {
                if (click.kind == PendingKind::ButtonClick) {
                    DispatchButtonClick(click.source);
                } else {
                    AnswerMessageBox(click.source);
                }
            });
        }
    }
}

bool DispatchKey(int state, unsigned int scanCode) {
    GuiRegistry& registry = GuiRegistry::Instance();
    struct BoxUp {
        CEGUI::Window* window;
        unsigned int textSerial;
    };
    std::vector<BoxUp> boxesUp;
    const bool answers = state == kKeyStatePressed && (scanCode == CEGUI::Key::Return || scanCode == CEGUI::Key::NumpadEnter);
    if (answers) {
        for (CEGUI::Window* window : registry.VisibleMessageBoxes()) {
            const auto* box = static_cast<const Msgbox*>(registry.FindByCegui(window)->control.get());
            if (box->m_OkButton.IsVisible()) boxesUp.push_back(BoxUp{window, box->GetTextSerial()});
        }
    }
    bool taken = false;
    for (const ListenerRef& listener : registry.ShownListeners(nullptr)) {
        if (!registry.IsCurrent(listener)) continue;
        listener.window->OnGuiListenKey(state, static_cast<int>(scanCode));
        taken = true;
    }
    for (const BoxUp& up : boxesUp) {
        // Only the same box, still up with the same text and its OK button showing.
        const ControlRecord* record = registry.FindByCegui(up.window);
        if (!record || record->kind != ControlKind::Msgbox) continue;
        const auto* box = static_cast<const Msgbox*>(record->control.get());
        if (box->IsVisible() && box->m_OkButton.IsVisible() && box->GetTextSerial() == up.textSerial) {
            AnswerMessageBox(up.window);
            taken = true;
        }
    }
    return taken;
}

bool MessageBoxBlocksInput() {
    GuiRegistry& registry = GuiRegistry::Instance();
    for (CEGUI::Window* box : registry.VisibleMessageBoxes()) {
        CEGUI::Window* top = registry.TopControlWindowOf(box);
        if (top && top->isEffectiveVisible()) return true;
    }
    return false;
}

}  // namespace GUI
