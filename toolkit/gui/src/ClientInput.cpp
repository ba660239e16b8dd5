#include <QmrGui/ClientInput.h>
#include <QmrGui/GuiEvents.h>

#include "CeguiText.h"
#include "Composition.h"
#include "EventDispatch.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "GuiRegistry.h"
#include "KeyboardFocus.h"
#include "ScanCodes.h"
#include "SettingsWritesKept.h"
#include "TextInputFocus.h"

#include <CEGUI/GUIContext.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/MouseCursor.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

#include <array>
#include <optional>

namespace GUI {

namespace {

// The end of every client call: the client's text input follows what the call changed, then
// a listener's exception leaves. focused: the focused window when the call has just read it.
inline void EndOfCall(std::optional<CEGUI::Window*> focused = std::nullopt) {
    SettleTextInput(focused);
    RethrowListenerException();
}

// CEGUI's answer: true when the context used the event.
template <typename Inject>
bool InjectIntoContext(const char* what, Inject&& inject) {
    CEGUI::GUIContext* context = DefaultGuiContext();
    if (!context) return false;
    return GuardedGuiCall(what, false, [&] { return inject(*context); });
}

// Text input is text: the C0 and C1 control characters (NUL, Tab, CR, LF, Escape, DEL, ...),
// UTF-16 surrogates and numbers past Unicode's range never enter a box. Keys such as Tab and
// Backspace reach CEGUI and the listeners as keys.
bool IsTextCharacter(unsigned int codePoint) {
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F)) return false;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
    return codePoint <= 0x10FFFF;
}

bool ToCeguiButton(int button, CEGUI::MouseButton& out) {
    switch (button) {
        case 0: out = CEGUI::LeftButton; return true;
        case 1: out = CEGUI::RightButton; return true;
        case 2: out = CEGUI::MiddleButton; return true;
        default: return false;
    }
}

// Whether the mouse is over the GUI rather than over the game's scene: over an interactive
// control of the toolkit (button, edit box, check box, or a message box that is up, which
// covers its screen), or over a CEGUI window of the client's own. The screen's pictures (its
// static images, full-screen backgrounds included) and the root window count as empty
// background: a click there is the scene's.
bool MouseOverGui(CEGUI::GUIContext& context) {
    const GuiRegistry& registry = GuiRegistry::Instance();
    CEGUI::Window* root = context.getRootWindow();
    for (const CEGUI::Window* at = context.getWindowContainingMouse(); at && at != root; at = at->getParent()) {
        if (const ControlRecord* record = registry.FindByCegui(at)) {
            return record->kind != ControlKind::StaticImage && record->kind != ControlKind::Notice;
        }
        if (registry.TopControlWindowOf(const_cast<CEGUI::Window*>(at)) == nullptr && at->getParent() == root) {
            return true;  // a window of the client's, outside every control
        }
    }
    return false;
}

// MouseOverGui as of the last time it was worked out: kept while the cursor, the root window
// and the control tree (made, adopted, shown, hidden, released) stay as they were, so a press
// and a release where the mouse last moved cost no second walk up CEGUI's windows. When the
// root holds windows of the game's own, which it may show, move or hide under a still cursor
// without the toolkit knowing, CEGUI's window under the mouse is part of what must not change
// (asking for it then costs CEGUI a search after each press, which moves windows to the front).
struct MouseOverAnswer {
    bool known = false;
    CEGUI::Vector2f at;
    const CEGUI::Window* root = nullptr;
    const CEGUI::Window* under = nullptr;
    std::uint64_t tree = 0;
    bool over = false;
};
MouseOverAnswer g_mouseOver;

// How many of the root's children are the toolkit's, as of a root and a control tree.
struct ToolkitWindowsAnswer {
    const CEGUI::Window* root = nullptr;
    std::uint64_t tree = 0;
    std::size_t count = 0;
};
ToolkitWindowsAnswer g_toolkitWindows;

bool RootHoldsGameWindows(const CEGUI::Window& root, std::uint64_t tree) {
    if (g_toolkitWindows.root != &root || g_toolkitWindows.tree != tree) {
        g_toolkitWindows = ToolkitWindowsAnswer{&root, tree, ToolkitWindowsIn(root)};
    }
    return root.getChildCount() > g_toolkitWindows.count;
}

