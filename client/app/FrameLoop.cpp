#include "FrameLoop.h"

#include "CallbackLog.h"
#include "ClientOptions.h"
#include "GameScene.h"
#include "GameWindow.h"
#include "SampleLogin.h"
#include "ScreenshotRequests.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/Sdl2Input.h>
#include <SDL.h>

#include <chrono>
#include <iostream>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameTime = std::chrono::milliseconds(16);  // about 60 frames a second

// The log names the scene's colour in the frame, so a look at the picture can tell what was behind.
void SaveScreenshot(GameWindow& window, const GameScene& scene, const std::string& path, CallbackLog& log) {
    if (!window.SaveScreenshot(path)) return;
    const std::string colour = scene.ColourText();
    log.Write("screenshot " + path + (colour.empty() ? "" : " scene " + colour));
}

}  // namespace

void RunFrameLoop(GameWindow& window, SampleLogin& login, GameScene& scene, const ClientOptions& options,
                  CallbackLog& log) {
    ScreenshotRequests screenshots(options.screenshotRequest);
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool running = true;
    while (running && !login.QuitRequested()) {
        std::string keyShot;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F12) {
                keyShot = screenshots.NextKeyPath();
            }
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // OGRE's window first; the backend then tells CEGUI the new size.
                window.Resized(event.window.data1, event.window.data2);
            }
            // A gamepad plugged in (or there at start) is opened, so its buttons reach the GUI.
            if (event.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(event.cdevice.which);
            // Keys, text, compositions, mouse, gamepad and the display size to the GUI. The login
            // screen has the whole window, so a game's scene would only get the events this
            // returns false for.
            GUI::Sdl2ProcessEvent(event);
            if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);  // the game's to free
        }
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;

        GUI::ClientFramePump(elapsed);  // the toolkit's clock: timers (the login's wait too), CEGUI's time
        login.Update();                 // after the pump: an answer after the time-out is never read
        scene.Update(elapsed);
        window.RenderFrame();

        if (!keyShot.empty()) SaveScreenshot(window, scene, keyShot, log);
        const std::string scriptShot = screenshots.TakeScriptRequest();
        if (!scriptShot.empty()) SaveScreenshot(window, scene, scriptShot, log);

        if (options.maxSeconds > 0.0 && std::chrono::duration<double>(now - start).count() > options.maxSeconds) {
            std::cerr << "[client] stopping after " << options.maxSeconds << " s (--max-seconds)\n";
            running = false;
        }
        const auto spent = Clock::now() - now;
        if (spent < kFrameTime) {
            SDL_Delay(
                static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(kFrameTime - spent).count()));
        }
    }
}
