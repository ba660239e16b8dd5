#pragma once
// How a value's text in the file relates to the value itself.
// Reading: blanks (space, tab) around it are dropped, then one pair of matching surrounding
// quotes (" or ') is removed. Writing: a value that would not read back as itself is wrapped
// in double quotes, which the reader removes again (IniDocument::SetValue).
#include <string>
#include <string_view>

namespace IniProc {

bool IsBlank(char16_t ch);
std::u16string_view TrimBlanks(std::u16string_view text);

// The value that the text after '=' stands for.
std::u16string_view ValueFromFileText(std::u16string_view textAfterEquals);

}  // namespace IniProc
