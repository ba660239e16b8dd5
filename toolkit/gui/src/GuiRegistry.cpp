/*
 * Keeps the records that tie each GUI::Window to its controls, layer, listeners, timers and
 * waiting clicks, and answers lookups over them. What is worked out from the control tree is
 * stored with a generation number; TreeChanged raises that number, and a stored answer with an
 * older one is worked out again. Listeners and timers carry serials from one shared counter, by
 * which they are found again after a callback has changed the lists. The clock moves only through
 * AdvanceClock, and FireDueTimers then calls what has come due. ForgetWindow drops all that
 * belongs to one window.
 */
#include "GuiRegistry.h"

#include "CeguiText.h"
#include "ControlWindows.h"
#include "EventDispatch.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"

#include <QmrGui/Msgbox.h>
#include <QmrGui/Window.h>

#include <CEGUI/GUIContext.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

// Also keeps the conversion to microseconds in range: even an infinite frame adds no more than
// 3,600,000,000.
constexpr double kLongestFrameSeconds = 3600.0;  // a frame longer than this counts as this long

}  // namespace

GuiRegistry& GuiRegistry::MakeInstance() {
    if (!s_pInstance) s_pInstance = new GuiRegistry;
    return *s_pInstance;
}

// ---------------------------------------------------------------- controls

WindowCommon* GuiRegistry::AddControl(Window* owner, std::unique_ptr<WindowCommon> control, ControlKind kind) {
    // The control stays at this address when m_controls grows, since the record holds it by
    // pointer. A ControlRecord itself may move, so pointers to records do not outlast the next
    // AddControl.
    WindowCommon* raw = control.get();
    ControlRecord record;
    record.owner = owner;
    record.control = std::move(control);
    record.kind = kind;
    record.name = raw->GetName();
    m_controls.push_back(std::move(record));
    TreeChanged();
    return raw;
}

const ControlRecord* GuiRegistry::SearchByCegui(const CEGUI::Window* window) const {
    if (!window) return nullptr;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].control->GetCeguiWindow() == window) {
            // Newest first, keeping the previous find if it is of this generation: after 7 and
            // then 3 the pair is {3, 7}. If the earlier finds are out of date, both places get the
            // new index. This must be read before m_nFoundAt is updated on the next line.
            m_found = {i, m_nFoundAt == m_nTreeGeneration ? m_found[0] : i};
            m_nFoundAt = m_nTreeGeneration;
            return &m_controls[i];
        }
    }
    return nullptr;
}

bool GuiRegistry::HasLiveControlWindow() const {
    for (const ControlRecord& record : m_controls) {
        if (record.control->GetCeguiWindow()) return true;
    }
    return false;
}

const ControlRecord* GuiRegistry::FindByName(const CEGUI::String& name, const Window* owner) const {
    const ControlRecord* first = nullptr;
    for (const ControlRecord& record : m_controls) {
        const CEGUI::Window* window = record.control->GetCeguiWindow();
        // A record can outlive its CEGUI window; it then has no name to match.
        if (!window || window->getName() != name) continue;
        if (record.owner == owner) return &record;
        if (!first) first = &record;
    }
    return first;
}

// Walks to the very top and keeps the last control met. Windows in between that are no controls,
// such as a layer, are passed over and do not end the walk. A null result is remembered too, until
// the tree changes.
CEGUI::Window* GuiRegistry::FindTopOfRecord(const ControlRecord& record) const {
    CEGUI::Window* top = nullptr;
    for (CEGUI::Window* at = record.control->GetCeguiWindow(); at; at = at->getParent()) {
        if (FindByCegui(at)) top = at;
    }
    record.top = top;
    record.topAt = m_nTreeGeneration;
    return top;
}

CEGUI::Window* GuiRegistry::TopControlWindowOf(CEGUI::Window* window) const {
    // The innermost control holding `window` knows its outermost one.
    for (CEGUI::Window* at = window; at; at = at->getParent()) {
        if (const ControlRecord* record = FindByCegui(at)) return TopOfRecord(*record);
    }
    return nullptr;
}

