#pragma once
// The toolkit's registry: every control (owned here, by the GUI::Window that made it), every
// listener registration, every window timer and the clicks waiting to be dispatched. Keyed by
// the Window's address, so GUI::Window itself holds nothing but its root pointer.
//
// Callers never keep a pointer into the registry across a listener callback: a callback may
// unload screens or destroy listeners, so dispatch looks everything up again afterwards.
#include <QmrGui/WindowCommon.h>

#include <CEGUI/String.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace CEGUI {
class Window;
}

namespace GUI {

class Window;

// Notice: a label beside an edit box (Editbox::SetNotices), nothing to interact with.
enum class ControlKind { StaticImage, Button, Editbox, CheckBox, Msgbox, Notice };

struct ControlRecord {
    Window* owner = nullptr;
    std::unique_ptr<WindowCommon> control;
    ControlKind kind = ControlKind::StaticImage;
    CString name;  // the control's name as it was made, for the callbacks
    // The outermost control holding this one, as of tree generation `topAt` (see TreeChanged).
    mutable CEGUI::Window* top = nullptr;
    mutable std::uint64_t topAt = 0;
};

enum class PendingKind { ButtonClick, MessageBoxOk };

struct PendingClick {
    CEGUI::Window* source = nullptr;  // the button, or the message box whose OK was pressed
    PendingKind kind = PendingKind::ButtonClick;
};

// CEGUI's Window::isEffectiveVisible, out of line (the header stays free of CEGUI's Window).
bool IsEffectivelyVisible(const CEGUI::Window* window);

class GuiRegistry {
public:
    // Inline: every input event asks for it several times.
    static GuiRegistry& Instance() { return s_pInstance ? *s_pInstance : MakeInstance(); }

    // ---- controls ----
    WindowCommon* AddControl(Window* owner, std::unique_ptr<WindowCommon> control, ControlKind kind);
    // The last one found is tried first, while the tree is as it was then: a click asks for its
    // button's record again when it is dispatched. Each control has a window of its own.
    const ControlRecord* FindByCegui(const CEGUI::Window* window) const {
        if (window && m_nFoundAt == m_nTreeGeneration) {
            for (const std::size_t at : m_found) {
                if (at < m_controls.size() && m_controls[at].control->GetCeguiWindow() == window)
                    return &m_controls[at];
            }
        }
        return SearchByCegui(window);
    }
    // Whether some control has its CEGUI window (whose destruction the registry hears of).
    bool HasLiveControlWindow() const;
    // The control whose window is called `name`. Screens built at once may use the same names:
    // `owner`'s own control comes first, then the one made first.
    const ControlRecord* FindByName(const CEGUI::String& name, const Window* owner = nullptr) const;
    // The top control (one not inside another control) called `screen`, `owner`'s own first.
    const ControlRecord* FindTopByName(const CEGUI::String& screen, const Window* owner = nullptr) const;
    // The outermost control that holds `window` (itself included); null when none does.
    CEGUI::Window* TopControlWindowOf(CEGUI::Window* window) const;
    // The outermost control that holds `record`'s window (itself included).
    CEGUI::Window* TopControlWindowOf(const ControlRecord& record) const { return TopOfRecord(record); }
    // Calls `visit(record)` for each control of `kind`; `visit` may show and hide controls but
    // neither make nor release any.
    template <typename Visit>
    void ForEachControlOfKind(ControlKind kind, Visit&& visit) const {
        for (const ControlRecord& record : m_controls) {
            if (record.kind == kind) visit(record);
        }
    }
    // Calls `visit(window, box)` for each message box that is up (effectively visible).
    template <typename Visit>
    void ForEachVisibleMessageBox(Visit&& visit) const;
    // The edit box of `box`'s screen that has the input focus; null when none has.
    const WindowCommon* FocusedEditboxBeside(const CEGUI::Window* box) const;
    // Where the focus goes when `box` closes: `before` while it is still a control of the
    // box's screen, else that screen's first edit box; null when it has none.
    WindowCommon* FocusAfterMessageBox(const CEGUI::Window* box, const WindowCommon* before) const;
    // The control tree changed (a control made, adopted, released or forgotten by CEGUI): the
    // tops the registry remembers are worked out again when next asked for.
    // Also when a control or screen is shown or hidden.
    void TreeChanged() { ++m_nTreeGeneration; }
    std::uint64_t TreeGeneration() const { return m_nTreeGeneration; }
    // A CEGUI window of ours is being destroyed: its control forgets it, pending clicks go.
    void ForgetCeguiWindow(const CEGUI::Window* window);
    void ReleaseControlsOf(Window* owner);
    // `owner`'s layer: a window of its own in the design area, for top controls whose names
    // another screen's top controls already have there (ControlWindows.h). Null until made.
    CEGUI::Window* LayerOf(const Window* owner) const;
    void AddLayer(const Window* owner, CEGUI::Window* layer);

