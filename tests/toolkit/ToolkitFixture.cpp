/*
 * Writes the files of a small login-like screen, builds that screen through the toolkit, and keeps
 * what its callbacks report for the tests to compare. The fixture's constructor puts the INI files
 * and the picture into the temporary directory, so they are there when a test calls Build, which
 * names them by relative path. BuildShown is Build followed by registering the listener. A
 * callback stores its record before it runs the test's action, so a test sees the call even when
 * the action tears the screen down.
 */
#include "ToolkitFixture.h"

#include "ImagesetFiles.h"

#include <CEGUI/Logger.h>

void RecordingScreen::OnSystemClickEvent(CString& name, int id, int kind, CString value) {
    clicks.push_back(ClickSeen{name.ToUtf8(), id, kind, value.ToUtf8()});
    // The action comes last because it may delete the screen; no statement after it touches a
    // member.
    if (onClick) onClick(*this);
}

void RecordingScreen::OnGuiListenKey(int state, int scanCode) {
    keys.emplace_back(state, scanCode);
    if (onKey) onKey(*this);
}

void RecordingScreen::OnWindowTimer(int id) {
    timers.push_back(id);
    if (onTimer) onTimer(*this);
}

void RecordingScreen::OnGuiListenMouse(int button, float x, float y, int state) {
    mice.push_back(MouseSeen{button, x, y, state});
}

// Moves go into the same list as button events, which keeps their order relative to each other;
// button -1 marks them.
void RecordingScreen::OnGuiMousePosition(float x, float y) { mice.push_back(MouseSeen{-1, x, y, 0}); }

ToolkitTest::ToolkitTest() { WriteScreenFiles(); }

// A void method and not the constructor's own body, since ASSERT_TRUE returns from the function it
// fails in and a constructor cannot hold it.
void ToolkitTest::WriteScreenFiles() {
    m_dir.WriteFile("CLogin.ini",
                    "[Logon]\n"
                    "Enter=300,400,80,30\n"
                    "Exit=700,10,40,40\n"
                    "Name=300,300,200,24\n"
                    "Password=300,340,200,24\n"
                    "SaveName=300,370,17,17\n");
    // Read as left, top, width, height, the images stay inside the 60 x 20 picture: ExitImage ends
    // at 40 + 20 = 60, the second row at 10 + 10 = 20. TextureUploadTest expects this picture size
    // too.
    ASSERT_TRUE(WriteImagesetFiles(m_dir, "CLogonIni.ini",
                                   "[Logon]\n"
                                   "Picture=.\\Logon\\logon.png\n"
                                   "Images=EnterImage,EnterImageHover,ExitImage,SaveNameImage0,SaveNameImage1\n"
                                   "EnterImage=0,0,20,10\n"
                                   "EnterImageHover=20,0,20,10\n"
                                   "ExitImage=40,0,20,10\n"
                                   "SaveNameImage0=0,10,17,10\n"
                                   "SaveNameImage1=20,10,17,10\n",
                                   "Logon/logon.png", 60, 20, 7));
}

// Returns a value, so its check is an EXPECT and a failed imageset does not stop the building. The
// pointers handed back do not own the controls, which go when the screen is deleted.
BuiltScreen ToolkitTest::Build(RecordingScreen& screen) {
    const CString ini(u".\\CLogin.ini");
    EXPECT_EQ(0, screen.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));
    BuiltScreen built;
    built.realBack = screen.AddStaticImageGui(u"background.pRealBack", 0, 0, 800, 600);
    built.background = screen.AddStaticImageGui(u"background.pBackground", 0, 0, 800, 600);
    built.realBack->AddChildWindow(built.background->IsChild());
    built.textBack = screen.AddStaticImageGui(u"background.pTextBack", 0, 0, 800, 600);
    built.background->AddChildWindow(built.textBack->IsChild());
    built.enter = screen.AddButtonGui(u"background.pLogon", u"Logon", u"EnterImage", u"Logon", u"Enter", ini, 1);
    built.textBack->AddChildWindow(built.enter->IsChild());
    built.enter->SetEventClick(20000);
    built.exit = screen.AddButtonGui(u"background.pExit", u"Logon", u"ExitImage", u"Logon", u"Exit", ini, 1);
    built.textBack->AddChildWindow(built.exit->IsChild());
    built.exit->SetEventClick(20002);
    built.exit->SetAlwaysOnTop(true);
    built.name = screen.AddEditboxGui(u"background.pName", u"", u"", u"Logon", u"Name", ini, 1);
    built.textBack->AddChildWindow(built.name->IsChild());
    built.password = screen.AddEditboxGui(u"background.pPasd", u"", u"", u"Logon", u"Password", ini, 1);
    built.textBack->AddChildWindow(built.password->IsChild());
    built.password->setTextMasked(true);
    built.saveName = screen.AddCheckBoxGui(u"background.pSaveName", u"", u"", u"Logon", u"SaveName", ini, 1, 1);
    built.textBack->AddChildWindow(built.saveName->IsChild());
    built.saveName->SetCheckImage(u"Logon", u"SaveNameImage0", u"SaveNameImage1", 17, 17);
    // The box hangs on realBack beside background, not inside it like the other controls, and is
    // kept on top of that sibling.
    built.box = screen.AddMsgBoxGui(u"background.pBox", 0, 0, 800, 600);
    built.realBack->AddChildWindow(built.box->IsChild());
    built.box->SetAlwaysOnTop(true);
    return built;
}

BuiltScreen ToolkitTest::BuildShown(RecordingScreen& screen) {
    BuiltScreen built = Build(screen);
    // The name must be the one Build gave the outermost picture, since the other controls hang
    // below it.
    EXPECT_EQ(0, screen.CreateListener(m_cegui.Root(), u"background.pRealBack", true));
    return built;
}

std::string ToolkitTest::LogText() const { return m_cegui.LogText(); }
