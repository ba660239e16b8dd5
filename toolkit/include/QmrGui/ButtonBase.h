#pragma once
#include <QmrGui/WindowCommon.h>

namespace GUI {

// A clickable control: a click reaches the screen's listener as
// OnSystemClickEvent(name, id, 0, "") with the id given here.
class ButtonBase : public WindowCommon {
public:
    using WindowCommon::WindowCommon;
    void SetEventClick(unsigned int id) { m_uEventId = id; }
    unsigned int GetEventClick() const { return m_uEventId; }

private:
    unsigned int m_uEventId = 0;
};

}  // namespace GUI
