// The sample client played with ibus and its pinyin engine on (scripts/client/ime-login.sh):
// the composition is drawn in the account box, ibus is told the focused box's rectangle, the
// password typed with pinyin on and the account name composed in Chinese both log in.
#include "Picture.h"
#include "ScreenPlacements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace client_test {
namespace {

const std::string kRunDir = TEVRANO_CLIENT_IME_RUN_DIR;
const std::string kLoginIni = kRunDir + "/game/CLogin.ini";
// The accounts the script logs in with (scripts/client/ime-login.sh).
const std::string kLatinAccount = "player";
const std::string kChineseAccount = "玩家";

Picture Shot(const std::string& step) {
    for (const auto& entry : std::filesystem::directory_iterator(kRunDir)) {
        const std::string name = entry.path().filename().string();
        // "NN-<step>.png", NN the step's number in the run.
        if (name.size() == step.size() + 7 && name.substr(3) == step + ".png")
            return Picture::Load(entry.path().string());
    }
    return {};
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The facts the script recorded: "KEY VALUE..." a line; the rest of the first line with KEY.
std::string Observed(const std::string& key) {
    std::istringstream lines(ReadFile(kRunDir + "/observed.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size() + 1, key + " ") == 0) return line.substr(key.size() + 1);
    }
    return {};
}

// What the server answered the first login of `account` ("accepted", "refused", ...), or "no
// login" / "no answer".
std::string ServerAnswerFor(const std::string& account) {
    const std::string log = ReadFile(kRunDir + "/callbacks.log");
    const std::size_t login = log.find("OnLogin: account \"" + account + "\"");
    if (login == std::string::npos) return "no login";
    const std::size_t answer = log.find("server: ", login);
    if (answer == std::string::npos) return "no answer";
    const std::size_t word = answer + 8;
    return log.substr(word, log.find_first_of(" \n", word) - word);
}

// Pixels of `region` where some channel differs by more than `by` between the two pictures.
std::vector<std::pair<int, int>> Changed(const Picture& a, const Picture& b, const Region& region, int by = 64) {
    std::vector<std::pair<int, int>> changed;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            const Pixel p = a.At(x, y);
            const Pixel q = b.At(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > by)
                changed.emplace_back(x, y);
        }
    }
    return changed;
}

TEST(ImeLogin, CompositionIsDrawnAtTheCaretInTheEmptyAccountBoxMarkedAsNotYetTyped) {
    const Picture empty = Shot("ime-name-cleared");
    const Picture composing = Shot("ime-composing");
    const Picture committed = Shot("ime-committed");
    ASSERT_EQ(empty.Width(), 800) << "no screenshot of the emptied account box in " << kRunDir;
    ASSERT_EQ(composing.Width(), 800);
    ASSERT_EQ(committed.Width(), 800);
    const Region box = Placement(kLoginIni, u"Name");
    ASSERT_GT(box.width, 0);

    const auto changed = Changed(composing, empty, box.Inset(2));
    // Two CJK glyphs of the box's font are a few hundred pixels; a caret alone is a thin line.
    EXPECT_GE(changed.size(), 80u) << kChineseAccount << " composed: the account box shows nothing of it";
    if (!changed.empty()) {
        int left = box.x + box.width;
        for (const auto& [x, y] : changed) left = std::min(left, x);
        // The box was empty, so the caret and the composition start at its left edge.
        EXPECT_LE(left - box.x, 16) << "the composition starts " << left - box.x << " pixels into the box";
    }
    // The same two characters once committed: typed text looks otherwise than a composition.
    EXPECT_GE(Changed(composing, committed, box.Inset(2)).size(), 80u)
        << "the composition " << kChineseAccount << " is drawn as if it were typed";
}

TEST(ImeLogin, CapsLockWarningShowsBesideThePasswordBoxWhileTheLockIsOn) {
    const Picture typed = Shot("ime-password-typed");
    const Picture on = Shot("ime-caps-lock");
    const Picture off = Shot("ime-caps-lock-off");
    ASSERT_EQ(typed.Width(), 800) << "no screenshot of the typed password in " << kRunDir;
    ASSERT_EQ(on.Width(), 800);
    ASSERT_EQ(off.Width(), 800);
    const Region box = Placement(kLoginIni, u"Password");
    ASSERT_GT(box.width, 0);
    // Right of the password box, to the window's edge, a little above and below it.
    const int right = box.x + box.width + 4;
    const Region beside{right, box.y - 16, 800 - right, box.height + 32};
    EXPECT_GE(Changed(on, typed, beside).size(), 80u) << "Caps Lock on: nothing new beside the password box";
    EXPECT_LE(Changed(off, typed, beside).size(), 8u) << "Caps Lock off again: the warning stays";
}

// A window size, and the fact of the run that says where ibus was told: "cursor" as the window
// first stood at that size, "cursor-moved" after it moved on the screen.
struct WindowSize {
    int width;
    int height;
    const char* fact = "cursor";
    std::string Size() const { return std::to_string(width) + "x" + std::to_string(height); }
    std::string Name() const { return Size() + (std::string(fact) == "cursor" ? "" : "_moved"); }
    // A design rectangle where the window draws it: the 800 x 600 design scaled uniformly by the
    // smaller ratio and centred.
    Region Drawn(const Region& design) const {
        const double s = std::min(width / 800.0, height / 600.0);
        const double left = (width - 800.0 * s) / 2.0;
        const double top = (height - 600.0 * s) / 2.0;
        return {static_cast<int>(std::lround(left + design.x * s)), static_cast<int>(std::lround(top + design.y * s)),
                static_cast<int>(std::lround(design.width * s)), static_cast<int>(std::lround(design.height * s))};
    }
};

void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.Name(); }

