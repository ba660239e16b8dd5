#include "EventDispatch.h"

#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "GuiRegistry.h"
#include "KeyboardFocus.h"

#include <QmrGui/ButtonBase.h>
#include <QmrGui/GuiEvents.h>
#include <QmrGui/Msgbox.h>
#include <QmrGui/Window.h>

#include <CEGUI/GUIContext.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/Window.h>

#include <array>
#include <optional>
#include <string>

namespace GUI {

namespace {

constexpr int kMaxClicksPerCall = 64;  // clicks raised by callbacks are handled, but never forever

// A click's texts: the event's own copy (the control may go in the first callback) and the one
// each callback gets to keep or change. Kept from click to click, one pair per level of nested
// dispatch, so that once they have grown to a name's length a click allocates nothing.
struct ClickTexts {
    CString name;
    CString given;
};
constexpr int kKeptClickLevels = 4;
std::array<ClickTexts, kKeptClickLevels> g_clickTexts;
int g_clickLevel = 0;

struct ClickEvent {
    const CEGUI::Window* screen = nullptr;  // the top control window of the clicked one's screen
    int id = 0;
    int kind = kClickKindButton;
    CString value;
};

// Tells the click's screen's listeners; `name` is copied before the first callback, once more
// for the others when there can be others.
void Deliver(const ClickEvent& event, const CString& name) {
    if (!event.screen) return;
    struct Level {
        Level() { ++g_clickLevel; }
        ~Level() { --g_clickLevel; }
    } level;
    std::optional<ClickTexts> deeper;
    ClickTexts& texts =
        g_clickLevel <= kKeptClickLevels ? g_clickTexts[static_cast<std::size_t>(g_clickLevel - 1)] : deeper.emplace();
    GuiRegistry& registry = GuiRegistry::Instance();
    const bool onlyOne = registry.ListenerCount() == 1;  // `name` is still there for its one copy
    if (!onlyOne) texts.name = name;
    registry.ForEachShownListener(event.screen, [&event, &texts, &name, onlyOne](Window& listener) {
        CallListener([&] {
            texts.given = onlyOne ? name : texts.name;
            // A button's value is empty: a fresh empty text costs less than a copy of one.
            listener.OnSystemClickEvent(texts.given, event.id, event.kind,
                                        event.value.IsEmpty() ? CString() : event.value);
        });
    });
}

// Closes the box and tells its screen's listeners. Every value is copied before the first
// callback, which may release the box.
void AnswerMessageBox(CEGUI::Window* boxWindow) {
    const ControlRecord* record = GuiRegistry::Instance().FindByCegui(boxWindow);
    if (!record || record->kind != ControlKind::Msgbox) return;
    auto* box = static_cast<Msgbox*>(record->control.get());
    if (!box->IsVisible()) return;
    ClickEvent event;
    event.screen = GuiRegistry::Instance().TopControlWindowOf(boxWindow);
    const CString name = record->name;  // the box may go in a callback
    event.id = box->GetAnswerId();
    event.kind = kClickKindMessageBox;
    event.value = CString::FromUtf8(std::to_string(box->GetAnswerValue()));
    box->Close();
    Deliver(event, name);
}

void DispatchButtonClick(CEGUI::Window* buttonWindow) {
    const ControlRecord* record = GuiRegistry::Instance().FindByCegui(buttonWindow);
    if (!record || record->kind != ControlKind::Button) return;
    ClickEvent event;
    event.screen = GuiRegistry::Instance().TopControlWindowOf(*record);
    event.id = static_cast<int>(static_cast<const ButtonBase*>(record->control.get())->GetEventClick());
    Deliver(event, record->name);  // copied by Deliver before any callback
}

CEGUI::Window* SourceOf(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::WindowEventArgs&>(args).window;
}

// The keys that answer a message box whose OK button shows, as a click on OK does.
bool AnswersMessageBox(unsigned int scanCode) {
    return scanCode == CEGUI::Key::Return || scanCode == CEGUI::Key::NumpadEnter || scanCode == CEGUI::Key::Escape;
}

// The top control window of the shown screen that holds `focused`, the window with the
// keyboard; null when none does. With two screens shown, the keyboard is the one's the player
// types into.
CEGUI::Window* KeyboardScreen(const GuiRegistry& registry, CEGUI::Window* focused) {
    CEGUI::Window* top = focused ? registry.TopControlWindowOf(focused) : nullptr;
    return top && top->isEffectiveVisible() ? top : nullptr;
}

}  // namespace

namespace dispatch_detail {

std::exception_ptr g_listenerException;

void RethrowKeptListenerException() {
    std::exception_ptr thrown = std::move(g_listenerException);
    g_listenerException = nullptr;
    std::rethrow_exception(thrown);
}

}  // namespace dispatch_detail

void KeepListenerException(std::exception_ptr thrown) {
    if (!dispatch_detail::g_listenerException) dispatch_detail::g_listenerException = std::move(thrown);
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

void dispatch_detail::DispatchWaitingClicks() {
    GuiRegistry& registry = GuiRegistry::Instance();
    PendingClick click;
    // After a listener threw, the clicks not yet told wait for the client's next call.
    for (int told = 0; told < kMaxClicksPerCall && !ListenerThrew() && registry.TakeOldestPendingClick(click); ++told) {
        GuardedGuiAction("dispatching a click", [&click] {
            if (click.kind == PendingKind::ButtonClick) {
                DispatchButtonClick(click.source);
            } else {
                AnswerMessageBox(click.source);
            }
        });
    }
}

bool DispatchKey(int state, unsigned int scanCode, CEGUI::Window* focused) {
    GuiRegistry& registry = GuiRegistry::Instance();
    struct BoxUp {
        CEGUI::Window* window;
        unsigned int textSerial;
    };
    // A fixed few, so a key costs no allocation; more boxes up at once than this are not
    // answered by a key (their OK buttons still are).
    std::array<BoxUp, 8> boxesUp{};
    std::size_t boxCount = 0;
    const CEGUI::Window* screen = KeyboardScreen(registry, focused);  // null: every shown screen hears it
    if (state == kKeyStatePressed && AnswersMessageBox(scanCode)) {
        registry.ForEachVisibleMessageBox([&](CEGUI::Window* window, const ControlRecord& record) {
            if (screen && registry.TopControlWindowOf(window) != screen) return;
            const auto* box = static_cast<const Msgbox*>(record.control.get());
            if (box->m_OkButton.IsVisible() && boxCount < boxesUp.size())
                boxesUp[boxCount++] = BoxUp{window, box->GetTextSerial()};
        });
    }
    registry.ForEachShownListener(screen, [&](Window& listener) {
        CallListener([&] { listener.OnGuiListenKey(state, static_cast<int>(scanCode)); });
    });
    if (ListenerThrew()) return true;
    bool answered = false;
    for (std::size_t i = 0; i < boxCount; ++i) {
        // Only the same box, still up with the same text and its OK button showing.
        const BoxUp& up = boxesUp[i];
        const ControlRecord* record = registry.FindByCegui(up.window);
        if (!record || record->kind != ControlKind::Msgbox) continue;
        const auto* box = static_cast<const Msgbox*>(record->control.get());
        if (box->IsVisible() && box->m_OkButton.IsVisible() && box->GetTextSerial() == up.textSerial) {
            AnswerMessageBox(up.window);
            answered = true;
        }
    }
    return answered;
}

void DispatchMousePosition(float x, float y) {
    GuiRegistry::Instance().ForEachShownListener(
        nullptr, [x, y](Window& listener) { CallListener([&] { listener.OnGuiMousePosition(x, y); }); });
}

void DispatchMouseButton(int button, int state, float x, float y) {
    GuiRegistry::Instance().ForEachShownListener(
        nullptr, [=](Window& listener) { CallListener([&] { listener.OnGuiListenMouse(button, x, y, state); }); });
}

bool MessageBoxBlocksInput() {
    GuiRegistry& registry = GuiRegistry::Instance();
    bool focusKnown = false;  // asked for only once a box is up
    const CEGUI::Window* screen = nullptr;
    bool blocks = false;
    registry.ForEachVisibleMessageBox([&](CEGUI::Window* box, const ControlRecord&) {
        CEGUI::Window* top = registry.TopControlWindowOf(box);
        if (!top || !top->isEffectiveVisible()) return;
        if (!focusKnown) {
            screen = KeyboardScreen(registry, FocusedWindow());
            focusKnown = true;
        }
        if (!screen || top == screen) blocks = true;
    });
    return blocks;
}

}  // namespace GUI
