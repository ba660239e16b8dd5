#pragma once
// GuiSoundControl: how a screen plays a sound: which sound, on which channel, how loud, how often.
// Four 32-bit fields, copied and assigned bit for bit (the compiler-generated operations of a
// trivially copyable record of integer words do exactly that).
#include <platform/Export.h>

#include <cstdint>
#include <type_traits>

struct TEVRANO_API GuiSoundControl {
    std::int32_t m_iSoundId = 0;
    std::int32_t m_iChannel = 0;
    std::int32_t m_iVolume = 0;      // 0 to 100
    std::uint32_t m_uLoopCount = 0;  // 0: once
};

static_assert(sizeof(GuiSoundControl) == 16, "GuiSoundControl is four 32-bit fields");
static_assert(std::is_trivially_copyable<GuiSoundControl>::value, "GuiSoundControl copies bit for bit");
