/*
 * Makes a uniquely named temporary folder and starts CEGUI on it. The logger is set up before the
 * renderer and the System, so that errors in creating them already reach the folder's log.
 */
#include "NullCeguiSystem.h"

#include <CEGUI/CEGUI.h>

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace tevrano_bench {

std::filesystem::path MakeBenchFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the six X's inside the string's own buffer, so `pattern` then names the
    // folder created.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
}

CEGUI::NullRenderer& StartNullCeguiSystem(const std::filesystem::path& folder) {
    CEGUI::Logger* logger = CEGUI::Logger::getSingletonPtr();
    if (!logger) logger = new CEGUI::DefaultLogger();
    logger->setLogFilename((folder / "cegui.log").string(), false);
    logger->setLoggingLevel(CEGUI::Errors);
    CEGUI::Exception::setStdErrEnabled(false);
    CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::create();
    renderer.setDisplaySize(CEGUI::Sizef(800, 600));
    CEGUI::System::create(renderer, new CEGUI::DefaultResourceProvider());
    return renderer;
}

}  // namespace tevrano_bench
