#pragma once
// What a write accepts, so that no section name, key or value can add a line, a key or a
// section of its own. Names are compared after their blanks are trimmed.
#include <string_view>

namespace IniProc {

// Not empty, no CR or LF, no ']', well-formed UTF-16.
bool IsWritableSectionName(std::u16string_view trimmedName);
// Not empty, no CR, LF or '=', not starting with '[', ';' or '#', well-formed UTF-16.
bool IsWritableKey(std::u16string_view trimmedKey);
// No CR or LF, well-formed UTF-16. Any other text (quotes, blanks, ';', '=') is stored.
bool IsWritableValue(std::u16string_view value);

}  // namespace IniProc