std::string Text(const Region& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

class CandidatePlace : public ::testing::TestWithParam<WindowSize> {};

// Where the window stood on the screen and the last SetCursorLocation ibus got (screen
// pixels), from "window X Y told x y w h".
struct CursorFact {
    bool recorded = false;
    int windowX = 0;
    int windowY = 0;
    bool told = false;
    Region seen;
};

CursorFact ReadCursorFact(const std::string& key) {
    std::istringstream fact(Observed(key));
    std::string window, told;
    CursorFact read;
    read.recorded = static_cast<bool>(fact >> window >> read.windowX >> read.windowY >> told);
    read.told =
        read.recorded && static_cast<bool>(fact >> read.seen.x >> read.seen.y >> read.seen.width >> read.seen.height);
    return read;
}

TEST_P(CandidatePlace, IbusIsToldTheFocusedAccountBoxInWindowPixels) {
    const WindowSize size = GetParam();
    const CursorFact fact = ReadCursorFact(std::string(size.fact) + " " + size.Size());
    ASSERT_TRUE(fact.recorded) << "no record of the window at " << size.Name();
    ASSERT_TRUE(fact.told) << "ibus was never told where the candidates go at " << size.Name();
    if (std::string(size.fact) != "cursor") {
        const CursorFact before = ReadCursorFact("cursor " + size.Size());
        ASSERT_TRUE(before.recorded);
        EXPECT_TRUE(fact.windowX != before.windowX || fact.windowY != before.windowY) << "the window never moved";
    }
    const int windowX = fact.windowX;
    const int windowY = fact.windowY;
    const Region seen = fact.seen;
    const Region expected = size.Drawn(Placement(kLoginIni, u"Name"));
    ASSERT_GT(expected.width, 0);
    const Region inWindow{seen.x - windowX, seen.y - windowY, seen.width, seen.height};
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    EXPECT_TRUE(near(inWindow.x, expected.x) && near(inWindow.y, expected.y) && near(inWindow.width, expected.width) &&
                near(inWindow.height, expected.height))
        << "ibus was told " << Text(inWindow) << " in the window, the account box is drawn at " << Text(expected);
}

INSTANTIATE_TEST_SUITE_P(Client, CandidatePlace,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1280, 720},
                                           WindowSize{1280, 720, "cursor-moved"}),
                         [](const ::testing::TestParamInfo<WindowSize>& param) { return param.param.Name(); });

TEST(ImeLogin, CompositionDroppedByAResizeIsDroppedByTheInputMethodToo) {
    // w a n composed, the window resized, then the key a: it composes what it composes alone.
    const std::string alone = Observed("composed-alone");
    ASSERT_FALSE(alone.empty()) << "no record of what the key a composes alone";
    EXPECT_EQ(Observed("composed-after-resize"), alone)
        << "the key a after the resize added to w a n: " << Observed("composed-after-resize") << ", alone " << alone;
}

TEST(ImeLogin, PasswordTypedWithPinyinOnLogsIn) {
    EXPECT_EQ(ServerAnswerFor(kLatinAccount), "accepted")
        << "mima2024 typed with pinyin on; the input method committed in the password box: "
        << Observed("password-commits");
}

TEST(ImeLogin, AccountNameComposedWithPinyinLogsIn) {
    EXPECT_EQ(Observed("commit"), kChineseAccount) << "Space after w a n j i a committed " << Observed("commit");
    EXPECT_EQ(ServerAnswerFor(kChineseAccount), "accepted") << kChineseAccount << " composed with pinyin";
}

}  // namespace
}  // namespace client_test
