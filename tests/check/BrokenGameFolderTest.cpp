// The checker on broken game folders: for each way an artist can break the screen's files,
// what the checker says (file, line, the kind of problem, a word of the problem) and its exit
// status; and the default folder, which is clean: status 0, nothing printed, nothing changed.
#include "CheckerRun.h"
#include "GameFolderEdits.h"

#include <PictureWriter.h>

#include <TempWorkingDir.h>
#include <UnprivilegedChild.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace check_test {
namespace {

namespace fs = std::filesystem;

// A baseline JPEG header (start of frame, start of scan) claiming width x height, no pixels.
std::string JpegHeaderOnly(int width, int height) {
    std::string b = "\xFF\xD8";
    // The length is given because the bytes contain a zero, at which a plain literal would end.
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    // Height comes before width, each as two bytes with the high one first: 20000 becomes 0x4E,
    // 0x20. A value above 65535 would lose its upper bits.
    b += static_cast<char>(height >> 8);
    b += static_cast<char>(height & 0xFF);
    b += static_cast<char>(width >> 8);
    b += static_cast<char>(width & 0xFF);
    b += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    b += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
    b += "\xFF\xD9";
    return b;
}

// One row of the table: an edit that breaks a good copy of the screen, and what the checker must
// then report. The same row is held against both the text and the JSON output.
struct BrokenFolder {
    const char* name;
    std::function<void(const fs::path& game)> breakIt;
    // These follow the game folder on the command line, for faults that lie in the arguments and
    // not in the folder.
    std::vector<std::string> extraArguments;
    int status;
    std::string where;  // "file:line" or "file" at the start of the problem's line
    std::string kind;
    std::string word;  // a word the problem's text holds
};

// Placements are left, top, width, height. Name=700,302,214,30 therefore ends at 914, past the
// design's width of 800, and Enter=268,-10,264,42 starts above its top. The line numbers in the
// rows belong to the default screen's files, so adding or removing a line there means updating the
// rows below it.
const BrokenFolder kBrokenFolders[] = {
    {"ControlsOverlap",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "Exit=", "Exit=380,484,126,34"); },
     {},
     1,
     "CLogin.ini:14",
     "overlap",
     "overlaps background.pLogin"},
    {"ControlOutsideDesignRight",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "Name=", "Name=700,302,214,30"); },
     {},
     1,
     "CLogin.ini:15",
     "outside-design",
     "outside the 800 x 600 design"},
    {"ControlOutsideDesignAbove",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "Enter=", "Enter=268,-10,264,42"); },
     {},
     1,
     "CLogin.ini:12",
     "outside-design",
     "outside the 800 x 600 design"},
    {"ControlWithoutSize",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "SaveName=", "SaveName=318,392,0,17"); },
     {},
     1,
     "CLogin.ini:17",
     "no-size",
     "has no size"},
    {"EntryTooFewNumbers",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "Enter=", "Enter=268,428,264"); },
     {},
     1,
     "CLogin.ini:12",
     "entry-malformed",
     "Enter"},
    {"EntryOfWords",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "Password=", "Password=left,top,wide,high"); },
     {},
     1,
     "CLogin.ini:16",
     "entry-malformed",
     "Password"},
    {"EntryMissing",
     [](const fs::path& g) { RemoveLine(g / "CLogin.ini", "Exit="); },
     {},
     1,
     "CLogin.ini:11",
     "entry-missing",
     "Exit"},
    // A key misspelt: the line of the misspelling, and the rename that fixes it.
    {"EntryKeyMisspelt",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "Password=", "Pasword=318,346,214,30"); },
     {},
     1,
     "CLogin.ini:16",
     "entry-missing",
     "rename Pasword to Password"},
    {"ImageKeyMisspelt",
     [](const fs::path& g) { ReplaceLine(g / "CLogonIni.ini", "ExitImage=", "ExitImg=136,48,126,34"); },
     {},
     1,
     "CLogonIni.ini:8",
     "image-missing",
     "rename ExitImg to ExitImage"},
    {"SectionMissing",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "[Logon]", "[Buttons]"); },
     {},
     1,
     "CLogin.ini",
     "section-missing",
     "Logon"},
    {"SectionMisspelt",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "[Logon]", "[Logn]"); },
     {},
     1,
     "CLogin.ini:11",
     "section-missing",
     "rename [Logn] to [Logon]"},
    {"SettingsFileMissing",
     [](const fs::path& g) { fs::remove(g / "CLogin.ini"); },
     {},
     1,
     "CLogin.ini",
     "file-missing",
     "CLogin.ini"},
    {"SettingsFileIsAFolder",
     [](const fs::path& g) {
         // The file has to go first, because a folder cannot be created under a name already in
         // use. The name then exists, so the expected kind is file-unreadable and not
         // file-missing.
         fs::remove(g / "CLogin.ini");
         fs::create_directory(g / "CLogin.ini");
     },
     {},
     1,
     "CLogin.ini",
     "file-unreadable",
     "CLogin.ini"},
    {"ImagesetFileIsAPipe",
     [](const fs::path& g) {
         // Nothing ever writes to this pipe, so a checker that opened it in the ordinary blocking
         // way would wait forever. The row passes only if the checker notices the file type and
         // returns.
         fs::remove(g / "CLogonIni.ini");
         ::mkfifo((g / "CLogonIni.ini").c_str(), 0600);
     },
     {},
     1,
     "CLogonIni.ini",
     "file-unreadable",
     "CLogonIni.ini"},
    {"ImageMissingFromImageset",
     [](const fs::path& g) {
         ReplaceLine(g / "CLogonIni.ini", "Images=", "Images=EnterImage,LoginImage,SaveNameImage0,SaveNameImage1");
         RemoveLine(g / "CLogonIni.ini", "ExitImage=");
     },
     {},
     1,
     "CLogonIni.ini:3",
     "image-missing",
     "ExitImage"},
    {"ImageOutsideItsPicture",
     [](const fs::path& g) { ReplaceLine(g / "CLogonIni.ini", "ExitImage=", "ExitImage=136,48,9000,34"); },
     {},
     1,
     "CLogonIni.ini:8",
     "entry-malformed",
     "ExitImage"},
    {"ImagesetPictureDoesNotDecode",
     [](const fs::path& g) { Write(g / "LogonImages.png", "\x89PNG\r\n\x1a\n not really"); },
     {},
     1,
     "LogonImages.png",
     "picture-undecodable",
     "LogonImages.png"},
    {"BackgroundDoesNotDecode",
     [](const fs::path& g) { Write(g / "Background" / "login.jpg", "\xFF\xD8\xFF garbage"); },
     {},
     1,
     "Background/login.jpg",
     "picture-undecodable",
     "login.jpg"},
    {"BackgroundOverTheSizeLimits",
     [](const fs::path& g) { Write(g / "Background" / "login.jpg", JpegHeaderOnly(20000, 20000)); },
     {},
     1,
     "Background/login.jpg",
     "picture-undecodable",
     "login.jpg"},
    {"BackgroundMissing",
     [](const fs::path& g) { fs::remove(g / "Background" / "login.jpg"); },
     {},
     1,
     "Background/login.jpg",
     "file-missing",
     "login.jpg"},
    {"NoSizeBesideAMalformedEntry",
     [](const fs::path& g) {
         ReplaceLine(g / "CLogin.ini", "Enter=", "Enter=268,428,264");
         ReplaceLine(g / "CLogin.ini", "SaveName=", "SaveName=318,392,0,17");
     },
     {},
     1,
     "CLogin.ini:17",
     "no-size",
     "has no size"},
    {"LookMissing",
     [](const fs::path&) {},
     {"--look", "/nonexistent-look"},
     1,
     "QmrGui.scheme",
     "look-unavailable",
     "look"},
    // What an artist gets wrong that the screen itself takes quietly.
    {"OptionalKeyMisspelt",
     [](const fs::path& g) {
         ReplaceLine(g / "CLogonIni.ini", "ExitImage=", "ExitImage=136,48,126,34\nExitImageHovr=136,48,126,34");
     },
     {},
     1,
     "CLogonIni.ini:9",
     "key-unknown",
     "misspelling of ExitImageHover"},
    {"KeyUnknown",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "Click=", "Click=\r\nVolume=80"); },
     {},
     1,
     "CLogin.ini:6",
     "key-unknown",
     "Volume is not a key the screen reads"},
    {"PictureNameInAnotherCase",
     [](const fs::path& g) {
         // The setting and the renamed file differ only in letter case, which needs a file system
         // that tells the cases apart. The problem is expected at the line that names the picture,
         // while its text gives the name on disk.
         ReplaceLine(g / "CLogonIni.ini", "Picture=", "Picture=.\\harborbuttons.png");
         fs::rename(g / "LogonImages.png", g / "HarborButtons.png");
     },
     {},
     1,
     "CLogonIni.ini:4",
     "file-name-case",
     "HarborButtons.png"},
    {"SettingsFileNameInAnotherCase",
     [](const fs::path& g) { fs::rename(g / "CLogin.ini", g / "clogin.ini"); },
     {},
     1,
     "CLogin.ini",
     "file-name-case",
     "clogin.ini"},
    // The default imageset picture is 1024 wide: 820 + 252 reaches 48 px past it.
    {"ImagePastItsPicture",
     [](const fs::path& g) { ReplaceLine(g / "CLogonIni.ini", "ExitImage=", "ExitImage=820,96,252,68"); },
     {},
     1,
     "CLogonIni.ini:8",
     "entry-malformed",
     "48 px past the right edge"},
    {"PlacementWithSemicolons",
     [](const fs::path& g) { ReplaceLine(g / "CLogin.ini", "Name=", "Name=130;186;200;32"); },
     {},
     1,
     "CLogin.ini:15",
     "entry-malformed",
     "use commas"},
    {"BackgroundNotFourByThree",
     [](const fs::path& g) {
         // Every byte is 90, since only the shape matters. Stretched over the 800 x 600 design,
         // 320 x 180 is scaled by 800 / 320 = 2.5 across and 600 / 180 = 3.33 down; the unequal
         // factors are what the row expects to read.
         const std::vector<unsigned char> rgba(320 * 180 * 4, 90);
         Write(g / "Background" / "login.jpg", tevrano::EncodeJpeg(rgba.data(), 320, 180, 90));
     },
     {},
     1,
     "Background/login.jpg",
     "background-aspect",
     "drawn at 2.5 x 3.33"},
};

