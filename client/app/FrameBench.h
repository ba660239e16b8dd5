#pragma once
// The cost of the GUI in a frame: the login screen shown, frames rendered as fast as they go
// (no frame cap), each round a few frames with CEGUI drawing and as many without it, in turn,
// so both sides see the same machine. The ratio of the two is what the GUI costs on top of the
// game's own frame (here: the viewport's clear and the buffer swap).
#include <string>

class GameWindow;
class SampleLogin;
struct ClientRecord;

// `rounds` rounds (at least 4) after a warm-up. `reportPath` gets one line per round,
// "round gui_ms bare_ms ratio gui_cpu_ms bare_cpu_ms cpu_ratio" (milliseconds per frame, on the
// clock and of the process's processor time), and two last lines,
// "median gui_ms bare_ms ratio ratio_low ratio_high" and the same for the processor time,
// "median_cpu ..." (the median round by that ratio, and the ratios at the ends of the middle
// half of the rounds). A non-empty `geometryPath` gets, after the warm-up, what the GUI draws
// in a frame (FrameGeometry.h). The exit status: 0, or 1 when a report cannot be written.
int RunFrameBench(GameWindow& window, SampleLogin& login, ClientRecord& record, int rounds,
                  const std::string& reportPath, const std::string& geometryPath);