bool MouseOverGuiAgain(CEGUI::GUIContext& context, const CEGUI::Vector2f& at, const CEGUI::Window* root,
                       const CEGUI::Window* under, std::uint64_t tree) {
    g_mouseOver = MouseOverAnswer{true, at, root, under, tree, MouseOverGui(context)};
    return g_mouseOver.over;
}

// The kept answer's check is inline in every mouse event; the walk is not.
inline bool MouseOverGuiNow(CEGUI::GUIContext& context, const CEGUI::Vector2f& at) {
    const CEGUI::Window* root = context.getRootWindow();
    const std::uint64_t tree = GuiRegistry::Instance().TreeGeneration();
    const CEGUI::Window* under =
        root && RootHoldsGameWindows(*root, tree) ? context.getWindowContainingMouse() : nullptr;
    if (g_mouseOver.known && g_mouseOver.at == at && g_mouseOver.root == root && g_mouseOver.under == under &&
        g_mouseOver.tree == tree) {
        return g_mouseOver.over;
    }
    return MouseOverGuiAgain(context, at, root, under, tree);
}

// The default context for the mouse events, as CEGUI last gave it: kept while the System and
// the control tree stay as they were, once one of the toolkit's control windows was alive when
// it was asked for. A System goes only with all its windows, and the destruction of a control
// window changes the tree, so no kept context outlives its System.
struct MouseContextAnswer {
    const CEGUI::System* system = nullptr;
    CEGUI::GUIContext* context = nullptr;
    std::uint64_t tree = 0;
};
MouseContextAnswer g_mouseContext;

CEGUI::GUIContext* MouseContextAgain(CEGUI::System& system, GuiRegistry& registry, std::uint64_t tree) {
    CEGUI::GUIContext* context = &system.getDefaultGUIContext();
    g_mouseContext =
        registry.HasLiveControlWindow() ? MouseContextAnswer{&system, context, tree} : MouseContextAnswer{};
    return context;
}

inline CEGUI::GUIContext* MouseContext() {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system) return nullptr;
    GuiRegistry& registry = GuiRegistry::Instance();
    const std::uint64_t tree = registry.TreeGeneration();
    if (g_mouseContext.system == system && g_mouseContext.tree == tree) return g_mouseContext.context;
    return MouseContextAgain(*system, registry, tree);
}

// After a mouse event went into CEGUI: whether it was over the GUI, then the listeners' raw
// mouse callback, then the clicks CEGUI raised; a listener's exception leaves last.
template <typename Tell>
bool AfterMouseEvent(CEGUI::GUIContext* context, Tell&& tell) {
    if (!context) {
        EndOfCall();
        return false;
    }
    // Where the cursor is, once: neither the check nor the listeners' callback moves it.
    const CEGUI::Vector2f at = context->getMouseCursor().getPosition();
    const bool consumed = GuardedGuiCall("mouse", false, [context, &at] { return MouseOverGuiNow(*context, at); });
    GuardedGuiAction("mouse", [&] {
        tell(at);
        DispatchPendingClicks();
    });
    EndOfCall();
    return consumed;
}

// What the screens look like to the toolkit, to tell whether hearing a key changed anything:
// the control tree (made, adopted, shown, hidden, released; a message box shown or closed),
// the other edits a screen makes (texts, timers, listeners), the clicks raised and the focus.
struct ScreenMark {
    std::uint64_t tree = 0;
    std::uint64_t edits = 0;
    std::size_t clicks = 0;
    CEGUI::Window* focus = nullptr;
};

ScreenMark MarkScreens() {
    const GuiRegistry& registry = GuiRegistry::Instance();
    return ScreenMark{registry.TreeGeneration(), registry.ScreenEdits(), registry.PendingClickCount(), FocusedWindow()};
}

// focusNow: the focused window read on the way, for the end of the call.
bool ScreensChangedSince(const ScreenMark& before, std::optional<CEGUI::Window*>& focusNow) {
    const ScreenMark now = MarkScreens();
    focusNow = now.focus;
    return now.tree != before.tree || now.edits != before.edits || now.clicks != before.clicks ||
           now.focus != before.focus;
}

// The key presses that were consumed, until their release.
std::array<bool, 256> g_keysTaken{};

// Set when a screen typed the keypad decimal key's character itself (with NumLock on, the
// window system sends that character as text too). That text is dropped when it comes, right
// after the key or after its release; any other text, and the next key press, end the wait.
bool g_bDropKeypadText = false;

}  // namespace

