#pragma once
// GuiEditBox: an edit box: its limits, masking and initial text.
// A plain description record: data only, copied and assigned field by field in declaration
// order (the compiler-generated operations do exactly that). Strings are owned and copied by
// value. Plain fields start at zero.
#include <platform/CString.h>
#include <platform/Export.h>

#include <cstdint>

struct TEVRANO_API GuiEditBox {
    std::int32_t m_iId = 0;
    std::int32_t m_iParentId = 0;
    std::uint8_t m_byMaskChar = 0;  // the character shown for each typed one; 0: unmasked
    std::int32_t m_iMaxLength = 0;
    std::int32_t m_iFontId = 0;
    std::uint32_t m_uTextColour = 0;
    CString m_csText;
    std::int32_t m_iX = 0;
    std::int32_t m_iY = 0;
    std::uint32_t m_uFlags = 0;
};
