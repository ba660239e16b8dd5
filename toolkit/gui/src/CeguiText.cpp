#include "CeguiText.h"

namespace GUI {

CEGUI::String ToCeguiString(const CString& text) {
    CEGUI::String out;
    for (char32_t codePoint : text.ToCodePoints()) out += static_cast<CEGUI::utf32>(codePoint);
    return out;
}

CString FromCeguiString(const CEGUI::String& text) {
    std::u32string codePoints;
    codePoints.reserve(text.length());
    for (CEGUI::String::size_type i = 0; i < text.length(); ++i) codePoints += static_cast<char32_t>(text[i]);
    return CString::FromCodePoints(codePoints);
}

CEGUI::String Utf8ToCegui(const std::string& utf8) { return ToCeguiString(CString::FromUtf8(utf8)); }

std::string CeguiToUtf8(const CEGUI::String& text) { return FromCeguiString(text).ToUtf8(); }

}  // namespace GUI
