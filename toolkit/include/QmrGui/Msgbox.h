#pragma once
#include <QmrGui/WindowCommon.h>

namespace GUI {

// The screen's modal message box: a text and an OK button.
class Msgbox : public WindowCommon {
public:
    using WindowCommon::WindowCommon;

    // Shows the box with `text` and its OK button. OK hides the box and answers the listener
    // with OnSystemClickEvent(name, id, 100, value as decimal text).
    // A box that was closed notes which edit box of its screen had the focus.
    void SetText(CString text, int id, int value);
    // Hides the box and gives the focus back to the edit box that had it when the box came up
    // (the screen's first edit box when none had), so typing goes on where it was.
    void Close();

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
    const WindowCommon* m_pFocusBefore = nullptr;  // compared only, never followed
};

}  // namespace GUI