    // ---- listeners ----
    void AddListener(Window* window, const CEGUI::String& screen);
    void RemoveListener(Window* window, const CEGUI::String& screen);
    void RemoveListenersOf(Window* window);
    // Calls `call(window)` for each listener of the screen whose top control window is
    // `screenTop` (of every screen when null) that was
    // registered when the walk began, in registration order. Each is looked up again right
    // before its call and skipped when it is unregistered by then or its screen is not shown,
    // so a callback may unregister, unload or destroy listeners. Allocates nothing.
    template <typename Call>
    void ForEachShownListener(const CEGUI::Window* screenTop, Call&& call);
    // How many listeners there are, of every screen: at most this many calls of a walk begun now.
    std::size_t ListenerCount() const { return m_listeners.size(); }

    // ---- timers, on the driven clock ----
    int SetTimer(Window* window, int id, int milliseconds);
    int KillTimer(Window* window, int id);
    void KillTimersOf(Window* window);
    void AdvanceClock(double seconds);
    std::int64_t NowMicroseconds() const { return m_nNowUs; }
    void FireDueTimers();

    // ---- clicks raised inside CEGUI, dispatched once CEGUI has returned ----
    void QueueClick(CEGUI::Window* source, PendingKind kind);
    // The oldest waiting click, taken off the queue; false when none waits. The queue keeps its
    // storage, so clicks cost no allocation once one has been queued.
    bool TakeOldestPendingClick(PendingClick& click) {
        if (m_pending.empty()) return false;
        click = m_pending.front();
        if (m_pending.size() == 1) {
            m_pending.clear();  // the usual one click of an event
        } else {
            m_pending.erase(m_pending.begin());
        }
        return true;
    }
    bool HasPendingClicks() const { return !m_pending.empty(); }

    // Everything of `window`: listeners, timers and controls.
    void ForgetWindow(Window* window);

    // ---- what screens do with the keyboard ----
    // Changes a screen makes that the toolkit sees besides its control tree and the focus: an
    // edit box's text, a timer set or killed, a listener registered or removed. Compared
    // before and after the listeners hear a key, to tell whether a screen used it.
    void NoteScreenEdit() { ++m_nScreenEdits; }
    std::uint64_t ScreenEdits() const { return m_nScreenEdits + m_nListenerEdits; }
    // Characters that went into the toolkit's edit boxes, by any way into CEGUI.
    void NoteTypedCharacter() {
        ++m_nTypedCharacters;
        NoteScreenEdit();
    }
    std::uint64_t TypedCharacters() const { return m_nTypedCharacters; }
    std::size_t PendingClickCount() const { return m_pending.size(); }
    // The keyboard's lock keys as the client last told them (ClientLockState).
    void SetLockState(bool capsLock, bool numLock) {
        m_bCapsLock = capsLock;
        m_bNumLock = numLock;
    }
    bool CapsLockOn() const { return m_bCapsLock; }
    bool NumLockOn() const { return m_bNumLock; }

private:
    // Kept in registration order, so in ascending serials.
    struct ListenerRecord {
        Window* window = nullptr;
        CEGUI::String screen;
        std::uint64_t serial = 0;
        // The screen's top control window, as of tree generation `topAt`.
        mutable CEGUI::Window* top = nullptr;
        mutable std::uint64_t topAt = 0;
    };
    struct TimerRecord {
        Window* window = nullptr;
        int id = 0;
        std::int64_t periodUs = 0;
        std::int64_t dueUs = 0;
        std::uint64_t serial = 0;
    };

