/*
 * Decides whether a number a client hands over is one of CEGUI's named scan codes. The list of
 * names is turned into a 256-entry lookup table while compiling, so a query costs one bounds check
 * and one array read, with no search and no set-up at run time. Nothing here changes after
 * compilation, so queries need no order of calls.
 */
#include "ScanCodes.h"

#include <CEGUI/InputEvent.h>

#include <array>
#include <cstdint>

namespace GUI {

namespace {

using Key = CEGUI::Key;

// Every value of CEGUI::Key::Scan but Unknown. The enumeration leaves gaps (0x54, 0x59, ...):
// those numbers are no keys either.
constexpr Key::Scan kNamedKeys[] = {
    Key::Escape,     Key::One,          Key::Two,          Key::Three,       Key::Four,         Key::Five,
    Key::Six,        Key::Seven,        Key::Eight,        Key::Nine,        Key::Zero,         Key::Minus,
    Key::Equals,     Key::Backspace,    Key::Tab,          Key::Q,           Key::W,            Key::E,
    Key::R,          Key::T,            Key::Y,            Key::U,           Key::I,            Key::O,
    Key::P,          Key::LeftBracket,  Key::RightBracket, Key::Return,      Key::LeftControl,  Key::A,
    Key::S,          Key::D,            Key::F,            Key::G,           Key::H,            Key::J,
    Key::K,          Key::L,            Key::Semicolon,    Key::Apostrophe,  Key::Grave,        Key::LeftShift,
    Key::Backslash,  Key::Z,            Key::X,            Key::C,           Key::V,            Key::B,
    Key::N,          Key::M,            Key::Comma,        Key::Period,      Key::Slash,        Key::RightShift,
    Key::Multiply,   Key::LeftAlt,      Key::Space,        Key::Capital,     Key::F1,           Key::F2,
    Key::F3,         Key::F4,           Key::F5,           Key::F6,          Key::F7,           Key::F8,
    Key::F9,         Key::F10,          Key::NumLock,      Key::ScrollLock,  Key::Numpad7,      Key::Numpad8,
    Key::Numpad9,    Key::Subtract,     Key::Numpad4,      Key::Numpad5,     Key::Numpad6,      Key::Add,
    Key::Numpad1,    Key::Numpad2,      Key::Numpad3,      Key::Numpad0,     Key::Decimal,      Key::OEM_102,
    Key::F11,        Key::F12,          Key::F13,          Key::F14,         Key::F15,          Key::Kana,
    Key::ABNT_C1,    Key::Convert,      Key::NoConvert,    Key::Yen,         Key::ABNT_C2,      Key::NumpadEquals,
    Key::PrevTrack,  Key::At,           Key::Colon,        Key::Underline,   Key::Kanji,        Key::Stop,
    Key::AX,         Key::Unlabeled,    Key::NextTrack,    Key::NumpadEnter, Key::RightControl, Key::Mute,
    Key::Calculator, Key::PlayPause,    Key::MediaStop,    Key::VolumeDown,  Key::VolumeUp,     Key::WebHome,
    Key::NumpadComma, Key::Divide,      Key::SysRq,        Key::RightAlt,    Key::Pause,        Key::Home,
    Key::ArrowUp,    Key::PageUp,       Key::ArrowLeft,    Key::ArrowRight,  Key::End,          Key::ArrowDown,
    Key::PageDown,   Key::Insert,       Key::Delete,       Key::LeftWindows, Key::RightWindows, Key::AppMenu,
    Key::Power,      Key::Sleep,        Key::Wake,         Key::WebSearch,   Key::WebFavorites, Key::WebRefresh,
    Key::WebStop,    Key::WebForward,   Key::WebBack,      Key::MyComputer,  Key::Mail,         Key::MediaSelect,
};

// Marks the slot of each listed key and leaves the rest false, so a key missing from the list is
// refused like a gap in the enumeration. The order of the list does not matter, and a key listed
// twice just sets the same slot again.
constexpr std::array<bool, 256> NamedKeyTable() {
    // The empty braces set all 256 slots to false; without them the unlisted slots would have no
    // defined value.
    std::array<bool, 256> table{};
    // The index is not checked here, but the table is built as a constant: a key with a value of
    // 256 or more would stop the compilation instead of writing past the end.
    for (const Key::Scan key : kNamedKeys) table[static_cast<std::size_t>(key)] = true;
    return table;
}

constexpr std::array<bool, 256> kIsNamedKey = NamedKeyTable();

}  // namespace

// The size test has to come first, as it keeps the array read within bounds. 300 fails it and
// gives false at once; 0x54 (84) passes it, but its slot was never set, so the answer is false as
// well. A negative int passed in turns into a huge unsigned number and is refused by the same
// test.
bool IsCeguiScanCode(unsigned int code) { return code < kIsNamedKey.size() && kIsNamedKey[code]; }

}  // namespace GUI
