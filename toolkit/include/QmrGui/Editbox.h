#pragma once
#include <QmrGui/WindowCommon.h>

namespace GUI {

class Editbox : public WindowCommon {
public:
    using WindowCommon::WindowCommon;
    // The CEGUI window that holds the text.
    CEGUI::Window* GetWindow() const { return GetCeguiWindow(); }
    void setTextMasked(bool masked);

    // A notice label beside the box, a control of its screen of its own (never the message box):
    // shown while the box has the keyboard and a warning holds, one line each, `inputMethod`
    // from the moment an input method starts to compose into the (masked) box until the focus
    // leaves it, `capsLock` while Caps Lock is on. Placed by the entry (section, key, file) when
    // it is there, "x,y,width,height" or "x,y,width,height,points" in design pixels of the box's
    // parent (points: the font's size in the 800 x 600 design, else the box's font), otherwise
    // at `x, y, width, height`; taller, from the same top, while its warnings wrap into more
    // lines than that height holds. -1 (nothing made) when the box has no window or the label
    // cannot be made; a second call changes the texts only.
    int SetNotices(CString capsLock, CString inputMethod, CString section, CString key, CString file, float x, float y,
                   float width, float height);
    // The label (null before SetNotices) and its two texts.
    WindowCommon* GetNotice() const { return m_pNotice; }
    const CString& CapsLockNotice() const { return m_csCapsLock; }
    const CString& InputMethodNotice() const { return m_csInputMethod; }

private:
    WindowCommon* m_pNotice = nullptr;  // a control of the box's owner, released with it
    CString m_csCapsLock;
    CString m_csInputMethod;
};

}  // namespace GUI
