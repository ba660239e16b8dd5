#include <QmrGui/GuiScrollBox.h>

// The leading plain fields are deliberately left unset; only the line array is built.
GuiScrollBox::GuiScrollBox() {}

GuiScrollBox::~GuiScrollBox() = default;