// Keys go into CEGUI first (so the focused edit box has acted on them), then to the
// listeners. While a message box is up, keyboard input goes to the listeners only. A key is
// consumed when CEGUI used it, it answered a message box or a screen used it; its release is
// consumed when its press was, so the game never sees half a key.
bool ClientKeyDown(unsigned int scanCode) {
    if (!IsCeguiScanCode(scanCode)) return false;
    g_bDropKeypadText = false;
    NoteKeyPress();
    bool used = false;
    if (!MessageBoxBlocksInput()) {
        used = InjectIntoContext("ClientKeyDown", [scanCode](CEGUI::GUIContext& context) {
            return context.injectKeyDown(static_cast<CEGUI::Key::Scan>(scanCode));
        });
    }
    std::optional<CEGUI::Window*> focusNow;
    const bool taken = GuardedGuiCall("ClientKeyDown", false, [scanCode, &focusNow] {
        DispatchPendingClicks();
        GuiRegistry& registry = GuiRegistry::Instance();
        const std::uint64_t typedBefore = registry.TypedCharacters();
        const ScreenMark before = MarkScreens();
        const bool answered = DispatchKey(kKeyStatePressed, scanCode, before.focus);
        // The keypad's decimal key: a screen that typed a character for it has typed the key's
        // text, so the text the window system makes for the same press is not typed again.
        g_bDropKeypadText =
            scanCode == CEGUI::Key::Decimal && registry.NumLockOn() && registry.TypedCharacters() != typedBefore;
        return answered || ScreensChangedSince(before, focusNow);
    });
    g_keysTaken[scanCode] = used || taken;
    EndOfCall(focusNow);
    return used || taken;
}

bool ClientKeyUp(unsigned int scanCode) {
    if (!IsCeguiScanCode(scanCode)) return false;
    const bool used = InjectIntoContext("ClientKeyUp", [scanCode](CEGUI::GUIContext& context) {
        return context.injectKeyUp(static_cast<CEGUI::Key::Scan>(scanCode));
    });
    std::optional<CEGUI::Window*> focusNow;
    const bool taken = GuardedGuiCall("ClientKeyUp", false, [scanCode, &focusNow] {
        DispatchPendingClicks();
        const ScreenMark before = MarkScreens();
        return DispatchKey(kKeyStateReleased, scanCode, before.focus) || ScreensChangedSince(before, focusNow);
    });
    const bool pressTaken = g_keysTaken[scanCode];
    g_keysTaken[scanCode] = false;
    EndOfCall(focusNow);
    return used || taken || pressTaken;
}

void ClientLockState(bool capsLock, bool numLock) {
    GuiRegistry& registry = GuiRegistry::Instance();
    if (registry.CapsLockOn() == capsLock && registry.NumLockOn() == numLock) return;
    registry.SetLockState(capsLock, numLock);
    TextInputMayHaveChanged();  // the Caps Lock notice
    EndOfCall();
}

bool ClientChar(unsigned int codePoint) {
    if (g_bDropKeypadText) {
        g_bDropKeypadText = false;
        if (codePoint == '.' || codePoint == ',') return true;  // typed already, by the screen
    }
    if (!IsTextCharacter(codePoint)) return false;
    if (MessageBoxBlocksInput()) return true;
    // A composition's commit replaces it; one a masked box refused is refused too.
    if (!GuardedGuiCall("ClientChar", true, [] { return TakesCommitInto(KeyboardEditbox()); })) {
        EndOfCall();
        return true;
    }
    const bool taken = InjectIntoContext("ClientChar", [codePoint](CEGUI::GUIContext& context) {
        return context.injectChar(static_cast<CEGUI::String::value_type>(codePoint));
    });
    EndOfCall();
    return taken;
}

bool ClientComposition(const char* utf8) {
    CEGUI::Window* box = GuardedGuiCall<CEGUI::Window*>("ClientComposition", nullptr, [] { return KeyboardEditbox(); });
    if (box) GuardedGuiAction("ClientComposition", [box, utf8] { ComposeInto(*box, Utf8ToCegui(utf8 ? utf8 : "")); });
    EndOfCall();
    // Behind a message box nothing is shown, but the box holds the keyboard.
    return box || MessageBoxBlocksInput();
}

