#pragma once
// The sample client's command line.
#include <string>

struct ClientOptions {
    unsigned short serverPort = 7301;                   // the login server, on 127.0.0.1
    std::string guiAssetsDir = TEVRANO_GUI_ASSETS_DIR;  // QmrGui.scheme and friends
    std::string fontDir;                                // the CJK font's folder; empty: the one fontconfig finds
    std::string renderSystem = "RenderSystem_GL";       // OGRE's render system plugin
    std::string logDir = "logs";                        // ogre.log, CEGUI.log
    std::string callbackLog;                            // the login callbacks, as text
    std::string screenshotRequest;                      // a file naming the next screenshot
    double maxSeconds = 0.0;                            // 0: run until the player quits
    int soakCycles = 0;                                 // > 0: build and release the screen that often, then stop
    std::string soakReport = "soak.txt";                // the memory after each soak round
    int frameBenchRounds = 0;                           // > 0: time frames with and without the GUI, then stop
    std::string frameReport = "frames.txt";             // the frame times of each round
    std::string frameGeometry;                          // non-empty: what the GUI draws, written there
    bool gameScene = false;                             // draw a bright, moving scene behind the screen
    int width = 800;                                    // the window's first size
    int height = 600;
};

// False (after a message on stderr) when the command line cannot be used.
bool ParseClientOptions(int argc, char** argv, ClientOptions& options);
