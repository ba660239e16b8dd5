#pragma once
// The login screen's own numbers and names: its background's file, its buttons' click ids, the
// wait's timer, and the keys the screen reacts to (CEGUI scan codes, numerically DirectInput's).
// Click kinds and key states are the toolkit's (QmrGui/GuiEvents.h).

// The screen's background picture, in the game's folder.
constexpr const char16_t* kBackgroundPicture = u".\\Background\\login.jpg";

// The ids given to the buttons.
constexpr int EVENT_ENTER = 20000;
constexpr int EVENT_LOGIN = 20001;
constexpr int EVENT_EXIT = 20002;

// The wait for the client's login: its window timer and how long it may run.
constexpr int TIMER_CONNECT = 100000;
constexpr int CONNECT_TIMEOUT_MS = 10000;

// Key scan codes.
constexpr int KEY_TAB = 15;
constexpr int KEY_RETURN = 28;
constexpr int KEY_NUMPAD_ENTER = 156;
constexpr int KEY_NUMPAD_DECIMAL = 83;
// The character the keypad's decimal key types.
constexpr unsigned int CHAR_FULL_STOP = 46;
