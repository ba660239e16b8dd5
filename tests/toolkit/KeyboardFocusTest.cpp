// The box the toolkit says has the keyboard (the client's text input state) is the window CEGUI
// sends keys to, however the focus moved: through CEGUI directly, to a game's own window, with
// the screen taken out of the tree and put back, under another root, or with the box destroyed
// (also while it is the context's root).
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/ClientTextInput.h>

#include <CEGUI/CEGUI.h>

#include <functional>

namespace {

constexpr unsigned int kTab = 15;

}  // namespace

TEST_F(ToolkitTest, TheBoxWithTheKeyboardIsTheWindowCeguiSendsKeysTo) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    CEGUI::Window* name = built.name->GetCeguiWindow();
    CEGUI::Window* password = built.password->GetCeguiWindow();
    CEGUI::Window* top = built.realBack->GetCeguiWindow();
    CEGUI::Window* topParent = top->getParent();
    CEGUI::GUIContext& context = m_cegui.Context();
    CEGUI::Window* root = context.getRootWindow();
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* own = windows.createWindow("DefaultWindow", "ClientPanel");
    root->addChild(own);
    CEGUI::Window* otherRoot = windows.createWindow("DefaultWindow", "ClientRoot");

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"the account box activated in CEGUI", [&] { name->activate(); }},
        {"the password box activated in CEGUI", [&] { password->activate(); }},
        {"a Tab", [&] { GUI::ClientKeyDown(kTab); }},
        {"the game's own window activated", [&] { own->activate(); }},
        {"the account box again", [&] { name->activate(); }},
        {"the screen taken out of the tree", [&] { topParent->removeChild(top); }},
        {"the screen put back", [&] { topParent->addChild(top); }},
        {"the account box once more", [&] { name->activate(); }},
        {"the account box deactivated", [&] { name->deactivate(); }},
        {"the password box activated", [&] { password->activate(); }},
        {"another root", [&] { context.setRootWindow(otherRoot); }},
        {"the root back", [&] { context.setRootWindow(root); }},
        {"the password box's screen hidden", [&] { top->hide(); }},
        {"and shown", [&] { top->show(); }},
        {"the password box destroyed",
         [&] {
             windows.destroyWindow(password);
             windows.cleanDeadPool();
         }},
        {"the account box activated last", [&] { name->activate(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        CEGUI::Window* keys = context.getRootWindow()->getActiveChild();
        const bool toBox = (keys == name || keys == password) && keys->isEffectiveVisible();
        const GUI::TextInputState state = GUI::ClientTextInputState();
        EXPECT_EQ(toBox, state.active);
        if (toBox) {
            EXPECT_EQ(keys == password, state.masked);
            EXPECT_FLOAT_EQ(keys->getUnclippedOuterRect().get().left(), state.x);
            EXPECT_FLOAT_EQ(keys->getUnclippedOuterRect().get().top(), state.y);
        }
    }
    windows.destroyWindow(otherRoot);
    windows.destroyWindow(own);
}

// A box that is the context's root is never detached, so nothing deactivates it: destroyed
// with the keyboard, it must not stay the window the toolkit says has it.
TEST_F(ToolkitTest, ABoxDestroyedAsTheContextsRootLeavesNoKeyboardBehind) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    CEGUI::GUIContext& context = m_cegui.Context();
    CEGUI::Window* root = context.getRootWindow();
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* box = built.name->GetCeguiWindow();
    box->getParent()->removeChild(box);
    context.setRootWindow(box);
    box->activate();
    ASSERT_TRUE(GUI::ClientTextInputState().active);
    windows.destroyWindow(box);
    context.setRootWindow(root);
    windows.cleanDeadPool();  // the box is freed here
    EXPECT_FALSE(GUI::ClientTextInputState().active);
    built.password->GetCeguiWindow()->activate();
    EXPECT_TRUE(GUI::ClientTextInputState().active);
    EXPECT_TRUE(GUI::ClientTextInputState().masked);
}
