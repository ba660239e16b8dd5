// Fontconfig's configuration (36 files here, several milliseconds) is read once in a game's
// process: the toolkit's read is the process's, whatever else in the process uses fontconfig
// before or after the screens are built. Counted in a child process by the opens of fonts.conf.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FontconfigReadsTest, AGameWithTwoScreensAndFontconfigOfItsOwnReadsTheConfigurationOnce) {
    const ChildResult child = RunChild({TEVRANO_FONT_STARTUP_PROBE}, TEVRANO_FONTCONFIG_READ_COUNTER);
    ASSERT_EQ(child.exitCode, 0) << child.err;
    EXPECT_NE(child.out.find("screens built, fontconfig answered\n"), std::string::npos) << child.out;
    EXPECT_NE(child.err.find("fonts.conf reads: 1\n"), std::string::npos) << child.err;
}

}  // namespace
