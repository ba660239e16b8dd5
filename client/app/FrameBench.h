#pragma once
// The cost of the GUI in a frame: the login screen shown, frames rendered as fast as they go
// (no frame cap), each round a few frames with CEGUI drawing and as many without it, in turn,
// so both sides see the same machine. The ratio of the two is what the GUI costs on top of the
// game's own frame (here: the viewport's clear and the buffer swap).
#include <string>

class GameWindow;
class SampleLogin;
struct ClientRecord;

// `rounds` rounds after a warm-up. `reportPath` gets one line per round,
// "round gui_ms bare_ms ratio" (milliseconds per frame), and a last line
// "median gui_ms bare_ms ratio ratio_low ratio_high" (the median round, and the lowest and
// highest ratio of the middle half of the rounds). The exit status: 0, or 1 when the report
// cannot be written.
int RunFrameBench(GameWindow& window, SampleLogin& login, ClientRecord& record, int rounds,
                  const std::string& reportPath);
