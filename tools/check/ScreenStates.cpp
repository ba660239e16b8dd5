#include "ScreenStates.h"

#include <QmrGui/ClientInput.h>
#include <TevranoLogin/GuiLogin.h>

#include <CEGUI/GUIContext.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>

namespace screen_check {

namespace {

// The wait's time-out on the screen, and a little more.
constexpr double kPastTimeoutSeconds = 10.5;
constexpr const char* kDemoAccount = "demo";
// Only its length shows: the box is masked.
constexpr const char* kSamplePassword = "sample-pass1";

CEGUI::Window* Control(const char* name) {
    CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    return root ? root->getChildRecursive(name) : nullptr;
}

void Click(const char* controlName) {
    CEGUI::Window* control = Control(controlName);
    if (!control) return;
    const CEGUI::Rectf area = control->getUnclippedOuterRect().get();
    GUI::ClientMouseMove(area.left() + area.getWidth() / 2.0f, area.top() + area.getHeight() / 2.0f);
    GUI::ClientMouseButtonDown(0);
    GUI::ClientMouseButtonUp(0);
}

void Type(const char* text) {
    for (const char* c = text; *c; ++c) GUI::ClientChar(static_cast<unsigned char>(*c));
}

// The screen as the sample client's run has it before it submits: remember-name ticked, the
// account and a password typed.
void TypeLogin(CGuiLogin& screen) {
    screen.SetDefaultUserName(u"");
    // A game folder that remembers a name has the box ticked already.
    CEGUI::Window* check = Control("background.pSaveName");
    const bool ticked = check && check->isChild("Item0") && check->getChild("Item0")->getProperty("Selected") == "true";
    if (!ticked) Click("background.pSaveName");
    Click("background.pName");
    Type(kDemoAccount);
    Click("background.pPasd");
    Type(kSamplePassword);
}

}  // namespace

void ParkMouse(int width, int height) {
    GUI::ClientMouseMove(static_cast<float>(width - 10), static_cast<float>(height - 10));
}

void EnterState(CGuiLogin& screen, ScreenState state, int width, int height) {
    switch (state) {
        case ScreenState::Start: break;
        case ScreenState::Typed: TypeLogin(screen); break;
        case ScreenState::Prompt:
            // With both boxes empty, submitting asks for the account (a remembered name: the password).
            screen.SetDefaultPassword(u"");
            screen.AutoLogin();
            break;
        case ScreenState::Wait:
            TypeLogin(screen);
            screen.SetWaitCursor(false);  // what a submit does, without writing the remembered name
            break;
        case ScreenState::Timeout:
            TypeLogin(screen);
            screen.SetWaitCursor(false);
            GUI::ClientFramePump(kPastTimeoutSeconds);
            break;
    }
    ParkMouse(width, height);
    GUI::ClientFramePump(0.0);
}

}  // namespace screen_check
