/*
 * Compares names without regard to case by folding one UTF-16 unit at a time to lower case, using
 * fixed ranges and no locale. Units outside those ranges, surrogates included, stay as they are.
 * One unit folds to exactly one unit, so texts of different length are unequal.
 */
#include <QmrIniProcDetail/IniCaseFold.h>

namespace IniProc {

namespace {

bool InRange(char16_t ch, char16_t first, char16_t last) { return ch >= first && ch <= last; }

// Latin Extended-A pairs upper/lower case as even/odd code points, except in
// U+0139..U+0148 and U+0179..U+017E where the upper case letter is the odd one.
char16_t FoldLatinExtendedA(char16_t ch) {
    const bool oddUpper = InRange(ch, 0x0139, 0x0148) || InRange(ch, 0x0179, 0x017E);
    if (oddUpper) return (ch & 1) ? static_cast<char16_t>(ch + 1) : ch;
    // Without this line the even/odd rule would fold U+0130 onto U+0131 and U+0138 onto U+0139,
    // which are different letters.
    if (ch == 0x0130 || ch == 0x0131 || ch == 0x0138 || ch == 0x0149 || ch == 0x017F) return ch;
    if (ch == 0x0178) return 0x00FF;
    return (ch & 1) ? ch : static_cast<char16_t>(ch + 1);
}

}  // namespace

char16_t FoldCase(char16_t ch) {
    if (ch < 0x80) return InRange(ch, u'A', u'Z') ? static_cast<char16_t>(ch + 0x20) : ch;
    // U+00D7 is the multiplication sign; adding 0x20 would turn it into the division sign.
    if (InRange(ch, 0x00C0, 0x00DE) && ch != 0x00D7) return static_cast<char16_t>(ch + 0x20);
    if (InRange(ch, 0x0100, 0x017F)) return FoldLatinExtendedA(ch);
    if (InRange(ch, 0x0391, 0x03AB) && ch != 0x03A2) return static_cast<char16_t>(ch + 0x20);
    if (InRange(ch, 0x0400, 0x040F)) return static_cast<char16_t>(ch + 0x50);
    if (InRange(ch, 0x0410, 0x042F)) return static_cast<char16_t>(ch + 0x20);
    if (InRange(ch, 0xFF21, 0xFF3A)) return static_cast<char16_t>(ch + 0x20);
    return ch;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

}  // namespace IniProc
