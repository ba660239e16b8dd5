#include "FrameBench.h"

#include "ClientRecord.h"
#include "GameWindow.h"
#include "SampleLogin.h"

#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <CEGUI/System.h>
#include <QmrGui/ClientInput.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 20;
constexpr int kFramesPerSide = 5;

struct Round {
    double guiMs = 0.0;
    double bareMs = 0.0;
    double Ratio() const { return guiMs / bareMs; }
};

// Milliseconds per frame over kFramesPerSide frames, CEGUI drawing or not.
double TimeFrames(GameWindow& window, CEGUI::OgreRenderer& renderer, bool gui) {
    renderer.setRenderingEnabled(gui);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFramesPerSide; ++frame) {
        GUI::ClientFramePump(0.0);
        window.RenderFrame();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kFramesPerSide;
}

}  // namespace

int RunFrameBench(GameWindow& window, SampleLogin& login, ClientRecord& record, int rounds,
                  const std::string& reportPath) {
    auto* renderer = dynamic_cast<CEGUI::OgreRenderer*>(record.pSystem->getRenderer());
    std::ofstream report(reportPath);
    if (!renderer || !report) {
        std::cerr << "[client] cannot write the frame report " << reportPath << '\n';
        return 1;
    }
    login.Create(&record);
    login.Show(true);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) window.RenderFrame();

    std::vector<Round> measured;
    report << "round gui_ms bare_ms ratio\n";
    for (int round = 1; round <= rounds; ++round) {
        Round r;
        // Each side goes first every other round.
        if (round % 2 == 1) {
            r.guiMs = TimeFrames(window, *renderer, true);
            r.bareMs = TimeFrames(window, *renderer, false);
        } else {
            r.bareMs = TimeFrames(window, *renderer, false);
            r.guiMs = TimeFrames(window, *renderer, true);
        }
        measured.push_back(r);
        report << round << ' ' << r.guiMs << ' ' << r.bareMs << ' ' << r.Ratio() << '\n';
    }
    renderer->setRenderingEnabled(true);
    login.Release();

    std::sort(measured.begin(), measured.end(), [](const Round& a, const Round& b) { return a.Ratio() < b.Ratio(); });
    const std::size_t n = measured.size();
    const Round& median = measured[n / 2];
    report << "median " << median.guiMs << ' ' << median.bareMs << ' ' << median.Ratio() << ' '
           << measured[n / 4].Ratio() << ' ' << measured[(3 * n) / 4 - (n >= 4 ? 1 : 0)].Ratio() << '\n';
    report.flush();
    return report ? 0 : 1;
}
