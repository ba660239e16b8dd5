// TevranoSampleClient: a game client's login, the way a game uses the login module.
//
//   1. open the game window (OGRE) and CEGUI on it, and the game's own scene in it,
//   2. build the screen (the login module is linked; its start-up ran before main) on the
//      client record,
//   3. run frames: input to the toolkit, its clock, the login in flight,
//   4. release the screen when the game moves on (here: when the player quits).
#include "app/CallbackLog.h"
#include "app/ClientOptions.h"
#include "app/ClientRecord.h"
#include "app/FrameBench.h"
#include "app/FrameLoop.h"
#include "app/GameScene.h"
#include "app/GameWindow.h"
#include "app/GuiSystem.h"
#include "app/LoginConnection.h"
#include "app/LoginModule.h"
#include "app/SampleLogin.h"
#include "app/SoakRun.h"

#include <QmrGui/Diagnostics.h>
#include <QmrGui/ResourceSetup.h>

#include <filesystem>
#include <iostream>
#include <string>

namespace {

// What the toolkit met while building the screen: on the console and in the client's log.
// For a missing file, once: where the default screen's files are.
void PrintDiagnostic(const GUI::Diagnostic& diagnostic, void* log) {
    std::string line = std::string("diagnostic: ") + diagnostic.file;
    if (diagnostic.line > 0) line += ":" + std::to_string(diagnostic.line);
    line += std::string(": ") + diagnostic.message;
    std::cerr << "[client] " << line << '\n';
    static_cast<CallbackLog*>(log)->Write(line);
    static bool s_bToldWhere = false;
    if (diagnostic.kind == GUI::DiagnosticKind::FileMissing && !s_bToldWhere) {
        s_bToldWhere = true;
        const std::string installed = GUI::DefaultScreenFolder();  // "" in a build tree
        std::cerr << "[client] the default screen's files are in "
                  << (installed.empty() ? std::string("assets/screen/ of the source tree") : installed)
                  << "; copy them into the game folder (scripts/run-client.sh prepares one)\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    ClientOptions options;
    if (!ParseClientOptions(argc, argv, options)) return 2;
    std::error_code error;
    std::filesystem::create_directories(options.logDir, error);

    GameWindow window;
    if (!window.Open(options.width, options.height, options.renderSystem, options.logDir + "/ogre.log")) return 1;
    GameScene scene(window, options.gameScene);  // what the game draws behind the screen
    GuiSystem gui;
    if (!gui.Start(window.RenderTarget(), options.guiAssetsDir, options.fontDir, options.logDir + "/CEGUI.log")) {
        return 1;
    }
    AnnounceLoginModule();

    CallbackLog log(options.callbackLog);
    log.Write("client started; login server 127.0.0.1:" + std::to_string(options.serverPort));
    GUI::SetDiagnosticHook(&PrintDiagnostic, &log);
    LoginConnection connection(options.serverPort);
    SampleLogin login(connection, log);
    ClientRecord record{gui.System()};
    if (options.soakCycles > 0) return RunSoak(window, login, record, options.soakCycles, options.soakReport);
    if (options.frameBenchRounds > 0) {
        return RunFrameBench(window, login, record, options.frameBenchRounds, options.frameReport,
                             options.frameGeometry);
    }
    login.Create(&record);  // reads .\CLogin.ini, .\CLogonIni.ini, .\Background\login.jpg
    login.Show(true);

    RunFrameLoop(window, login, scene, options, log);

    login.Release();
    GUI::SetDiagnosticHook(nullptr, nullptr);
    return 0;
}
