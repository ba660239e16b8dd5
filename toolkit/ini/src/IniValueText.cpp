/*
 * Trims blanks and strips quotes from the text after '='. The results are views into the caller's
 * text, which must outlive them.
 */
#include <QmrIniProcDetail/IniValueText.h>

namespace IniProc {

namespace {
bool IsQuote(char16_t ch) { return ch == u'"' || ch == u'\''; }
}  // namespace

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }

std::u16string_view TrimBlanks(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::u16string_view ValueFromFileText(std::u16string_view textAfterEquals) {
    std::u16string_view value = TrimBlanks(textAfterEquals);
    // The size check keeps a lone quote as it is. One matching pair goes, and blanks inside it
    // stay: "' a '" gives " a ".
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace IniProc
