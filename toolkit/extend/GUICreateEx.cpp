#include <QmrGui/GUICreateEx.h>

// The extension slots carry the same events as the ordinary callbacks, so a host that reports
// through them reaches the screen's ordinary handlers. Create keeps the root pointer; Release
// leaves unloading to the screen (UnloadAll, UnloadGui), which knows its own order.

void GUICreateEx::OnQmrGuiExtendCreate(void* root) { SetRootPointer(root); }

void GUICreateEx::OnQmrGuiExtendRelease() {}

void GUICreateEx::OnQmrGuiExtendSystemClickEvent(CString& text, int id, int kind, CString value) {
    OnSystemClickEvent(text, id, kind, value);
}

void GUICreateEx::OnQmrGuiExtendGuiListenMouse(int button, float x, float y, int state) {
    OnGuiListenMouse(button, x, y, state);
}

void GUICreateEx::OnQmrGuiExtendGuiMousePosition(float x, float y) { OnGuiMousePosition(x, y); }

void GUICreateEx::OnQmrGuiExtendGuiListenKey(int state, int scanCode) { OnGuiListenKey(state, scanCode); }