// A case by its name in a failure, not by its bytes.
void PrintTo(const BrokenFolder& c, std::ostream* out) { *out << c.name; }

// Puts the status and both output streams into the failure message, so a failed row shows all that
// the checker said.
std::string Describe(const BrokenFolder& c, const CheckerRun& run) {
    return std::string(c.name) + ": status " + std::to_string(run.status) + "\n--- out:\n" + run.out + "--- err:\n" +
           run.err;
}

class BrokenGameFolder : public ::testing::TestWithParam<BrokenFolder> {
protected:
    // GoogleTest builds a new fixture object for each row, so a row's edits are made in its own
    // temporary folder and do not reach the next row.
    TempWorkingDir temp;
};

// Breaks one copy of the screen and checks it twice, first as text and then with --json. Both runs
// must give the same status and place, so the first must leave the folder as it found it.
TEST_P(BrokenGameFolder, CheckerNamesTheProblemWithFileLineAndFix) {
    const BrokenFolder& c = GetParam();
    const std::string game = CopyDefaultScreen(temp.Path().string());
    c.breakIt(game);
    std::vector<std::string> arguments{game};
    arguments.insert(arguments.end(), c.extraArguments.begin(), c.extraArguments.end());

    const CheckerRun text = RunChecker(arguments);
    EXPECT_EQ(text.status, c.status) << Describe(c, text);
    // The problem's first line, then its found / expected / fix lines.
    const std::size_t at = ("\n" + text.out).find("\n" + c.where + ": ");
    ASSERT_NE(at, std::string::npos) << "no problem at " << c.where << "\n" << Describe(c, text);
    // The search ran over the output with a line break put in front, so that a place matches only
    // at the start of a line, the first line included. That extra character and the one leading
    // the pattern cancel out: a match on the first line gives 0, which is its index in text.out as
    // well.
    const std::string block = text.out.substr(at);
    const std::string firstLine = block.substr(0, block.find('\n'));
    EXPECT_NE(firstLine.find(c.word), std::string::npos) << firstLine;
    EXPECT_NE(block.find("\n    fix:      "), std::string::npos) << "a fix for " << firstLine;
    // Problems found belong to standard output; standard error stays empty even though the status
    // is 1.
    EXPECT_TRUE(text.err.empty()) << text.err;

    arguments.push_back("--json");
    const CheckerRun json = RunChecker(arguments);
    EXPECT_EQ(json.status, c.status);
    const std::size_t colon = c.where.find(':');
    const std::string file = c.where.substr(0, colon);
    const std::string line = colon == std::string::npos ? "0" : c.where.substr(colon + 1);
    // The JSON is compared as text and not parsed, so the order of the keys and the spaces between
    // them are part of what the checker must keep.
    EXPECT_NE(json.out.find("{\"file\": \"" + file + "\", \"line\": " + line + ", \"kind\": \"" + c.kind + "\""),
              std::string::npos)
        << json.out;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenGameFolder, ::testing::ValuesIn(kBrokenFolders),
                         [](const ::testing::TestParamInfo<BrokenFolder>& param) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in the table and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

TEST(CleanGameFolder, DefaultScreenIsCleanSilentAndUntouched) {
    TempWorkingDir temp;
    const std::string game = CopyDefaultScreen(temp.Path().string());
    // Read before the first run, so that the comparison below can show a change made by the
    // checker.
    const std::string loginIni = Read(fs::path(game) / "CLogin.ini");
    const CheckerRun run = RunChecker({game});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Read(fs::path(game) / "CLogin.ini"), loginIni) << "the check wrote into the game folder";
    EXPECT_FALSE(fs::exists(fs::path(game) / "CEGUI.log")) << "CEGUI's log landed in the game folder";

    // Without problems the text form prints nothing at all, but the JSON form still prints a
    // complete document with an empty list, so a program reading it has something to parse.
    const CheckerRun json = RunChecker({game, "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "{\"problems\": []}\n");
}

// Root reads any file: the checker runs without the power to override file modes, for a file
// it may not read (and from wherever the build was checked out).
TEST(UnreadableGameFile, SettingsFileWithoutReadPermissionIsUnreadable) {
    TempWorkingDir temp;
    const std::string game = CopyDefaultScreen(temp.Path().string());
    fs::permissions(fs::path(game) / "CLogin.ini", fs::perms::none);
    // The callback can hand back only one string, so it packs the status into the first line and
    // puts both output streams after it. The checks below take the report apart again.
    const UnprivilegedRun run = RunWithoutOverridingFileModes([&] {
        const CheckerRun checked = RunChecker({game, "--json"});
        return std::to_string(checked.status) + "\n" + checked.out + checked.err;
    });
    // If the child did not run, the report is not the checker's output, and the checks below would
    // mean nothing.
    ASSERT_TRUE(run.ran) << run.report;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // report begins with status 1. The line break keeps a status such as 12 from passing.
    EXPECT_EQ(run.report.rfind("1\n", 0), 0u) << run.report;
    EXPECT_NE(run.report.find("{\"file\": \"CLogin.ini\", \"line\": 0, \"kind\": \"file-unreadable\""),
              std::string::npos)
        << run.report;
}

TEST(CheckerUsage, HelpPrintsTheUsageAndSucceeds) {
    const CheckerRun run = RunChecker({"--help"});
    EXPECT_EQ(run.status, 0);
    // The usage must be the very first thing on standard output; asking for help is not an error,
    // hence status 0.
    EXPECT_EQ(run.out.rfind("usage: TevranoLoginCheck GAMEDIR", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("--render OUT.png"), std::string::npos);
}

TEST(CheckerCannotRun, StatusTwoWithTheReasonOnStandardError) {
    TempWorkingDir temp;
    // Status 2 stands for a check that could not be made, unlike 1 for problems found. The last
    // three rows pass the temporary folder itself and not a missing one, so there the refusal must
    // come from the other arguments.
    const struct {
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {{(temp.Path() / "no-such-folder").string()}, "no game folder"},
        {{}, "no game folder given"},
        {{temp.Path().string(), "--size", "800by600", "--render", "x.png"}, "--size wants"},
        {{temp.Path().string(), "--state", "typed"}, "go with --render"},
        {{temp.Path().string(), "--frobnicate"}, "unexpected argument"},
    };
    for (const auto& c : cases) {
        const CheckerRun run = RunChecker(c.arguments);
        EXPECT_EQ(run.status, 2) << c.reason;
        // Standard output stays empty, so a reader of the results cannot take the reason for a
        // problem in the game's files.
        EXPECT_EQ(run.out, "") << c.reason;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace check_test

namespace check_test {
namespace {

// The renderer draws a broken screen all the same, and says what is broken as a check does.
TEST(RenderBrokenGameFolder, PictureIsMadeAndTheProblemsAreListed) {
    TempWorkingDir temp;
    const std::string game = CopyDefaultScreen(temp.Path().string());
    // Three numbers instead of four leave Enter without a usable placement, yet the picture must
    // still be made.
    ReplaceLine(fs::path(game) / "CLogin.ini", "Enter=", "Enter=268,428,264");
    const fs::path picture = temp.Path() / "broken.png";
    const CheckerRun run = RunChecker({game, "--render", picture.string(), "--size", "640x480", "--state", "prompt"});
    // The status reports the problem found, even though the rendering itself succeeded.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("CLogin.ini:12: ", 0), 0u) << run.out;
    ASSERT_TRUE(fs::is_regular_file(picture)) << run.err;
    const std::string bytes = Read(picture);
    // The size is read from bytes 16 to 23, so a shorter file must end the test here, before the
    // indexing below.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The PNG header's width and height (big-endian, bytes 16 to 23).
    const auto number = [&](std::size_t at) {
        // The casts matter because char may be signed. The width 640 is stored as 0, 0, 2, 128,
        // giving 2 * 256 + 128; a signed 128 would turn into -128 and spoil the upper bits.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(number(16), 640);
    EXPECT_EQ(number(20), 480);
    // Once the picture is finished, no file with the .partial.png ending may be left beside it.
    EXPECT_FALSE(fs::exists(picture.string() + ".partial.png"));
}

}  // namespace
}  // namespace check_test
