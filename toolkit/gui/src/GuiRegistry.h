#pragma once
// The toolkit's registry: every control (owned here, by the GUI::Window that made it), every
// listener registration, every window timer and the clicks waiting to be dispatched. Keyed by
// the Window's address, so GUI::Window itself holds nothing but its root pointer.
//
// Callers never keep a pointer into the registry across a listener callback: a callback may
// unload screens or destroy listeners, so dispatch looks everything up again afterwards.
#include <QmrGui/WindowCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace CEGUI { class String; class Window; }

namespace GUI {

class Window;

enum class ControlKind { StaticImage, Button, Editbox, CheckBox, Msgbox };

struct ControlRecord {
    Window* owner = nullptr;
    std::unique_ptr<WindowCommon> control;
    ControlKind kind = ControlKind::StaticImage;
};

// A listener as it was when a dispatch began; still current only while registered.
struct ListenerRef {
    Window* window = nullptr;
    std::uint64_t serial = 0;
};

enum class PendingKind { ButtonClick, MessageBoxOk };

struct PendingClick {
    CEGUI::Window* source = nullptr;  // the button, or the message box whose OK was pressed
    PendingKind kind = PendingKind::ButtonClick;
};

class GuiRegistry {
public:
    static GuiRegistry& Instance();

    // ---- controls ----
    WindowCommon* AddControl(Window* owner, std::unique_ptr<WindowCommon> control, ControlKind kind);
    const ControlRecord* FindByCegui(const CEGUI::Window* window) const;
    const ControlRecord* FindByName(const CEGUI::String& name) const;
    // The top control (one not inside another control) called `screen`.
    const ControlRecord* FindTopByName(const std::string& screen) const;
    // The outermost control that holds `window` (itself included); null when none does.
    CEGUI::Window* TopControlWindowOf(CEGUI::Window* window) const;
    std::vector<CEGUI::Window*> VisibleMessageBoxes() const;
    // A CEGUI window of ours is being destroyed: its control forgets it, pending clicks go.
    void ForgetCeguiWindow(const CEGUI::Window* window);
    void ReleaseControlsOf(Window* owner);

    // ---- listeners ----
    void AddListener(Window* window, const std::string& screen);
    void RemoveListener(Window* window, const std::string& screen);
    void RemoveListenersOf(Window* window);
    // Listeners of `screen` (every screen when null) whose screen is shown.
    std::vector<ListenerRef> ShownListeners(const std::string* screen) const;
    // Still registered, and its screen still shown.
    bool IsCurrent(const ListenerRef& listener) const;

    // ---- timers, on the driven clock ----
    int SetTimer(Window* window, int id, int milliseconds);
    int KillTimer(Window* window, int id);
    void KillTimersOf(Window* window);
    void AdvanceClock(double seconds);
    std::int64_t NowMicroseconds() const { return m_nNowUs; }
    void FireDueTimers();

    // ---- clicks raised inside CEGUI, dispatched once CEGUI has returned ----
    void QueueClick(CEGUI::Window* source, PendingKind kind);
    std::vector<PendingClick> TakePendingClicks();

    // Everything of `window`: listeners, timers and controls.
    void ForgetWindow(Window* window);

private:
    struct ListenerRecord {
        Window* window = nullptr;
        std::string screen;
        std::uint64_t serial = 0;
    };
    struct TimerRecord {
        Window* window = nullptr;
        int id = 0;
        std::int64_t periodUs = 0;
        std::int64_t dueUs = 0;
        std::uint64_t serial = 0;
    };

    bool IsScreenShown(const std::string& screen) const;

    std::vector<ControlRecord> m_controls;
    std::vector<ListenerRecord> m_listeners;
    std::vector<TimerRecord> m_timers;
    std::vector<PendingClick> m_pending;
    std::int64_t m_nNowUs = 0;
    std::uint64_t m_nNextSerial = 1;
};

}  // namespace GUI
