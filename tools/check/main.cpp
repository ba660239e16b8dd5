// TevranoLoginCheck: checks a game folder's login screen files by building the real screen, or
// renders that screen into a picture. See docs/formats.md, "Checking your screen".
//   exit 0: clean (and no output), 1: problems (listed), 2: could not run.
#include "CheckOptions.h"
#include "Report.h"
#include "ScreenCheck.h"
#include "ScreenLanguage.h"
#include "ScreenRender.h"

#include <sys/stat.h>
#include <exception>
#include <iostream>

namespace {

constexpr int kClean = 0;
constexpr int kProblems = 1;
constexpr int kCouldNotRun = 2;

int CouldNotRun(const std::string& why) {
    std::cerr << "TevranoLoginCheck: " << screen_check::Shown(why) << '\n';
    return kCouldNotRun;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace screen_check;
    CheckOptions options;
    std::string error;
    if (!ParseCheckOptions(argc, argv, options, error)) {
        std::cerr << "TevranoLoginCheck: " << Shown(error) << '\n' << UsageText();
        return kCouldNotRun;
    }
    if (options.help) {
        std::cout << UsageText();
        return kClean;
    }
    struct stat folder {};
    if (::stat(options.gameDir.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        return CouldNotRun("no game folder " + options.gameDir);
    }

    if (!ChooseScreenLanguage(options, error)) return CouldNotRun(error);

    Problems problems;
    bool ran = false;
    try {
        ran =
            options.renderPath.empty() ? CheckScreen(options, problems, error) : RenderScreen(options, problems, error);
    } catch (const std::exception& caught) {
        error = caught.what();  // an exception of OGRE's or CEGUI's that got past their guards
    }
    if (!ran) return CouldNotRun(error);
    if (options.json) {
        WriteJson(std::cout, problems);
    } else {
        WriteText(std::cout, problems);
    }
    return problems.empty() ? kClean : kProblems;
}
