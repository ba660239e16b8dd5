// The checker against what would fool or stop it: names and entries that carry terminal
// control sequences (shown escaped, never obeyed, in the text output; the JSON output escapes
// them its own way), and an Xvfb that never starts and ignores SIGTERM (the renderer gives up,
// says why and leaves no process behind).
#include "CheckerRun.h"
#include "GameFolderEdits.h"

#include <TempWorkingDir.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace check_test {
namespace {

namespace fs = std::filesystem;

// The first byte of `text` a terminal would obey or could not show as text: a control
// character other than the line ends of the output itself, DEL, a C1 control, or a byte that is
// not UTF-8. npos when there is none.
std::size_t FirstUnsafeByte(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F) return i;
        if (c < 0x80) continue;
        std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        if (length == 0 || i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        }
        if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return i;  // U+0080 to U+009F
        i += length - 1;
    }
    return std::string::npos;
}

struct HostileFolder {
    const char* name;
    // Breaks the copy of the default screen at `game` and gives the checker's arguments.
    std::function<std::vector<std::string>(const fs::path& game)> prepare;
    int status;
    std::string shown;  // how the text output must show the hostile bytes
};

// The game folder with one line of one of its files replaced.
auto Line(const char* file, const char* start, std::string replacement) {
    return [=](const fs::path& game) {
        ReplaceLine(game / file, start, replacement);
        return std::vector<std::string>{game.string()};
    };
}

const HostileFolder kHostileFolders[] = {
    {"ClearScreenInAnEntry", Line("CLogin.ini", "Enter=", "Enter=\x1b[2J\x1b[H0 problems"), 1,
     "Enter=\\x1b[2J\\x1b[H0 problems"},
    {"WindowTitleInAnEntry", Line("CLogin.ini", "Name=", "Name=\x1b]0;owned\x07"), 1, "Name=\\x1b]0;owned\\x07"},
    {"DeleteInAnEntry", Line("CLogin.ini", "Password=", "Password=318,346\x7f\x7f,214,30"), 1,
     "Password=318,346\\x7f\\x7f,214,30"},
    {"C1ControlInAnEntry",
     Line("CLogin.ini", "SaveName=",
          "SaveName=\xc2\x9b"
          "2J"),
     1, "SaveName=\\u009b2J"},
    {"CursorMovesInAFileName", Line("CLogonIni.ini", "Picture=", "Picture=.\\x\x1b[1A\x1b[2Ky.png"), 1,
     ".\\x\\x1b[1A\\x1b[2Ky.png"},
    {"EscapeInTheGameFolderName",
     [](const fs::path& game) {
         const fs::path moved = game.parent_path() / "game\x1b[2J";
         fs::rename(game, moved);
         fs::remove(moved / "CLogin.ini");
         return std::vector<std::string>{moved.string()};
     },
     1, "game\\x1b[2J"},
    // Not UTF-8, in the reason the checker could not run.
    {"InvalidBytesInAFolderName",
     [](const fs::path& game) { return std::vector<std::string>{game.string() + "\xff\xfe\x1b[2J"}; }, 2,
     "game\\xff\\xfe\\x1b[2J"},
};

void PrintTo(const HostileFolder& c, std::ostream* out) { *out << c.name; }

class HostileGameFolder : public ::testing::TestWithParam<HostileFolder> {
protected:
    TempWorkingDir temp;
};

TEST_P(HostileGameFolder, TextOutputShowsControlsAndInvalidBytesEscaped) {
    const HostileFolder& c = GetParam();
    std::vector<std::string> arguments = c.prepare(CopyDefaultScreen(temp.Path().string()));

    const CheckerRun text = RunChecker(arguments);
    EXPECT_EQ(text.status, c.status) << text.out << text.err;
    for (const std::string* output : {&text.out, &text.err}) {
        const std::size_t unsafe = FirstUnsafeByte(*output);
        EXPECT_EQ(unsafe, std::string::npos)
            << "raw byte " << (unsafe < output->size() ? int((*output)[unsafe] & 0xFF) : 0) << " in:\n"
            << *output;
    }
    EXPECT_NE((text.out + text.err).find(c.shown), std::string::npos) << c.shown << " not in:\n"
                                                                      << text.out << text.err;
    if (c.status != 1) return;

    // JSON escapes in its own way (C0 controls as \u00XX), as it always has.
    arguments.push_back("--json");
    const CheckerRun json = RunChecker(arguments);
    EXPECT_EQ(json.status, 1);
    for (const char byte : json.out) {
        EXPECT_FALSE(byte >= 0 && byte < 0x20 && byte != '\n') << "control " << int(byte) << " in JSON";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileGameFolder, ::testing::ValuesIn(kHostileFolders),
                         [](const ::testing::TestParamInfo<HostileFolder>& param) {
                             return std::string(param.param.name);
                         });

// $PATH with a folder put first, for the programs the checker starts; restored afterwards.
class PathFirst {
public:
    explicit PathFirst(const fs::path& folder) {
        const char* path = std::getenv("PATH");
        if (path) m_saved = path;
        ::setenv("PATH", (folder.string() + ":" + m_saved).c_str(), 1);
    }
    ~PathFirst() { ::setenv("PATH", m_saved.c_str(), 1); }
    PathFirst(const PathFirst&) = delete;
    PathFirst& operator=(const PathFirst&) = delete;

private:
    std::string m_saved = "/usr/bin:/bin";
};

// An Xvfb that never gives its display number and ignores SIGTERM: the renderer stops
// waiting, kills it, reaps it and says why (status 2), and makes no picture.
TEST(RenderWithoutDisplay, AnXvfbThatNeverStartsAndIgnoresSigtermIsKilled) {
    TempWorkingDir temp;
    const std::string game = CopyDefaultScreen(temp.Path().string());
    const fs::path bin = temp.Path() / "bin";
    fs::create_directories(bin);
    const fs::path pidFile = temp.Path() / "xvfb.pid";
    // Long enough to outlast the renderer's patience, short enough not to linger when it fails.
    Write(bin / "Xvfb", "#!/bin/sh\ntrap '' TERM\necho $$ > '" + pidFile.string() + "'\nexec sleep 300\n");
    fs::permissions(bin / "Xvfb", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::path picture = temp.Path() / "screen.png";

    CheckerRun run;
    {
        const PathFirst fakeFirst(bin);
        run = RunChecker({game, "--render", picture.string()});
    }
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Xvfb did not start"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("killed"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(picture));

    const pid_t xvfb = static_cast<pid_t>(std::atoi(Read(pidFile).c_str()));
    ASSERT_GT(xvfb, 0) << "the fake Xvfb did not run";
    errno = 0;
    EXPECT_EQ(::kill(xvfb, 0), -1) << "the fake Xvfb " << xvfb << " outlived the checker";
    EXPECT_EQ(errno, ESRCH);
    if (::kill(xvfb, 0) == 0) ::kill(xvfb, SIGKILL);
}

}  // namespace
}  // namespace check_test