const ControlRecord* GuiRegistry::FindTopByName(const CEGUI::String& screen, const Window* owner) const {
    const ControlRecord* first = nullptr;
    for (const ControlRecord& record : m_controls) {
        CEGUI::Window* window = record.control->GetCeguiWindow();
        // A control whose top is another window sits inside some other control and is no screen,
        // even if its name matches.
        if (!window || TopOfRecord(record) != window || window->getName() != screen) continue;
        if (record.owner == owner) return &record;
        if (!first) first = &record;
    }
    return first;
}

CEGUI::Window* GuiRegistry::FindScreenTopOf(const ListenerRecord& listener) const {
    // A screen's own listener hears its own screen, whatever other screen has the same name.
    const ControlRecord* top = FindTopByName(listener.screen, listener.window);
    // A missing screen is remembered as null, so its listeners cost no search on each event until
    // the tree changes.
    listener.top = top ? top->control->GetCeguiWindow() : nullptr;
    listener.topAt = m_nTreeGeneration;
    return listener.top;
}

bool IsEffectivelyVisible(const CEGUI::Window* window) { return window->isEffectiveVisible(); }

// Lists hidden boxes and those without a window too; ForEachVisibleMessageBox tests for that on
// every walk.
void GuiRegistry::FindMessageBoxes() const {
    m_messageBoxesAt.clear();
    for (std::size_t at = 0; at < m_controls.size(); ++at) {
        if (m_controls[at].kind == ControlKind::Msgbox) m_messageBoxesAt.push_back(at);
    }
    m_nMessageBoxesAt = m_nTreeGeneration;
}

const WindowCommon* GuiRegistry::FocusedEditboxBeside(const CEGUI::Window* box) const {
    // The cast only serves the walk up the parents; the box is not changed.
    CEGUI::Window* screen = TopControlWindowOf(const_cast<CEGUI::Window*>(box));
    if (!screen) return nullptr;
    for (const ControlRecord& record : m_controls) {
        CEGUI::Window* window = record.control->GetCeguiWindow();
        if (record.kind == ControlKind::Editbox && window && window->isActive() &&
            TopControlWindowOf(window) == screen) {
            return record.control.get();
        }
    }
    return nullptr;
}

WindowCommon* GuiRegistry::FocusAfterMessageBox(const CEGUI::Window* box, const WindowCommon* before) const {
    CEGUI::Window* screen = TopControlWindowOf(const_cast<CEGUI::Window*>(box));
    if (!screen) return nullptr;
    WindowCommon* first = nullptr;
    for (const ControlRecord& record : m_controls) {
        CEGUI::Window* window = record.control->GetCeguiWindow();
        if (record.kind != ControlKind::Editbox || !window || TopControlWindowOf(window) != screen) continue;
        // `before` is compared as an address and never followed, so it may belong to a control
        // that has been released meanwhile.
        if (record.control.get() == before) return record.control.get();
        if (!first) first = record.control.get();
    }
    return first;
}

// Removes every mention of the window, as CEGUI may later give its address to a new one. A click
// still waiting on it is dropped and never dispatched.
void GuiRegistry::ForgetCeguiWindow(const CEGUI::Window* window) {
    TreeChanged();
    for (ControlRecord& record : m_controls) {
        if (record.control->GetCeguiWindow() == window) record.control->AttachCeguiWindow(nullptr);
        if (record.kind == ControlKind::Msgbox) {
            auto* box = static_cast<Msgbox*>(record.control.get());
            // The OK button is a member of its box and has no record of its own, so the check
            // above does not reach it.
            if (box->m_OkButton.GetCeguiWindow() == window) box->m_OkButton.AttachCeguiWindow(nullptr);
        }
    }
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [window](const PendingClick& click) { return click.source == window; }),
                    m_pending.end());
    m_layers.erase(std::remove_if(m_layers.begin(), m_layers.end(),
                                  [window](const LayerRecord& layer) { return layer.window == window; }),
                   m_layers.end());
}

CEGUI::Window* GuiRegistry::LayerOf(const Window* owner) const {
    for (const LayerRecord& layer : m_layers) {
        if (layer.owner == owner) return layer.window;
    }
    return nullptr;
}

// LayerOf returns an owner's first layer, so callers add one only when it has returned null.
void GuiRegistry::AddLayer(const Window* owner, CEGUI::Window* layer) { m_layers.push_back(LayerRecord{owner, layer}); }

