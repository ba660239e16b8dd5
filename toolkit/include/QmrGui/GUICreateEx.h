#pragma once
// GUICreateEx: a screen builder that is also the listener of its screen.
#include <QmrGui/GUICreate.h>
#include <QmrGui/Window.h>

// GUI::Window has no virtual destructor by design: a GUICreateEx is destroyed through
// GUICreate's. Only one overload of OnQmrGuiExtendGuiMousePosition is taken over here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class GUICreateEx : public GUICreate, public GUI::Window {
public:
    GUICreateEx() = default;
    ~GUICreateEx() override = default;

private:
    using GUI::Window::OnQmrGuiExtendGuiMousePosition;  // the three-number form stays the base's
    void OnQmrGuiExtendCreate(void* root) override;
    void OnQmrGuiExtendRelease() override;
    void OnQmrGuiExtendSystemClickEvent(CString& text, int id, int kind, CString value) override;
    void OnQmrGuiExtendGuiListenMouse(int button, float x, float y, int state) override;
    void OnQmrGuiExtendGuiMousePosition(float x, float y) override;
    void OnQmrGuiExtendGuiListenKey(int state, int scanCode) override;
};
#pragma GCC diagnostic pop
