// The renderer in another language, as an artist runs it on a screen folder of that language:
// with --language (the build's English catalog, or a game's own named by --catalogs, made here
// by msgfmt) the message box's text and its OK label are drawn from the catalog and nothing
// else in the picture changes; a language with no catalog stops the checker with the place it
// looked in.
#include "CheckerRun.h"
#include "Picture.h"

#include <GettextTools.h>
#include <TempWorkingDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace check_test {
namespace {

namespace fs = std::filesystem;
using client_test::Picture;
using client_test::Region;

// The message box covers the design (0,0,800,600); its look draws the panel over 0.25..0.75 x
// 0.36..0.64 of it, the text over 0.27..0.73 x 0.37..0.54 and the OK button over 0.44..0.56 x
// 0.555..0.615.
const Region kPanel{200, 216, 400, 168};
const Region kText{216, 222, 368, 102};
const Region kOk{352, 333, 96, 36};

bool Inside(const Region& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

Picture RenderPrompt(const std::string& game, const fs::path& out, const std::vector<std::string>& language) {
    std::vector<std::string> arguments{game, "--render", out.string(), "--state", "prompt"};
    arguments.insert(arguments.end(), language.begin(), language.end());
    const CheckerRun run = RunChecker(arguments);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return Picture::Load(out.string());
}

TEST(RenderedLanguage, TheMessageBoxIsDrawnFromTheLanguagesCatalogAndNothingElseChanges) {
    TempWorkingDir temp;
    const std::string game = CopyDefaultScreen(temp.Path().string());
    std::string why;
    ASSERT_NE(MakeCatalog(temp.Path() / "catalogs", "fr",
                          "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                          "msgid \"请输入账号\"\nmsgstr \"Saisissez le compte\"\n\n"
                          "msgid \"确定\"\nmsgstr \"Oui\"\n",
                          why),
              "")
        << why;
    const Picture chinese = RenderPrompt(game, temp.Path() / "zh.png", {});
    ASSERT_EQ(chinese.Width(), 800);
    const struct {
        const char* what;
        std::vector<std::string> options;
    } rows[] = {
        {"the build's English catalog", {"--language", "en"}},
        {"a game's own catalog", {"--language", "fr_FR.UTF-8", "--catalogs", (temp.Path() / "catalogs").string()}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Picture translated = RenderPrompt(game, temp.Path() / "translated.png", row.options);
        ASSERT_EQ(translated.Width(), 800);
        ASSERT_EQ(translated.Height(), 600);
        int outside = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                const auto a = chinese.At(x, y);
                const auto b = translated.At(x, y);
                if (!Inside(kPanel, x, y) && (a.r != b.r || a.g != b.g || a.b != b.b)) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << "pixels outside the message box that changed with the language";
        EXPECT_GT(translated.CountLightDifferences(chinese, kText), 100) << "the message is not drawn anew";
        EXPECT_GT(translated.CountLightDifferences(chinese, kOk), 20) << "the OK label is not drawn anew";
    }
}

TEST(RenderedLanguage, ALanguageWithoutACatalogStopsTheCheckerWithWhereItLooked) {
    TempWorkingDir temp;
    const std::string game = CopyDefaultScreen(temp.Path().string());
    const std::string catalogs = (temp.Path() / "catalogs").string();
    fs::create_directories(catalogs);
    for (const auto& arguments : {std::vector<std::string>{game, "--language", "xx", "--catalogs", catalogs},
                                  std::vector<std::string>{game, "--language", "xx", "--catalogs", catalogs, "--render",
                                                           (temp.Path() / "xx.png").string()}}) {
        const CheckerRun run = RunChecker(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("no catalog for the language 'xx' can be read in " + catalogs), std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(temp.Path() / "xx.png"));
    }
}

}  // namespace
}  // namespace check_test
