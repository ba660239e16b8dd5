#pragma once
// The screen's own CEGUI calls. A CEGUI exception, or a failure of ours such as running out of
// memory, never leaves the module: it becomes a line in CEGUI's log and the call's fallback.
// Forced unwinding (a thread being cancelled) always goes on, and so does what the game's
// diagnostics hook threw (the game's own). No call of the client's callbacks goes in here.
#include <QmrGui/Diagnostics.h>

#include <CEGUI/Exceptions.h>
#include <CEGUI/Logger.h>

#include <platform/ForcedUnwind.h>

#include <exception>

namespace screen_guard {

inline void Log(const char* what, const char* detail) noexcept {
    try {
        if (CEGUI::Logger* logger = CEGUI::Logger::getSingletonPtr()) {
            logger->logEvent(CEGUI::String("TevranoLogin: ") + what + ": " + detail, CEGUI::Errors);
        }
    } catch (...) {
        // A failing logger has nowhere left to report to.
    }
}

// In a handler: rethrows the exception being handled when the game's diagnostics hook threw it.
inline void PassOnHookException() {
    if (GUI::IsDiagnosticHookException(std::current_exception())) throw;
}

}  // namespace screen_guard

template <typename Result, typename Body>
TEVRANO_CATCHES_FORCED_UNWIND Result GuardedScreenCall(const char* what, Result fallback, Body&& body) {
    try {
        return body();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const CEGUI::Exception& caught) {
        screen_guard::PassOnHookException();
        screen_guard::Log(what, caught.getMessage().c_str());
    } catch (const std::exception& caught) {
        screen_guard::PassOnHookException();
        screen_guard::Log(what, caught.what());
    } catch (...) {
        screen_guard::PassOnHookException();
        screen_guard::Log(what, "unknown exception");
    }
    return fallback;
}

template <typename Body>
void GuardedScreenAction(const char* what, Body&& body) {
    GuardedScreenCall(what, 0, [&] {
        body();
        return 0;
    });
}
