#pragma once
// Case-insensitive comparison of section and key names: ASCII, Latin-1, Latin Extended-A,
// Greek, Cyrillic and the full-width Latin letters fold to lower case one code unit at a time.
// Other characters (Chinese among them) compare as they are.
#include <string_view>

namespace IniProc {

char16_t FoldCase(char16_t ch);
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

}  // namespace IniProc
