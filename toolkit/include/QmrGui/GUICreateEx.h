#pragma once
// GUICreateEx: a screen builder that is also the listener of its screen.
#include <QmrGui/GUICreate.h>
#include <QmrGui/Window.h>

class GUICreateEx : public GUICreate, public GUI::Window {
public:
    GUICreateEx() = default;
    ~GUICreateEx() override = default;

private:
    void OnQmrGuiExtendCreate(void* root) override;
    void OnQmrGuiExtendRelease() override;
    void OnQmrGuiExtendSystemClickEvent(CString& text, int id, int kind, CString value) override;
    void OnQmrGuiExtendGuiListenMouse(int button, float x, float y, int state) override;
    void OnQmrGuiExtendGuiMousePosition(float x, float y) override;
    void OnQmrGuiExtendGuiListenKey(int state, int scanCode) override;
};
