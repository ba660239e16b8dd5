#pragma once
// The numbers the toolkit's callbacks carry: what kind of click OnSystemClickEvent reports, and
// the key state OnGuiListenKey reports. Screens compare against these, never against literals.

namespace GUI {

// OnSystemClickEvent's `kind`: a toolkit button (`id` is its SetEventClick id, value "") or a
// message box's OK (`id` and `value` are the ones given to Msgbox::SetText).
constexpr int kClickKindButton = 0;
constexpr int kClickKindMessageBox = 100;

// OnGuiListenKey's `state`.
constexpr int kKeyStateReleased = 0;
constexpr int kKeyStatePressed = 1;

}  // namespace GUI
