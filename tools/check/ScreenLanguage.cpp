/*
 * Settles the catalog folder first, then selects the language from it; only a named language other
 * than "C" or "POSIX" can fail.
 */
#include "ScreenLanguage.h"

#include <QmrGui/Language.h>

namespace screen_check {

bool ChooseScreenLanguage(const CheckOptions& options, std::string& error) {
    const std::string installed = GUI::InstalledCatalogFolder();
    const std::string folder = !options.catalogDir.empty() ? options.catalogDir
                               : !installed.empty()        ? installed
                                                           : TEVRANO_CHECK_BUILD_LOCALE_DIR;
    GUI::SetCatalogFolder(folder.c_str());
    const std::string& language = options.language;
    const bool chinese = language.empty() || language == "C" || language == "POSIX";
    // SetLanguage stands first so that it runs for Chinese too, where its result is ignored; with
    // the operands swapped, "C" would never be set.
    if (GUI::SetLanguage(chinese ? "C" : language.c_str()) || chinese) return true;
    error = "no catalog for the language '" + language + "' can be read in " + folder + " (looked for " + language +
            "/LC_MESSAGES/TevranoLogin.mo there)";
    return false;
}

}  // namespace screen_check
