#pragma once
// GUI::GuiNode: a scene node a screen element hangs from.
// A plain description record: data only, copied and assigned field by field in declaration
// order (the compiler-generated operations do exactly that). Strings are owned and copied by
// value. Plain fields start at zero.
#include <platform/CString.h>
#include <platform/Export.h>

#include <cstdint>

namespace GUI {

struct TEVRANO_API GuiNode {
    std::int32_t m_iId = 0;
    CString m_csName;
    std::int32_t m_iParentId = 0;
    std::int32_t m_iX = 0;
    std::int32_t m_iY = 0;
    std::int32_t m_iZ = 0;
    std::uint32_t m_uFlags = 0;
};

}  // namespace GUI
