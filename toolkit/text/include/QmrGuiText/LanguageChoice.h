#pragma once
// Which catalogs to try, in order, for a list of languages spelt as gettext's LANGUAGE is
// ("en_GB:en", "fr_FR.UTF-8"), and the list the environment names.
#include <string>
#include <string_view>
#include <vector>

namespace GUI {

// The environment's list, read as gettext reads it but whatever the process's locale is:
// LANGUAGE when it is set and not empty, else the first of LC_ALL, LC_MESSAGES and LANG that
// is. "" when none is.
std::string EnvironmentLanguages();

// The catalog folder names to try for `languages`, in order. Each entry
// language_TERRITORY.codeset@modifier gives language_TERRITORY@modifier, language_TERRITORY,
// language@modifier and language (those its parts make). An entry "C" or "POSIX" (with any
// codeset or modifier) ends the list: from there on the texts are untranslated. Entries that
// are not the name of a language (a '/', a "..", a blank) are skipped, so no setting can lead
// the reading outside the catalog folder.
std::vector<std::string> CatalogCandidates(std::string_view languages);

}  // namespace GUI
