#pragma once
// One language's translations of the toolkit's and the login screen's texts, read from a GNU
// gettext catalog (.mo, as msgfmt writes it) by the toolkit itself. The message ids are the
// Chinese texts (UTF-8); a text the catalog does not translate keeps its id.
#include <string>
#include <string_view>
#include <unordered_map>

namespace GUI {

class MessageCatalog {
public:
    // Reads `bytes`, a whole .mo file, either byte order. False, with a short English reason in
    // `why` and `catalog` left empty, when it is not one, one of its tables or strings lies
    // outside the file, or its header names a character set other than UTF-8. Translations that
    // are empty or not valid UTF-8, plural and context entries are skipped.
    static bool Parse(std::string_view bytes, MessageCatalog& catalog, std::string& why);

    // The translation of `id`, or null when the catalog has none.
    const std::string* Find(std::string_view id) const;
    std::size_t Size() const { return m_translations.size(); }

private:
    std::unordered_map<std::string, std::string> m_translations;
};

}  // namespace GUI
