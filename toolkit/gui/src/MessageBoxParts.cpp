/*
 * Fills a message box window with its text and OK button, and finds the text again by its child
 * name. A click on OK goes to QueueMessageBoxOk, and the button is also handed to
 * WatchDestruction.
 */
#include "MessageBoxParts.h"

#include "CeguiText.h"
#include "ControlWindows.h"
#include "EventDispatch.h"

#include <QmrGuiText/ScreenText.h>

#include <CEGUI/Window.h>
#include <CEGUI/widgets/PushButton.h>

namespace GUI {

namespace {

const CEGUI::String kTextPart("Text");
const CEGUI::String kOkPart("OK");

// Edges, not sizes, as fractions of the parent; with zero pixel offsets the parts scale with the
// box.
CEGUI::URect Relative(float left, float top, float right, float bottom) {
    return CEGUI::URect(CEGUI::UDim(left, 0), CEGUI::UDim(top, 0), CEGUI::UDim(right, 0), CEGUI::UDim(bottom, 0));
}

}  // namespace

CEGUI::Window* CreateMessageBoxParts(CEGUI::Window* box) {
    // The panel drawn by the box's look spans 0.25..0.75 x 0.36..0.64 of the box.
    CEGUI::Window* text = CreatePartWindow(box, "QmrGui/MessageText", kTextPart, Relative(0.27f, 0.37f, 0.73f, 0.54f));
    text->setMousePassThroughEnabled(true);
    CEGUI::Window* ok = CreatePartWindow(box, kOkButtonWindowType, kOkPart, Relative(0.44f, 0.555f, 0.56f, 0.615f));
    ok->setText(Utf8ToCegui(Tr("确定")));
    ok->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&QueueMessageBoxOk));
    WatchDestruction(ok);
    return ok;
}

// Null for a null box or one without the text part; isChild comes first because getChild throws on
// an unknown name.
CEGUI::Window* MessageTextOf(CEGUI::Window* box) {
    return box && box->isChild(kTextPart) ? box->getChild(kTextPart) : nullptr;
}

}  // namespace GUI
