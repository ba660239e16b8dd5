#pragma once
// Dispatch of the toolkit's events to the listeners. Clicks are raised inside CEGUI's event
// handlers but only queued there; they are dispatched here once CEGUI has returned, so a
// listener may destroy the very button it was told about. After every callback the state is
// looked up again: a callback may unload screens, unregister or destroy listeners.
#include "GuiRegistry.h"

#include <platform/ForcedUnwind.h>

#include <exception>

namespace CEGUI {
class EventArgs;
}

namespace GUI {

// ---- calls into listeners ----
// A listener's exception is its client's own: it is kept (the first one), no further callback
// is made, and the client's entry point rethrows it once the toolkit's state is in order.
// Inline, as every input event checks it after each callback and at its end.
namespace dispatch_detail {
extern std::exception_ptr g_listenerException;  // the GUI thread's; see CallListener
[[noreturn]] void RethrowKeptListenerException();
void DispatchWaitingClicks();
}  // namespace dispatch_detail
inline bool ListenerThrew() { return static_cast<bool>(dispatch_detail::g_listenerException); }
void KeepListenerException(std::exception_ptr thrown);
// At the end of every client entry point: rethrows a kept exception, which is then forgotten.
inline void RethrowListenerException() {
    if (ListenerThrew()) dispatch_detail::RethrowKeptListenerException();
}

// Makes one callback; false when it threw, or was not made because an earlier one threw.
template <typename Call>
TEVRANO_CATCHES_FORCED_UNWIND bool CallListener(Call&& call) {
    if (ListenerThrew()) return false;
    try {
        call();
        return true;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        KeepListenerException(std::current_exception());
        return false;
    }
}

// CEGUI subscribers: queue a click of a button / of a message box's OK button.
bool QueueButtonClick(const CEGUI::EventArgs& args);
bool QueueMessageBoxOk(const CEGUI::EventArgs& args);

// Tells the listeners of the clicks CEGUI raised; most events raise none, so that check is inline.
inline void DispatchPendingClicks() {
    if (GuiRegistry::Instance().HasPendingClicks()) dispatch_detail::DispatchWaitingClicks();
}
// The key reaches the listeners of the shown screen holding the keyboard focus (of every shown
// screen when none holds it) as OnGuiListenKey(state, scanCode). On a key-down of Return or
// keypad Enter, a message box of that screen that was up with its OK button visible before the
// listeners saw the key, and still is afterwards, is answered as if OK was pressed.
// True when the key answered a message box (or a listener threw: the client's call ends then).
// focused: the window with the keyboard (FocusedWindow), as the caller has just read it.
bool DispatchKey(int state, unsigned int scanCode, CEGUI::Window* focused);
// The mouse as it is, to every listener of a shown screen: OnGuiMousePosition(x, y) after a
// move, OnGuiListenMouse(button, x, y, state) after a press (state 1) or release (state 0),
// x and y in display pixels.
void DispatchMousePosition(float x, float y);
void DispatchMouseButton(int button, int state, float x, float y);
// True while a message box is up in the shown screen holding the keyboard focus (in any shown
// screen when none holds it): keyboard input then goes to the listeners only, not into the
// controls behind the box.
bool MessageBoxBlocksInput();

}  // namespace GUI