void GuiRegistry::ReleaseControlsOf(Window* owner) {
    // With CEGUI gone its windows are gone as well, and only the registry's own records are
    // cleared away.
    const bool ceguiAlive = CEGUI::System::getSingletonPtr() && CEGUI::WindowManager::getSingletonPtr();
    if (ceguiAlive) {
        CEGUI::GUIContext* context = DefaultGuiContext();
        // A modal window of ours must not outlive itself in the context.
        if (CEGUI::Window* modal = context ? context->getModalWindow() : nullptr) {
            for (const ControlRecord& record : m_controls) {
                CEGUI::Window* window = record.control->GetCeguiWindow();
                // isAncestor asks whether the modal window is above this control, so a modal
                // window that merely holds one of the owner's controls is released as well.
                if (record.owner == owner && window && (window == modal || window->isAncestor(modal))) {
                    GuardedGuiAction("releasing the modal state", [context] { context->setModalWindow(nullptr); });
                    break;
                }
            }
        }
        // What was typed (a password) does not outlive its box, not even in CEGUI's dead pool.
        for (const ControlRecord& record : m_controls) {
            if (record.owner == owner && record.kind == ControlKind::Editbox && record.control->GetCeguiWindow()) {
                WipeEditboxText(record.control->GetCeguiWindow());
            }
        }
        // Outermost first: CEGUI destroys the children with their parent, and the destruction
        // handler makes their records forget them, so no window is destroyed twice. Windows go
        // to CEGUI's dead pool and are freed at the next frame.
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            if (m_controls[i].owner != owner) continue;
            // Read afresh in each round, because destroying an earlier control may have cleared
            // this one's window.
            CEGUI::Window* window = m_controls[i].control->GetCeguiWindow();
            if (!window) continue;
            GuardedGuiAction("destroying a control",
                             [window] { CEGUI::WindowManager::getSingleton().destroyWindow(window); });
            // Covers a destruction that failed and was only logged: the record lets go of the
            // window either way.
            m_controls[i].control->AttachCeguiWindow(nullptr);
        }
    }
    // The records move out first and are destroyed afterwards, so control destructors run when
    // m_controls is no longer being walked. Those that remain keep the order they were made in, on
    // which the "first made" lookups rely.
    std::vector<ControlRecord> released;
    for (auto it = m_controls.begin(); it != m_controls.end();) {
        if (it->owner == owner) {
            released.push_back(std::move(*it));
            it = m_controls.erase(it);
        } else {
            ++it;
        }
    }
    released.clear();  // the controls' own resources (uploaded pictures) go now
    // The owner's layer goes with its controls (its destruction makes the registry forget it).
    if (CEGUI::Window* layer = LayerOf(owner)) {
        if (ceguiAlive) {
            GuardedGuiAction("destroying a screen's layer",
                             [layer] { CEGUI::WindowManager::getSingleton().destroyWindow(layer); });
        }
        // Needed when CEGUI is gone or the destruction failed, since no handler has then removed
        // the layer's record.
        m_layers.erase(std::remove_if(m_layers.begin(), m_layers.end(),
                                      [owner](const LayerRecord& l) { return l.owner == owner; }),
                       m_layers.end());
    }
    // Erasing has shifted the indexes that m_found and m_messageBoxesAt hold, so they must count
    // as out of date.
    TreeChanged();
    // Last, because a layer still in the design area would keep it from counting as empty.
    if (ceguiAlive) ReleaseScreenRootIfEmpty();
}

// ---------------------------------------------------------------- listeners

void GuiRegistry::AddListener(Window* window, const CEGUI::String& screen) {
    for (const ListenerRecord& listener : m_listeners) {
        // Registering twice changes nothing: the listener keeps its place and is called once per
        // event.
        if (listener.window == window && listener.screen == screen) return;
    }
    m_listeners.push_back(ListenerRecord{window, screen, m_nNextSerial++});
    // The push may have moved the list in memory; the new count makes a walk under way fetch it
    // again and find its place by serial.
    ++m_nListenerEdits;
}

void GuiRegistry::RemoveListener(Window* window, const CEGUI::String& screen) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [&](const ListenerRecord& l) { return l.window == window && l.screen == screen; }),
                      m_listeners.end());
    ++m_nListenerEdits;
}

