/*
 * Turns failures into lines in CEGUI's log, and problems the game should hear of into a diagnostic
 * as well. The logging calls all end in LogGuiFailure, which drops the line when there is no
 * logger.
 */
#include "GuiLog.h"

#include "CeguiText.h"

#include <CEGUI/Exceptions.h>
#include <CEGUI/Logger.h>
#include <platform/ForcedUnwind.h>

namespace GUI {

TEVRANO_CATCHES_FORCED_UNWIND void LogGuiFailure(const std::string& operation, const std::string& detail) {
    CEGUI::Logger* logger = CEGUI::Logger::getSingletonPtr();
    if (!logger) return;
    try {
        logger->logEvent(Utf8ToCegui("QmrGui: " + operation + ": " + detail), CEGUI::Errors);
    } catch (abi::__forced_unwind&) {
        // Swallowing a thread's cancellation would abort the process, so it goes on.
        throw;
    } catch (...) {
        // A failing logger has nowhere left to report to.
    }
}

void LogGuiException(std::string_view operation, const std::exception& caught) {
    const std::string name(operation);
    if (const auto* cegui = dynamic_cast<const CEGUI::Exception*>(&caught)) {
        LogGuiFailure(name, CeguiToUtf8(cegui->getMessage()));
    } else {
        LogGuiFailure(name, caught.what());
    }
}

void LogGuiUnknownException(std::string_view operation) { LogGuiFailure(std::string(operation), "unknown exception"); }

// Call only inside a catch block, as the bare throw needs an exception in handling. It returns for
// other exceptions, which the caller then logs.
void PassOnHookException() {
    if (IsDiagnosticHookException(std::current_exception())) throw;
}

}  // namespace GUI

namespace GUI {

void ReportGuiProblem(const GuiProblem& problem) {
    std::string where = problem.file;
    if (problem.line > 0) where += ":" + std::to_string(problem.line);
    LogGuiFailure(where.empty() ? std::string("screen") : where,
                  problem.message + " (found: " + (problem.found.empty() ? "nothing" : problem.found) +
                      "; expected: " + problem.expected + ")");
    Diagnostic diagnostic;
    diagnostic.kind = problem.kind;
    // These pointers borrow the problem's strings and hold only during the report.
    diagnostic.file = problem.file.c_str();
    diagnostic.line = problem.line;
    diagnostic.found = problem.found.c_str();
    diagnostic.expected = problem.expected.c_str();
    diagnostic.message = problem.message.c_str();
    // Comes last, so the log line is already written if the hook throws.
    ReportDiagnostic(diagnostic);
}

}  // namespace GUI
