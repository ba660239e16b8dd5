#include "GuiLog.h"

#include "CeguiText.h"

#include <cxxabi.h>
#include <CEGUI/Exceptions.h>
#include <CEGUI/Logger.h>

namespace GUI {

void LogGuiFailure(const std::string& operation, const std::string& detail) {
    CEGUI::Logger* logger = CEGUI::Logger::getSingletonPtr();
    if (!logger) return;
    try {
        logger->logEvent(Utf8ToCegui("QmrGui: " + operation + ": " + detail), CEGUI::Errors);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        // A failing logger has nowhere left to report to.
    }
}

void LogGuiException(const std::string& operation, const std::exception& caught) {
    if (const auto* cegui = dynamic_cast<const CEGUI::Exception*>(&caught)) {
        LogGuiFailure(operation, CeguiToUtf8(cegui->getMessage()));
    } else {
        LogGuiFailure(operation, caught.what());
    }
}

void LogGuiUnknownException(const std::string& operation) {
    LogGuiFailure(operation, "unknown exception");
}

}  // namespace GUI
