#pragma once
// The screen's own CEGUI calls. A CEGUI exception, or a failure of ours such as running out of
// memory, never leaves the module: it becomes a line in CEGUI's log and the call's fallback.
// Forced unwinding (a thread being cancelled) always goes on. Only CEGUI work goes in here,
// never a call of the client's callbacks, whose exceptions are the client's.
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

}  // namespace screen_guard

template <typename Result, typename Body>
TEVRANO_CATCHES_FORCED_UNWIND Result GuardedScreenCall(const char* what, Result fallback, Body&& body) {
    try {
        return body();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const CEGUI::Exception& caught) {
        screen_guard::Log(what, caught.getMessage().c_str());
    } catch (const std::exception& caught) {
        screen_guard::Log(what, caught.what());
    } catch (...) {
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
