/*
 * Times rendered frames with and without CEGUI's drawing and reports the two as a ratio.
 * RunFrameBench creates and shows the login screen, warms up, then fills one Round per pass from
 * two TimeFrames calls and writes its line. Afterwards it turns drawing back on, releases the
 * screen and sorts the rounds twice, by clock ratio and by processor ratio, for the two median
 * lines.
 */
#include "FrameBench.h"

#include "ClientRecord.h"
#include "FrameGeometry.h"
#include "GameWindow.h"
#include "SampleLogin.h"

#include <CEGUI/GUIContext.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <CEGUI/System.h>
#include <QmrGui/ClientInput.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 20;
constexpr int kFramesPerSide = 5;

// Milliseconds per frame: on the clock, and of the process's processor time (all its threads,
// the software rasteriser's among them), which other programs on a busy machine disturb less.
struct FrameTimes {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

struct Round {
    FrameTimes gui;
    FrameTimes bare;
    double Ratio() const { return gui.wallMs / bare.wallMs; }
    double CpuRatio() const { return gui.cpuMs / bare.cpuMs; }
};

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Per frame over kFramesPerSide frames, CEGUI drawing or not.
FrameTimes TimeFrames(GameWindow& window, CEGUI::OgreRenderer& renderer, bool gui) {
    // The switch stays as set when this returns, so RunFrameBench turns drawing on again after the
    // last round.
    renderer.setRenderingEnabled(gui);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    for (int frame = 0; frame < kFramesPerSide; ++frame) {
        // Pumped on both sides, so its cost is in the bare time as well and not charged to the
        // drawing.
        GUI::ClientFramePump(0.0);
        window.RenderFrame();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return {spent.count() / kFramesPerSide, (ProcessCpuMs() - cpuStart) / kFramesPerSide};
}

// Sorts rounds in place and returns a reference into it. The caller depends on both: the order
// left behind gives the low and high ratios, and the next sort changes what the reference shows,
// so the result is copied. With an even count the upper of the two middle rounds is taken, index 2
// of 4.
template <typename Key>
const Round& MedianBy(std::vector<Round>& rounds, Key key) {
    std::sort(rounds.begin(), rounds.end(), [&key](const Round& a, const Round& b) { return key(a) < key(b); });
    return rounds[rounds.size() / 2];
}

}  // namespace

int RunFrameBench(GameWindow& window, SampleLogin& login, ClientRecord& record, int rounds,
                  const std::string& reportPath, const std::string& geometryPath) {
    auto* renderer = dynamic_cast<CEGUI::OgreRenderer*>(record.pSystem->getRenderer());
    std::ofstream report(reportPath);
    if (!renderer || !report) {
        std::cerr << "[client] cannot write the frame report " << reportPath << '\n';
        return 1;
    }
    login.Create(&record);
    login.Show(true);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) window.RenderFrame();
    if (!geometryPath.empty() && !WriteFrameGeometry(record.pSystem->getDefaultGUIContext(), geometryPath)) {
        std::cerr << "[client] cannot write the frame geometry " << geometryPath << '\n';
        login.Release();
        return 1;
    }

    std::vector<Round> measured;
    report << "round gui_ms bare_ms ratio gui_cpu_ms bare_cpu_ms cpu_ratio\n";
    for (int round = 1; round <= rounds; ++round) {
        Round r;
        // Each side goes first every other round.
        if (round % 2 == 1) {
            r.gui = TimeFrames(window, *renderer, true);
            r.bare = TimeFrames(window, *renderer, false);
        } else {
            r.bare = TimeFrames(window, *renderer, false);
            r.gui = TimeFrames(window, *renderer, true);
        }
        measured.push_back(r);
        report << round << ' ' << r.gui.wallMs << ' ' << r.bare.wallMs << ' ' << r.Ratio() << ' ' << r.gui.cpuMs << ' '
               << r.bare.cpuMs << ' ' << r.CpuRatio() << '\n';
    }
    renderer->setRenderingEnabled(true);
    login.Release();

    // The median round by each ratio, and the ratio at the ends of the middle half of the rounds.
    const std::size_t n = measured.size();
    // For 8 rounds these are indexes 2 and 5, the third and sixth in sorted order. With a single
    // round, high would wrap below zero.
    const std::size_t low = n / 4;
    const std::size_t high = (3 * n) / 4 - 1;
    const Round wall = MedianBy(measured, [](const Round& r) { return r.Ratio(); });
    report << "median " << wall.gui.wallMs << ' ' << wall.bare.wallMs << ' ' << wall.Ratio() << ' '
           << measured[low].Ratio() << ' ' << measured[high].Ratio() << '\n';
    const Round cpu = MedianBy(measured, [](const Round& r) { return r.CpuRatio(); });
    // measured is now in order of the processor ratio, so low and high can pick other rounds than
    // above.
    report << "median_cpu " << cpu.gui.cpuMs << ' ' << cpu.bare.cpuMs << ' ' << cpu.CpuRatio() << ' '
           << measured[low].CpuRatio() << ' ' << measured[high].CpuRatio() << '\n';
    report.flush();
    // A write that failed earlier leaves the stream in a failed state, so this one test covers the
    // whole report.
    return report ? 0 : 1;
}
