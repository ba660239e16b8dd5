#pragma once
// GuiScrollBox: a scrolling list box: its place, its scroll state and its lines.
// Data only, and not copyable. Its constructor and destructor are out of line (QmrGuiRecords).
#include <platform/Collections.h>
#include <platform/Export.h>

#include <cstdint>

struct TEVRANO_API GuiScrollBox {
    // The line array starts empty; the leading plain fields are left unset.
    GuiScrollBox();
    // Destroys the array and the strings in it.
    ~GuiScrollBox();
    GuiScrollBox(const GuiScrollBox&) = delete;
    GuiScrollBox& operator=(const GuiScrollBox&) = delete;

    std::int32_t m_iId;
    std::int32_t m_iParentId;
    std::int32_t m_iVisibleLines;
    std::int32_t m_iScrollPos;
    std::uint32_t m_uFlags;
    CStringArray m_csaLines;
};
