#pragma once
// GUI::GuiParticleSystem: a particle effect shown on a screen.
// A plain description record: data only, copied and assigned field by field in declaration
// order (the compiler-generated operations do exactly that). Strings are owned and copied by
// value. Plain fields start at zero.
#include <platform/CString.h>
#include <platform/Export.h>

#include <cstdint>

namespace GUI {

struct TEVRANO_API GuiParticleSystem {
    std::int32_t m_iId = 0;
    std::int32_t m_iOwnerId = 0;
    CString m_csTemplate;
    std::int32_t m_iX = 0;
    std::int32_t m_iY = 0;
    std::int32_t m_iDurationMs = 0;
    std::int32_t m_iLoopCount = 0;
    std::uint32_t m_uFlags = 0;
};

}  // namespace GUI
