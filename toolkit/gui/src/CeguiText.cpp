#include "CeguiText.h"

namespace GUI {

namespace {

// CEGUI's String grows to exactly the size asked for each time, and each append asks: sizing it
// once and writing the code points into its buffer keeps a conversion linear and quick.
template <typename Text>
CEGUI::String CodePointsToCegui(const Text& text) {
    CEGUI::String::size_type count = 0;
    platform_detail::ForEachCodePoint(text, [&count](char32_t) { ++count; });
    CEGUI::String out;
    if (count == 0) return out;
    out.resize(count);
    CEGUI::utf32* next = out.ptr();
    platform_detail::ForEachCodePoint(text, [&next](char32_t cp) { *next++ = static_cast<CEGUI::utf32>(cp); });
    return out;
}

}  // namespace

CEGUI::String ToCeguiString(const CString& text) { return CodePointsToCegui(std::u16string_view(text.Str())); }

CString FromCeguiString(const CEGUI::String& text) {
    using namespace platform_detail;
    const CEGUI::utf32* codePoints = text.ptr();
    const CEGUI::String::size_type length = text.length();
    std::size_t units = 0;
    for (CEGUI::String::size_type i = 0; i < length; ++i) units += Utf16Units(ScalarOrReplacement(codePoints[i]));
    std::u16string out;
    out.reserve(units);
    for (CEGUI::String::size_type i = 0; i < length; ++i) AppendUtf16(out, codePoints[i]);
    return CString(std::move(out));
}

CEGUI::String Utf8ToCegui(const std::string& utf8) { return CodePointsToCegui(std::string_view(utf8)); }

std::string CeguiToUtf8(const CEGUI::String& text) {
    using namespace platform_detail;
    const CEGUI::utf32* codePoints = text.ptr();
    const CEGUI::String::size_type length = text.length();
    std::size_t bytes = 0;
    for (CEGUI::String::size_type i = 0; i < length; ++i) bytes += Utf8Bytes(ScalarOrReplacement(codePoints[i]));
    std::string out;
    out.reserve(bytes);
    for (CEGUI::String::size_type i = 0; i < length; ++i) AppendUtf8(out, ScalarOrReplacement(codePoints[i]));
    return out;
}

}  // namespace GUI
