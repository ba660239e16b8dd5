// Which catalogs are tried for a language setting, and which setting the environment names.
#include <QmrGuiText/LanguageChoice.h>

#include <LanguageEnvironment.h>

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

TEST(LanguageChoice, EachEntryGivesItsNarrowerNamesFirstAndCEndsTheList) {
    const struct {
        const char* languages;
        Names candidates;
    } rows[] = {
        {"en", {"en"}},
        {"en_GB", {"en_GB", "en"}},
        {"en_GB.UTF-8", {"en_GB", "en"}},
        {"sr_RS.UTF-8@latin", {"sr_RS@latin", "sr_RS", "sr@latin", "sr"}},
        {"fr:en_GB:en", {"fr", "en_GB", "en"}},
        {"de::en", {"de", "en"}},
        {"en:C:fr", {"en"}},
        {"C", {}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
        // Not a language's name: skipped, so no setting reads outside the catalog folder.
        {"../../etc:en", {"en"}},
        {"en/../../x", {}},
        {"/tmp/x", {}},
        {".en", {}},
        {"en.", {}},
        {"en@", {}},
        {" en", {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GUI::CatalogCandidates(row.languages), row.candidates) << "'" << row.languages << "'";
    }
}

TEST(LanguageChoice, TheEnvironmentNamesLanguageFirstThenTheFirstLocaleVariableSet) {
    const struct {
        std::map<std::string, std::string> environment;
        const char* languages;
    } rows[] = {
        {{{"LANGUAGE", "fr:en"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "it_IT"}}, "fr:en"},
        // LANGUAGE counts even where the locale is C: the game may never have called setlocale.
        {{{"LANGUAGE", "en"}, {"LANG", "C"}}, "en"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "pt_BR"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "it_IT"}}, "pt_BR"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "es_ES"}, {"LANG", "it_IT"}}, "es_ES"},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
        {{}, ""},
    };
    for (const auto& row : rows) {
        const LanguageEnvironment environment(row.environment);
        EXPECT_EQ(GUI::EnvironmentLanguages(), row.languages);
    }
}

}  // namespace