bool ClientCopy() {
    if (MessageBoxBlocksInput()) return true;
    const bool taken =
        InjectIntoContext("ClientCopy", [](CEGUI::GUIContext& context) { return context.injectCopyRequest(); });
    EndOfCall();
    return taken;
}

bool ClientCut() {
    if (MessageBoxBlocksInput()) return true;
    const bool taken =
        InjectIntoContext("ClientCut", [](CEGUI::GUIContext& context) { return context.injectCutRequest(); });
    EndOfCall();
    return taken;
}

bool ClientPaste() {
    if (MessageBoxBlocksInput()) return true;
    const bool taken =
        InjectIntoContext("ClientPaste", [](CEGUI::GUIContext& context) { return context.injectPasteRequest(); });
    EndOfCall();
    return taken;
}

bool ClientMouseMove(float x, float y) {
    CEGUI::GUIContext* context = MouseContext();
    if (context) GuardedGuiCall("ClientMouseMove", false, [&] { return context->injectMousePosition(x, y); });
    return AfterMouseEvent(context, [](const CEGUI::Vector2f& at) { DispatchMousePosition(at.d_x, at.d_y); });
}

bool ClientMouseButtonDown(int button) {
    CEGUI::MouseButton ceguiButton = CEGUI::NoButton;
    if (!ToCeguiButton(button, ceguiButton)) return false;
    CEGUI::GUIContext* context = MouseContext();
    if (context)
        GuardedGuiCall("ClientMouseButtonDown", false, [&] { return context->injectMouseButtonDown(ceguiButton); });
    return AfterMouseEvent(context, [button](const CEGUI::Vector2f& at) {
        DispatchMouseButton(button, kKeyStatePressed, at.d_x, at.d_y);
    });
}

bool ClientMouseButtonUp(int button) {
    CEGUI::MouseButton ceguiButton = CEGUI::NoButton;
    if (!ToCeguiButton(button, ceguiButton)) return false;
    CEGUI::GUIContext* context = MouseContext();
    if (context)
        GuardedGuiCall("ClientMouseButtonUp", false, [&] { return context->injectMouseButtonUp(ceguiButton); });
    return AfterMouseEvent(context, [button](const CEGUI::Vector2f& at) {
        DispatchMouseButton(button, kKeyStateReleased, at.d_x, at.d_y);
    });
}

bool ClientMouseWheel(float notches) {
    CEGUI::GUIContext* context = MouseContext();
    if (context) GuardedGuiCall("ClientMouseWheel", false, [&] { return context->injectMouseWheelChange(notches); });
    return AfterMouseEvent(context, [](const CEGUI::Vector2f&) {});
}

void ClientDisplaySize(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system) return;
    GuardedGuiAction("ClientDisplaySize", [&] {
        system->notifyDisplaySizeChanged(CEGUI::Sizef(width, height));
        // The layout under the cursor changed though neither the cursor nor the tree did: CEGUI
        // and the toolkit work out again what it is over.
        system->getDefaultGUIContext().updateWindowContainingMouse();
    });
    g_mouseOver.known = false;
    GuardedGuiAction("ClientDisplaySize", [] { DropComposition(); });
    EndOfCall();
}

void ClientFramePump(double elapsedSeconds) {
    GuiRegistry& registry = GuiRegistry::Instance();
    const std::int64_t before = registry.NowMicroseconds();
    registry.AdvanceClock(elapsedSeconds);
    const float advanced = static_cast<float>(registry.NowMicroseconds() - before) / 1.0e6f;
    if (CEGUI::System* system = CEGUI::System::getSingletonPtr()) {
        GuardedGuiAction("ClientFramePump", [system, advanced] {
            system->injectTimePulse(advanced);
            system->getDefaultGUIContext().injectTimePulse(advanced);
        });
    }
    GuardedGuiAction("ClientFramePump", [&registry] {
        DispatchPendingClicks();
        registry.FireDueTimers();
    });
    // Settings writes that found another writer's lock taken try again, without waiting.
    GuardedGuiAction("ClientFramePump", [] { RetryKeptSettingsWrites(); });
    // A safe point: no CEGUI event is being fired, so windows destroyed meanwhile can go.
    if (CEGUI::WindowManager* windows = CEGUI::WindowManager::getSingletonPtr()) {
        GuardedGuiAction("ClientFramePump", [windows] { windows->cleanDeadPool(); });
    }
    EndOfCall();
}

}  // namespace GUI
