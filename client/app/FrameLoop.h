#pragma once
// The game's frame loop while the login screen is up: input to the toolkit, the toolkit's
// clock, the login in flight, the game's own scene, one rendered frame, screenshots on request.
class CallbackLog;
class GameScene;
class GameWindow;
class SampleLogin;
struct ClientOptions;

void RunFrameLoop(GameWindow& window, SampleLogin& login, GameScene& scene, const ClientOptions& options,
                  CallbackLog& log);
