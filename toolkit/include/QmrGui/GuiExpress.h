#pragma once
// GuiExpress: an emote shown over a character: who shows it, which animation, for how long.
// One plain block of 112 bytes (28 words), copied and assigned bit for bit: the
// compiler-generated operations of a trivially copyable record of integer words do exactly that.
#include <platform/Export.h>

#include <cstdint>
#include <type_traits>

struct TEVRANO_API GuiExpress {
    std::int32_t m_iActorId = 0;
    std::int32_t m_iExpressionId = 0;
    std::int32_t m_iX = 0;
    std::int32_t m_iY = 0;
    std::int32_t m_iDurationMs = 0;
    std::uint32_t m_uColour = 0;
    std::uint32_t m_uFlags = 0;
    std::uint32_t m_uReserved[21] = {};  // the rest of the block, carried unread
};

static_assert(sizeof(GuiExpress) == 112, "GuiExpress is one 112-byte block");
static_assert(std::is_trivially_copyable<GuiExpress>::value, "GuiExpress copies bit for bit");
