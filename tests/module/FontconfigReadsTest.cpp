// Fontconfig's configuration (36 files here, several milliseconds) is read once in a game's
// process: the toolkit's read is the process's, whatever else in the process uses fontconfig
// before or after the screens are built. Counted in a child process by the opens of fonts.conf.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FontconfigReadsTest, AGameWithTwoScreensAndFontconfigOfItsOwnReadsTheConfigurationOnce) {
    // The game asks for the font's folder before its screens, or the first build asks
    // fontconfig itself (beside the look's loading, ended before the build returns: exit 6 is
    // a thread left running, 7 a font group without fontconfig's folder).
    for (const char* when : {"", "--first-in-build"}) {
        SCOPED_TRACE(*when ? when : "asked before the screens");
        std::vector<std::string> command = {TEVRANO_FONT_STARTUP_PROBE};
        if (*when) command.push_back(when);
        const ChildResult child = RunChild(command, TEVRANO_FONTCONFIG_READ_COUNTER);
        ASSERT_EQ(child.exitCode, 0) << child.err;
        EXPECT_NE(child.out.find("screens built, fontconfig answered\n"), std::string::npos) << child.out;
        EXPECT_NE(child.err.find("fonts.conf reads: 1\n"), std::string::npos) << child.err;
    }
}

}  // namespace