    // The listener's screen's top control window; null when there is none. Worked out again
    // only when the tree changed since it was last asked for.
    CEGUI::Window* ScreenTopOf(const ListenerRecord& listener) const {
        return listener.topAt == m_nTreeGeneration ? listener.top : FindScreenTopOf(listener);
    }
    CEGUI::Window* FindScreenTopOf(const ListenerRecord& listener) const;
    static GuiRegistry& MakeInstance();
    CEGUI::Window* TopOfRecord(const ControlRecord& record) const {
        return record.topAt == m_nTreeGeneration ? record.top : FindTopOfRecord(record);
    }
    CEGUI::Window* FindTopOfRecord(const ControlRecord& record) const;
    const ControlRecord* SearchByCegui(const CEGUI::Window* window) const;

    struct LayerRecord {
        const Window* owner = nullptr;
        CEGUI::Window* window = nullptr;
    };

    std::vector<ControlRecord> m_controls;
    std::vector<LayerRecord> m_layers;
    std::vector<ListenerRecord> m_listeners;
    std::vector<TimerRecord> m_timers;
    std::vector<PendingClick> m_pending;
    std::int64_t m_nNowUs = 0;
    std::uint64_t m_nNextSerial = 1;
    std::uint64_t m_nListenerEdits = 0;  // counts changes of m_listeners, for the walks over it
    std::uint64_t m_nTreeGeneration = 1;
    std::uint64_t m_nScreenEdits = 0;
    std::uint64_t m_nTypedCharacters = 0;
    bool m_bCapsLock = false;
    bool m_bNumLock = true;  // until told: the keypad then types digits and its decimal point
    // FindByCegui's last two finds, newest first: the records at `m_found`, as of tree generation
    // `m_nFoundAt`. A click asks for the window the cursor came from and the button, in turn.
    mutable std::array<std::size_t, 2> m_found{};
    mutable std::uint64_t m_nFoundAt = 0;
    // Where the message boxes are in m_controls, as of tree generation `m_nMessageBoxesAt`: a key
    // asks whether one is up, and a screen has many controls and few boxes.
    mutable std::vector<std::size_t> m_messageBoxesAt;
    mutable std::uint64_t m_nMessageBoxesAt = 0;
    void FindMessageBoxes() const;

    // Made on first use and never destroyed: Windows that outlive static destruction still
    // find it. Constant-initialised, so it is null before any constructor runs.
    static inline GuiRegistry* s_pInstance = nullptr;
};

template <typename Visit>
void GuiRegistry::ForEachVisibleMessageBox(Visit&& visit) const {
    if (m_nMessageBoxesAt != m_nTreeGeneration) FindMessageBoxes();
    // By index: a visit that changes the tree finds the boxes again for the walk after it.
    for (std::size_t i = 0; i < m_messageBoxesAt.size(); ++i) {
        const std::size_t at = m_messageBoxesAt[i];
        if (at >= m_controls.size()) break;
        const ControlRecord& record = m_controls[at];
        CEGUI::Window* window = record.control->GetCeguiWindow();
        if (window && IsEffectivelyVisible(window)) visit(window, record);
    }
}

template <typename Call>
void GuiRegistry::ForEachShownListener(const CEGUI::Window* screenTop, Call&& call) {
    const std::uint64_t end = m_nNextSerial;  // listeners registered meanwhile wait for the next event
    // The list as it is, while no callback adds or removes a listener.
    std::uint64_t edits = m_nListenerEdits;
    const ListenerRecord* list = m_listeners.data();
    std::size_t count = m_listeners.size();
    std::uint64_t last = 0;
    for (std::size_t at = 0;; ++at) {  // `at`: where the listener after `last` is
        if (edits != m_nListenerEdits) {
            // A callback changed the list: find the place again by serial.
            edits = m_nListenerEdits;
            list = m_listeners.data();
            count = m_listeners.size();
            at = static_cast<std::size_t>(
                std::upper_bound(list, list + count, last,
                                 [](std::uint64_t serial, const ListenerRecord& l) { return serial < l.serial; }) -
                list);
        }
        if (at >= count) return;
        const ListenerRecord& next = list[at];
        if (next.serial >= end) return;
        last = next.serial;
        CEGUI::Window* top = ScreenTopOf(next);
        if (!top || (screenTop && top != screenTop) || !IsEffectivelyVisible(top)) continue;
        call(*next.window);
    }
}

}  // namespace GUI
