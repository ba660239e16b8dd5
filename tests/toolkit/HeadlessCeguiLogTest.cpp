#include "HeadlessCegui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The fixture's CEGUI log is there while the System lives and is readable, and a test that
// passes leaves no log file behind in the temporary directory.
TEST(HeadlessCeguiLog, PassingTestLeavesNoLogFileBehind) {
    std::string logFile;
    {
        HeadlessCegui cegui;
        logFile = cegui.LogFile();
        EXPECT_TRUE(std::filesystem::exists(logFile)) << logFile;
        EXPECT_NE(std::string::npos, cegui.LogText().find("CEGUI::System singleton created")) << cegui.LogText();
    }
    EXPECT_FALSE(std::filesystem::exists(logFile)) << logFile;
}
