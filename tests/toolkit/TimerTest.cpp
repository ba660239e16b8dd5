// Window timers on the driven clock of ClientFramePump.
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>

namespace {

void Pump(double seconds, int frames) {
    for (int i = 0; i < frames; ++i) GUI::ClientFramePump(seconds);
}

}  // namespace

TEST_F(ToolkitTest, ATenSecondTimerFiresAfterTenSecondsNotBefore) {
    RecordingScreen screen;
    ASSERT_EQ(0, screen.SetWindowTimer(100000, 10000));
    Pump(0.001, 9999);  // 9.999 s in 1 ms frames
    EXPECT_TRUE(screen.timers.empty());
    Pump(0.001, 1);
    EXPECT_EQ(std::vector<int>{100000}, screen.timers);
}

TEST_F(ToolkitTest, ATimerRepeatsUntilKilledAndAFrameOfManyPeriodsFiresOnce) {
    RecordingScreen screen;
    ASSERT_EQ(0, screen.SetWindowTimer(7, 100));
    Pump(0.05, 2);
    Pump(0.1, 2);
    EXPECT_EQ((std::vector<int>{7, 7, 7}), screen.timers);
    Pump(1.0, 1);  // ten periods in one frame: one call, the next period starts now
    EXPECT_EQ(4u, screen.timers.size());
    Pump(0.099, 1);
    EXPECT_EQ(4u, screen.timers.size());
    Pump(0.001, 1);
    EXPECT_EQ(5u, screen.timers.size());
    ASSERT_EQ(0, screen.KillWindowTimer(7));
    EXPECT_EQ(-1, screen.KillWindowTimer(7));
    Pump(1.0, 3);
    EXPECT_EQ(5u, screen.timers.size());
}

TEST_F(ToolkitTest, SettingARunningTimerRestartsItsPeriod) {
    RecordingScreen screen;
    screen.SetWindowTimer(1, 1000);
    Pump(0.6, 1);
    screen.SetWindowTimer(1, 1000);
    Pump(0.6, 1);
    EXPECT_TRUE(screen.timers.empty());
    Pump(0.4, 1);
    EXPECT_EQ(std::vector<int>{1}, screen.timers);
}

TEST_F(ToolkitTest, UnloadingAScreenKillsItsTimers) {
    RecordingScreen screen;
    Build(screen);
    screen.SetWindowTimer(100000, 10000);
    Pump(5.0, 1);
    screen.UnloadAll();
    screen.UnloadGui();
    Pump(5.0, 4);
    EXPECT_TRUE(screen.timers.empty());
}

TEST_F(ToolkitTest, TimerCallbacksMayKillSetAndUnloadSafely) {
    RecordingScreen screen;
    Build(screen);
    screen.SetWindowTimer(1, 100);
    screen.SetWindowTimer(2, 100);
    // The first callback kills the second timer, sets a new one and unloads the screen.
    screen.onTimer = [](RecordingScreen& self) {
        self.KillWindowTimer(2);
        self.SetWindowTimer(3, 100);
        self.UnloadGui();
        self.SetWindowTimer(4, 100);
        self.onTimer = nullptr;
    };
    Pump(0.1, 1);
    EXPECT_EQ(std::vector<int>{1}, screen.timers);
    Pump(0.1, 1);
    EXPECT_EQ((std::vector<int>{1, 4}), screen.timers);
}

// A listener that counts its timer and key calls in a counter that outlives it.
class CountingScreen : public RecordingScreen {
public:
    explicit CountingScreen(int& calls) : m_calls(calls) {}
    void OnWindowTimer(int id) override {
        ++m_calls;
        RecordingScreen::OnWindowTimer(id);
    }
    void OnGuiListenKey(int state, int scanCode) override {
        ++m_calls;
        RecordingScreen::OnGuiListenKey(state, scanCode);
    }

private:
    int& m_calls;
};

TEST_F(ToolkitTest, ADestroyedListenerIsNeverCalled) {
    int calls = 0;
    auto* screen = new CountingScreen(calls);
    Build(*screen);
    screen->CreateListener(m_cegui.Root(), u"background.pRealBack", true);
    screen->SetWindowTimer(1, 100);
    RecordingScreen living;
    living.SetWindowTimer(2, 100);
    const std::size_t windows = m_cegui.WindowCount();
    calls = 0;
    delete static_cast<GUICreate*>(screen);
    EXPECT_LT(m_cegui.WindowCount(), windows) << "its controls go with it";
    Pump(0.1, 3);
    GUI::ClientKeyDown(28);
    // A call into the freed listener would count here, or crash; the sanitizer stage's
    // AddressSanitizer stops on any touch of its memory as well.
    EXPECT_EQ(0, calls) << "the destroyed listener was called";
    EXPECT_EQ((std::vector<int>{2, 2, 2}), living.timers) << "the pump ran the timers all the same";
}
