#pragma once
// GuiDisplayBox: a text display box: its frame, scrolling, colours and texts.
// A plain description record: data only, copied and assigned field by field in declaration
// order (the compiler-generated operations do exactly that). Strings are owned and copied by
// value. Plain fields start at zero.
#include <platform/CString.h>
#include <platform/Export.h>

#include <cstdint>

struct TEVRANO_API GuiDisplayBox {
    std::int32_t m_iId = 0;
    std::int32_t m_iParentId = 0;
    std::int32_t m_iX = 0;
    std::int32_t m_iY = 0;
    std::int32_t m_iWidth = 0;
    std::uint8_t m_byWordWrap = 0;
    std::uint8_t m_byAutoScroll = 0;
    std::int32_t m_iHeight = 0;
    std::int32_t m_iFontId = 0;
    std::int32_t m_iLineSpacing = 0;
    std::int32_t m_iMaxLines = 0;
    std::int32_t m_iScrollPos = 0;
    std::uint32_t m_uTextColour = 0;
    std::uint32_t m_uBackColour = 0;
    std::int32_t m_iHorzAlign = 0;
    std::int32_t m_iVertAlign = 0;
    std::uint32_t m_uFlags = 0;
    CString m_csText;
    CString m_csFont;
};
