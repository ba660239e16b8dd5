/*
 * Turns a colon-separated language list into catalog folder names, the most specific first within
 * each entry. EnvironmentLanguages picks the list from the environment; CatalogCandidates cuts it
 * into entries, has SplitEntry check and split each one, and collects the names without
 * duplicates. Nothing is kept between calls.
 */
#include <QmrGuiText/LanguageChoice.h>

#include <algorithm>
#include <cstdlib>

namespace GUI {

namespace {

constexpr std::size_t kLongestEntry = 64;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNamePart(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-'; }
bool AllNameParts(std::string_view text) { return std::all_of(text.begin(), text.end(), IsNamePart); }

// The view points into the environment's own storage, so callers copy it into a string before
// returning it.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// `entry` split into language_TERRITORY and @modifier (the codeset dropped); false when it is
// not a language's name.
bool SplitEntry(std::string_view entry, std::string_view& name, std::string_view& modifier) {
    // Requiring a letter first also rejects entries such as ".." and "/tmp".
    if (entry.empty() || entry.size() > kLongestEntry || !IsLetter(entry[0])) return false;
    const auto at = entry.find('@');
    modifier = at == std::string_view::npos ? std::string_view() : entry.substr(at + 1);
    // The modifier is cut off first, so a dot inside it is not taken for the start of a codeset;
    // AllNameParts then rejects it.
    std::string_view rest = entry.substr(0, at);
    const auto dot = rest.find('.');
    const std::string_view codeset = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    name = rest.substr(0, dot);
    if (at != std::string_view::npos && modifier.empty()) return false;
    if (dot != std::string_view::npos && codeset.empty()) return false;
    return !name.empty() && AllNameParts(name) && AllNameParts(codeset) && AllNameParts(modifier);
}

void AddOnce(std::vector<std::string>& list, std::string candidate) {
    if (std::find(list.begin(), list.end(), candidate) == list.end()) list.push_back(std::move(candidate));
}

}  // namespace

std::string EnvironmentLanguages() {
    const std::string_view language = Variable("LANGUAGE");
    if (!language.empty()) return std::string(language);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = Variable(name);
        if (!value.empty()) return std::string(value);
    }
    return "";
}

std::vector<std::string> CatalogCandidates(std::string_view languages) {
    std::vector<std::string> candidates;
    std::size_t start = 0;
    // The <= lets an empty list or a trailing colon yield one last empty entry, which SplitEntry
    // rejects; start then passes the size and the loop ends.
    while (start <= languages.size()) {
        const auto colon = std::min(languages.find(':', start), languages.size());
        const std::string_view entry = languages.substr(start, colon - start);
        start = colon + 1;
        std::string_view name;
        std::string_view modifier;
        if (!SplitEntry(entry, name, modifier)) continue;
        // The codeset is already gone, so "C.UTF-8" stops here too, keeping the candidates found
        // before it.
        if (name == "C" || name == "POSIX") break;
        const std::string_view language = name.substr(0, name.find('_'));
        const std::string suffix = modifier.empty() ? "" : "@" + std::string(modifier);
        // "ca_ES.UTF-8@valencia" adds ca_ES@valencia, ca_ES, ca@valencia and ca; for plain "de"
        // name and language are equal, and AddOnce keeps one.
        if (!suffix.empty()) AddOnce(candidates, std::string(name) + suffix);
        AddOnce(candidates, std::string(name));
        if (!suffix.empty()) AddOnce(candidates, std::string(language) + suffix);
        AddOnce(candidates, std::string(language));
    }
    return candidates;
}

}  // namespace GUI
