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

    // What the last SetText asked the answer to carry, and how many texts the box has had
    // (so a dispatch can tell whether the text changed under it).
    int GetAnswerId() const { return m_nAnswerId; }
    int GetAnswerValue() const { return m_nAnswerValue; }
    unsigned int GetTextSerial() const { return m_uTextSerial; }

    // The OK button. Hiding it hides only the button, until the next SetText.
    WindowCommon m_OkButton;

private:
    int m_nAnswerId = 0;
    int m_nAnswerValue = 0;
    unsigned int m_uTextSerial = 0;
};

}  // namespace GUI
