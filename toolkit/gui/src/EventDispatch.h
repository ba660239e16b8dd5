#pragma once
// Dispatch of the toolkit's events to the listeners. Clicks are raised inside CEGUI's event
// handlers but only queued there; they are dispatched here once CEGUI has returned, so a
// listener may destroy the very button it was told about. After every callback the state is
// looked up again: a callback may unload screens, unregister or destroy listeners.
namespace CEGUI { class EventArgs; }

namespace GUI {

// CEGUI subscribers: queue a click of a button / of a message box's OK button.
bool QueueButtonClick(const CEGUI::EventArgs& args);
bool QueueMessageBoxOk(const CEGUI::EventArgs& args);

void DispatchPendingClicks();
// The key reaches every listener of a shown screen as OnGuiListenKey(state, scanCode). On a
// key-down of Return or keypad Enter, a message box that was up with its OK button visible
// before the listeners saw the key, and still is afterwards, is answered as if OK was pressed.
// True when a listener or a message box took the key.
bool DispatchKey(int state, unsigned int scanCode);
// True while a message box of a shown screen is up: keyboard input then goes to the
// listeners only, not into the controls behind the box.
bool MessageBoxBlocksInput();

}  // namespace GUI
