#include "EventDispatch.h"

#include "GuiLog.h"
#include "GuiRegistry.h"

#include <QmrGui/ButtonBase.h>
#include <QmrGui/GuiEvents.h>
#include <QmrGui/Msgbox.h>
#include <QmrGui/Window.h>

#include <CEGUI/InputEvent.h>
#include <CEGUI/Window.h>

#include <array>
#include <string>

namespace GUI {

namespace {

constexpr int kMaxDispatchRounds = 16;  // clicks raised by callbacks are handled, but never forever

std::exception_ptr g_listenerException;  // the GUI thread's; see CallListener

struct ClickEvent {
    CEGUI::String screen;
    CString name;
    int id = 0;
    int kind = kClickKindButton;
    CString value;
};

void Deliver(const ClickEvent& event) {
    GuiRegistry::Instance().ForEachShownListener(&event.screen, [&event](Window& listener) {
        CallListener([&] {
            CString name = event.name;
            listener.OnSystemClickEvent(name, event.id, event.kind, event.value);
        });
    });
}

CEGUI::String ScreenOf(CEGUI::Window* window) {
    CEGUI::Window* top = GuiRegistry::Instance().TopControlWindowOf(window);
    return top ? top->getName() : CEGUI::String();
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
    box->Close();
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

// The keys that answer a message box whose OK button shows, as a click on OK does.
bool AnswersMessageBox(unsigned int scanCode) {
    return scanCode == CEGUI::Key::Return || scanCode == CEGUI::Key::NumpadEnter || scanCode == CEGUI::Key::Escape;
}

}  // namespace

bool ListenerThrew() { return static_cast<bool>(g_listenerException); }

void KeepListenerException(std::exception_ptr thrown) {
    if (!g_listenerException) g_listenerException = std::move(thrown);
}

void RethrowListenerException() {
    if (!g_listenerException) return;
    std::exception_ptr thrown = std::move(g_listenerException);
    g_listenerException = nullptr;
    std::rethrow_exception(thrown);
}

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
    for (int round = 0; round < kMaxDispatchRounds && !ListenerThrew(); ++round) {
        std::vector<PendingClick> pending = registry.TakePendingClicks();
        if (pending.empty()) return;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (ListenerThrew()) {
                // A listener threw: the clicks not yet told wait for the client's next call.
                registry.RequeueClicksFront(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end());
                return;
            }
            const PendingClick& click = pending[i];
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
    // A fixed few, so a key costs no allocation; more boxes up at once than this are not
    // answered by a key (their OK buttons still are).
    std::array<BoxUp, 8> boxesUp{};
    std::size_t boxCount = 0;
    if (state == kKeyStatePressed && AnswersMessageBox(scanCode)) {
        registry.ForEachVisibleMessageBox([&](CEGUI::Window* window, const ControlRecord& record) {
            const auto* box = static_cast<const Msgbox*>(record.control.get());
            if (box->m_OkButton.IsVisible() && boxCount < boxesUp.size()) boxesUp[boxCount++] = BoxUp{window, box->GetTextSerial()};
        });
    }
    bool taken = false;
    registry.ForEachShownListener(nullptr, [&](Window& listener) {
        if (CallListener([&] { listener.OnGuiListenKey(state, static_cast<int>(scanCode)); })) taken = true;
    });
    if (ListenerThrew()) return true;
    for (std::size_t i = 0; i < boxCount; ++i) {
        // Only the same box, still up with the same text and its OK button showing.
        const BoxUp& up = boxesUp[i];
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

void DispatchMousePosition(float x, float y) {
    GuiRegistry::Instance().ForEachShownListener(nullptr, [x, y](Window& listener) {
        CallListener([&] { listener.OnGuiMousePosition(x, y); });
    });
}

void DispatchMouseButton(int button, int state, float x, float y) {
    GuiRegistry::Instance().ForEachShownListener(nullptr, [=](Window& listener) {
        CallListener([&] { listener.OnGuiListenMouse(button, x, y, state); });
    });
}

bool MessageBoxBlocksInput() {
    GuiRegistry& registry = GuiRegistry::Instance();
    bool blocks = false;
    registry.ForEachVisibleMessageBox([&](CEGUI::Window* box, const ControlRecord&) {
        CEGUI::Window* top = registry.TopControlWindowOf(box);
        if (top && top->isEffectiveVisible()) blocks = true;
    });
    return blocks;
}

}  // namespace GUI