void GuiRegistry::RemoveListenersOf(Window* window) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [window](const ListenerRecord& l) { return l.window == window; }),
                      m_listeners.end());
    ++m_nListenerEdits;
}

// ---------------------------------------------------------------- timers

int GuiRegistry::SetTimer(Window* window, int id, int milliseconds) {
    // A period of zero or less is refused, and a timer already running under this id keeps going.
    if (milliseconds <= 0) return -1;
    // Widened before multiplying: 3,000,000 ms is 3,000,000,000 microseconds, more than a 32-bit
    // int holds.
    const std::int64_t periodUs = std::int64_t{milliseconds} * 1000;
    for (TimerRecord& timer : m_timers) {
        if (timer.window == window && timer.id == id) {
            timer.periodUs = periodUs;
            timer.dueUs = m_nNowUs + periodUs;
            // The new serial makes a FireDueTimers under way miss this timer, so one restarted by
            // a callback waits out its full new period.
            timer.serial = m_nNextSerial++;
            NoteScreenEdit();
            return 0;
        }
    }
    m_timers.push_back(TimerRecord{window, id, periodUs, m_nNowUs + periodUs, m_nNextSerial++});
    NoteScreenEdit();
    return 0;
}

int GuiRegistry::KillTimer(Window* window, int id) {
    const auto before = m_timers.size();
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const TimerRecord& t) { return t.window == window && t.id == id; }),
                   m_timers.end());
    if (m_timers.size() == before) return -1;
    NoteScreenEdit();
    return 0;
}

void GuiRegistry::KillTimersOf(Window* window) {
    m_timers.erase(
        std::remove_if(m_timers.begin(), m_timers.end(), [window](const TimerRecord& t) { return t.window == window; }),
        m_timers.end());
}

void GuiRegistry::AdvanceClock(double seconds) {
    if (!(seconds > 0.0)) return;  // negative, zero and NaN frames do not move the clock
    seconds = std::min(seconds, kLongestFrameSeconds);
    // Rounded to the nearest microsecond: a frame of 1/60 second adds 16,667.
    m_nNowUs += std::llround(seconds * 1.0e6);
}

void GuiRegistry::FireDueTimers() {
    struct Due {
        std::uint64_t serial;
        std::int64_t dueUs;
    };
    // Only serials and due times are copied, so callbacks may change m_timers freely. A timer set
    // by a callback is not in this list and waits for a later call.
    std::vector<Due> due;
    for (const TimerRecord& timer : m_timers) {
        if (timer.dueUs <= m_nNowUs) due.push_back(Due{timer.serial, timer.dueUs});
    }
    // Earliest due first; timers due at the same moment go in the order they were last set.
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.serial < b.serial; });
    for (const Due& entry : due) {
        if (ListenerThrew()) return;  // the rest stay due for the next frame
        // Looked up again: an earlier callback may have killed, reset or destroyed it.
        auto it = std::find_if(m_timers.begin(), m_timers.end(),
                               [&](const TimerRecord& t) { return t.serial == entry.serial; });
        // The serial can still match while the due time has moved on, as when a callback ran this
        // method again and the timer has already fired.
        if (it == m_timers.end() || it->dueUs > m_nNowUs) continue;
        // One call per frame however many periods the frame covered; the next period starts now.
        it->dueUs = m_nNowUs + it->periodUs;
        // Copied out, since the callback may change m_timers and leave `it` invalid.
        Window* window = it->window;
        const int id = it->id;
        CallListener([window, id] { window->OnWindowTimer(id); });
    }
}

// ---------------------------------------------------------------- pending clicks

void GuiRegistry::QueueClick(CEGUI::Window* source, PendingKind kind) {
    // The window is not owned here; ForgetCeguiWindow takes the click away if its source is
    // destroyed first.
    m_pending.push_back(PendingClick{source, kind});
}

// Listeners and timers go first, so the registry has none left to call on this window while its
// controls are taken down.
void GuiRegistry::ForgetWindow(Window* window) {
    RemoveListenersOf(window);
    KillTimersOf(window);
    ReleaseControlsOf(window);
}

}  // namespace GUI
