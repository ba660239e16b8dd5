#pragma once
// GuiSpeak: a line of speech shown over a character: who says it, which text, for how long.
// One plain block of 112 bytes (28 words), copied and assigned bit for bit: the
// compiler-generated operations of a trivially copyable record of integer words do exactly that.
#include <platform/Export.h>

#include <cstdint>
#include <type_traits>

struct TEVRANO_API GuiSpeak {
    std::int32_t m_iSpeakerId = 0;
    std::int32_t m_iTextId = 0;
    std::int32_t m_iX = 0;
    std::int32_t m_iY = 0;
    std::int32_t m_iDurationMs = 0;
    std::uint32_t m_uColour = 0;
    std::uint32_t m_uFlags = 0;
    std::uint32_t m_uReserved[21] = {};  // the rest of the block, carried unread
};

static_assert(sizeof(GuiSpeak) == 112, "GuiSpeak is one 112-byte block");
static_assert(std::is_trivially_copyable<GuiSpeak>::value, "GuiSpeak copies bit for bit");
