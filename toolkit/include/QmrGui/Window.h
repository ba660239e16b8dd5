#pragma once
// GUI::Window: the toolkit's listener base. The toolkit reports mouse, keyboard, timer,
// control and effect events to a screen through these virtual callbacks; every default does
// nothing, so a screen overrides only what it handles. The same class carries the
// screen-building operations (controls, listener registration, timers, settings lookup).
#include <QmrGui/GuiEvents.h>

#include <platform/CString.h>
#include <platform/Export.h>

namespace GUI {

class StaticImage;
class Button;
class Editbox;
class CheckBox;
class Msgbox;

// The missing virtual destructor is deliberate (screens are destroyed through GUICreate).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TEVRANO_API Window {
public:
    Window() = default;
    // A copy shares the root pointer only: it is not registered and owns no controls.
    Window(const Window& other) : m_pRootPointer(other.m_pRootPointer) {}
    Window& operator=(const Window& other) {
        m_pRootPointer = other.m_pRootPointer;
        return *this;
    }
    // Not virtual: derived screens are destroyed through GUICreate. Unregisters the listener
    // and kills its timers, so the toolkit never calls a destroyed listener.
    ~Window();

    // ---- callbacks, in dispatch-table order ----
    // A mouse button (0 left, 1 right, 2 middle) pressed (state kKeyStatePressed) or released,
    // with the cursor at x, y in display pixels; then the cursor after each move.
    virtual void OnGuiListenMouse(int /*button*/, float /*x*/, float /*y*/, int /*state*/) {}
    virtual void OnGuiMousePosition(float /*x*/, float /*y*/) {}
    // Not called by the toolkit (it has no third mouse axis).
    virtual void OnGuiMousePosition(float, float, float) {}
    virtual void OnGuiListenKey(int /*state*/, int /*scanCode*/) {}
    virtual void OnWindowTimer(int /*id*/) {}
    virtual void OnSystemClickEvent(CString& /*text*/, int /*id*/, int /*kind*/, CString /*value*/) {}
    virtual void OnSystemActiveEvent(CString&, int, int, CString) {}
    virtual void OnSystemDoubleClickEvent(CString&, int, int, CString) {}
    virtual void OnSystemMouseDownEvent(CString&, int, int, CString) {}
    virtual void OnSystemMouseEnterEvent(CString&, int, int, CString) {}
    virtual void OnSystemMouseLeaveEvent(CString&, int, int, CString) {}
    virtual void OnSystemMouseMoveEvent(CString&, int, int, CString) {}
    virtual void OnSystemMouseRightDownEvent(CString&, int, int, CString) {}
    virtual void OnSystemMouseRightUpEvent(CString&, int, int, CString) {}
    virtual void OnSystemMouseUpEvent(CString&, int, int, CString) {}
    virtual void OnSystemMouseWheelEvent(CString&, int, int, CString) {}
    virtual void OnSystemRightHandClickEvent(CString&, int, int, CString) {}
    virtual void OnSystemEffectEnd(CString, int) {}
    virtual void OnSystemEffectSigle(CString, int, CString, CString) {}
    virtual void OnWindowEffectEnd(CString&, CString&, int, int, int, int, int, int) {}
    virtual void OnWindowEffectEvent(CString&, int, int, int, CString&, int, int, int, int, int) {}
    virtual void OnWriteNetLog(int, CString&) {}
    virtual void OnQmrGuiExtendCreate(void*) {}
    virtual void OnQmrGuiExtendRelease() {}
    virtual void OnQmrGuiExtendSystemClickEvent(CString&, int, int, CString) {}
    virtual void OnQmrGuiExtendGuiListenMouse(int, float, float, int) {}
    virtual void OnQmrGuiExtendGuiMousePosition(float, float) {}
    virtual void OnQmrGuiExtendGuiMousePosition(float, float, float) {}
    virtual void OnQmrGuiExtendGuiListenKey(int, int) {}

    void OnSystemAmimEnd(CString&, CString&, int, int) {}
    void OnSystemAmimEvent(CString&, CString&, int, float, int, int, bool, int, int) {}

    // ---- screen building (the toolkit) ----
    // Controls belong to this Window until UnloadGui (or GUICreate::UnloadAll). `section`,
    // `key` and `file` name the control's placement entry; see docs/formats.md.
    StaticImage* AddStaticImageGui(CString name, float x, float y, float width, float height);
    Button* AddButtonGui(CString name, CString imageset, CString image, CString section, CString key, CString file,
                         int flags);
    Editbox* AddEditboxGui(CString name, CString imageset, CString image, CString section, CString key, CString file,
                           int flags);
    CheckBox* AddCheckBoxGui(CString name, CString imageset, CString image, CString section, CString key, CString file,
                             int flags, int count);
    Msgbox* AddMsgBoxGui(CString name, float x, float y, float width, float height);

    // true: this Window receives the events of the screen whose top control is `name`, and
    // that screen is shown; false: no more events, and the screen is hidden.
    int CreateListener(void* root, CString name, bool listen);
    void SetRootPointer(void* root);
    // OnWindowTimer(id) after every `milliseconds` of frame time until killed. Setting a
    // running timer restarts its period.
    int SetWindowTimer(int id, int milliseconds);
    int KillWindowTimer(int id);
    CString GuiGetValueFromIni(CString section, CString key, CString file);
    int UnloadGui();

private:
    void* m_pRootPointer = nullptr;  // the client's root pointer (SetRootPointer)
};
#pragma GCC diagnostic pop

}  // namespace GUI
