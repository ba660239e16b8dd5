#pragma once
#include <QmrGui/WindowCommon.h>

namespace GUI {

// The screen's modal message box: a text and an OK button.
class Msgbox : public WindowCommon {
public:
    using WindowCommon::WindowCommon;

    // Shows the box with `text` and its OK button. OK hides the box and answers the listener
    // with OnSystemClickEvent(name, id, 100, value as decimal text).
    void SetText(CString text, int id, int value);

    // The OK button. Hiding it hides only the button, until the next SetText.
    WindowCommon m_OkButton;
};

}  // namespace GUI
