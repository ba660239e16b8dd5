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
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Wrapping in double quotes always reads back exactly: the quotes shield the blanks inside
// from trimming, and the reader removes exactly that one pair.
std::u16string FileTextForValue(std::u16string_view value) {
    if (ValueFromFileText(value) == value) return std::u16string(value);
    std::u16string quoted;
    quoted.reserve(value.size() + 2);
    quoted += u'"';
    quoted += value;
    quoted += u'"';
    return quoted;
}

}  // namespace IniProc
