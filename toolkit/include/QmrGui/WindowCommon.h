#pragma once
// GUI::WindowCommon: what every toolkit control is, a real CEGUI window with a name.
#include <platform/CString.h>

namespace CEGUI {
class Window;
}

namespace GUI {

class WindowCommon {
public:
    WindowCommon() = default;
    explicit WindowCommon(CEGUI::Window* window) : m_pWindow(window) {}
    virtual ~WindowCommon() = default;
    WindowCommon(const WindowCommon&) = delete;
    WindowCommon& operator=(const WindowCommon&) = delete;

    // The handle a parent's AddChildWindow takes to adopt this control.
    void** IsChild();
    int AddChildWindow(void** child);

    CString GetName() const;
    bool IsVisible() const;
    bool IsActive() const;  // has the input focus
    void SetActive();       // takes the input focus
    void Show();
    void Hide();
    void SetAlwaysOnTop(bool onTop);

    CEGUI::Window* GetCeguiWindow() const { return m_pWindow; }
    void AttachCeguiWindow(CEGUI::Window* window) { m_pWindow = window; }

private:
    CEGUI::Window* m_pWindow = nullptr;
};

}  // namespace GUI
