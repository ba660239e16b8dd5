#pragma once
// The toolkit's one way of reporting trouble: a line in CEGUI's log. Failures never leave the
// toolkit as exceptions; they become a fallback and one of these lines. Exceptions of the
// game's own (its diagnostics hook's) are not failures of the toolkit's and leave.
#include <platform/ForcedUnwind.h>

#include <exception>
#include <string>
#include <string_view>

namespace GUI {

void LogGuiFailure(const std::string& operation, const std::string& detail);
// `caught` may be a CEGUI::Exception (its message is used) or any std::exception.
// The operation is named by a view: guarded calls on the input path build no string unless
// something fails.
void LogGuiException(std::string_view operation, const std::exception& caught);
void LogGuiUnknownException(std::string_view operation);

// In a handler: rethrows the exception being handled when the game's diagnostics hook threw it.
void PassOnHookException();

// Runs `body`; an exception becomes a log line and `fallback`. Forced unwinding (a thread
// being cancelled) is not an exception to handle and always goes on, and neither is what the
// game's diagnostics hook threw: `body` takes back what it made before that leaves.
template <typename Result, typename Body>
TEVRANO_CATCHES_FORCED_UNWIND Result GuardedGuiCall(std::string_view operation, Result fallback, Body&& body) {
    try {
        return body();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& caught) {
        PassOnHookException();
        LogGuiException(operation, caught);
    } catch (...) {
        PassOnHookException();
        LogGuiUnknownException(operation);
    }
    return fallback;
}

template <typename Body>
TEVRANO_CATCHES_FORCED_UNWIND void GuardedGuiAction(std::string_view operation, Body&& body) {
    try {
        body();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& caught) {
        PassOnHookException();
        LogGuiException(operation, caught);
    } catch (...) {
        PassOnHookException();
        LogGuiUnknownException(operation);
    }
}

}  // namespace GUI

#include <QmrGui/Diagnostics.h>

namespace GUI {

// A problem the game should hear of: a line in CEGUI's log and one diagnostic to the game's
// hook. `message` says what the player sees and, briefly, how to fix it.
struct GuiProblem {
    DiagnosticKind kind = DiagnosticKind::FileMissing;
    std::string file;
    int line = 0;
    std::string found;
    std::string expected;
    std::string message;
};
void ReportGuiProblem(const GuiProblem& problem);

}  // namespace GUI
