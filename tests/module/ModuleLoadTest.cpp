// Loading the real library in child processes, with the socket layer available and with it
// taken away (socket() interposed by a preloaded library): through the loader, and linked
// directly.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
const std::string kNotice = "网络套接字初始化失败，无法加载登录模块。";

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

struct LoaderCase {
    const char* label;
    std::string name;  // what the client passes to LoadLibraryW
    bool socketsBlocked;
    const char* handleLine;
    bool noticeShown;
};

void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.label; }

class LoadThroughLoader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(LoadThroughLoader, GivesAHandleOnlyWhenTheStartUpAccepts) {
    const LoaderCase& c = GetParam();
    const ChildResult child = RunChild({TEVRANO_LOAD_PROBE, c.name}, c.socketsBlocked ? TEVRANO_SOCKET_BLOCKER : "");
    ASSERT_EQ(child.exitCode, 0) << child.err;
    EXPECT_NE(child.out.find(c.handleLine), std::string::npos) << child.out;
    // The notice goes once to standard error and once to the loading client's hook, as an OK box.
    EXPECT_EQ(Count(child.err, kNotice), c.noticeShown ? 1 : 0) << child.err;
    EXPECT_EQ(Count(child.out, "hook[0]: " + kNotice + "\n"), c.noticeShown ? 1 : 0) << child.out;
    EXPECT_EQ(child.out.find("hook[") != std::string::npos, c.noticeShown) << child.out;
    if (std::string(c.handleLine) == "handle=yes error=0") {
        EXPECT_NE(child.out.find("TevranoLoginVersion=1.0.0.1\n"), std::string::npos) << child.out;
        EXPECT_NE(child.out.find("TevranoLoginInternalName=TevranoLogin.dll\n"), std::string::npos) << child.out;
        EXPECT_NE(child.out.find("freed=1\n"), std::string::npos) << child.out;
        EXPECT_EQ(child.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadThroughLoader,
    ::testing::Values(LoaderCase{"ByPath", TEVRANO_LOGIN_LIBRARY, false, "handle=yes error=0", false},
                      LoaderCase{"ByWindowsName", "TevranoLogin.dll", false, "handle=yes error=0", false},
                      LoaderCase{"ByWindowsNameAnyCase", "TEVRANOLOGIN.DLL", false, "handle=yes error=0", false},
                      LoaderCase{"ByPathWithoutSockets", TEVRANO_LOGIN_LIBRARY, true, "handle=no error=1114", true},
                      LoaderCase{"ByWindowsNameWithoutSockets", "TevranoLogin.dll", true, "handle=no error=1114", true},
                      LoaderCase{"MissingLibrary", "NoSuchModule.dll", false, "handle=no error=126", false}),
    [](const ::testing::TestParamInfo<LoaderCase>& param) { return std::string(param.param.label); });

// Two threads load at the same moment, round after round: with the socket layer taken away every
// load is refused (no handle, ERROR_DLL_INIT_FAILED), never handed the half-refused library the
// other thread is unloading; with it, every load gets a working handle.
struct ConcurrentCase {
    const char* label;
    bool socketsBlocked;
    const char* expected;
};

void PrintTo(const ConcurrentCase& c, std::ostream* os) { *os << c.label; }

class ConcurrentLoads : public ::testing::TestWithParam<ConcurrentCase> {};

constexpr int kConcurrentRounds = 300;

TEST_P(ConcurrentLoads, EveryLoadOfEveryRoundGetsTheStartUpsAnswer) {
    const ConcurrentCase& c = GetParam();
    const ChildResult child =
        RunChild({TEVRANO_CONCURRENT_LOAD_PROBE, TEVRANO_LOGIN_LIBRARY, std::to_string(kConcurrentRounds), c.expected},
                 c.socketsBlocked ? TEVRANO_SOCKET_BLOCKER : "");
    ASSERT_EQ(child.exitCode, 0) << "the probe did not finish (deadlock or crash)\n" << child.out;
    EXPECT_EQ(child.out, "rounds=" + std::to_string(kConcurrentRounds) + " unexpected=0\n");
    if (c.socketsBlocked) {
        EXPECT_EQ(Count(child.err, kNotice), 2 * kConcurrentRounds);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConcurrentLoads,
                         ::testing::Values(ConcurrentCase{"WithoutSockets", true, "refused"},
                                           ConcurrentCase{"WithSockets", false, "loaded"}),
                         [](const ::testing::TestParamInfo<ConcurrentCase>& param) {
                             return std::string(param.param.label);
                         });

// A library that refused its load but cannot be unloaded stays mapped with its start-up done:
// every later load is refused as well, never handed that library.
TEST(ConcurrentLoadsOfAResidentLibrary, EveryLoadAfterARefusalIsRefusedToo) {
    const ChildResult child = RunChild({TEVRANO_CONCURRENT_LOAD_PROBE, TEVRANO_RESIDENT_PROBE_LIBRARY, "20", "refused"},
                                       TEVRANO_SOCKET_BLOCKER);
    ASSERT_EQ(child.exitCode, 0) << "the probe did not finish (deadlock or crash)\n" << child.out;
    EXPECT_EQ(child.out, "rounds=20 unexpected=0\n");
    EXPECT_EQ(Count(child.err, "probe: InitInstance"), 1) << child.err;
}

TEST(LoadLinkedDirectly, RunsMainWhenTheStartUpAccepts) {
    const ChildResult child = RunChild({TEVRANO_DIRECT_CLIENT}, "");
    EXPECT_EQ(child.exitCode, 0) << child.err;
    EXPECT_EQ(child.out, "main ran with TevranoLogin.dll 1.0.0.1\n");
    EXPECT_EQ(child.err, "");
}

TEST(LoadLinkedDirectly, StopsTheProcessBeforeMainWhenTheStartUpRefuses) {
    const ChildResult child = RunChild({TEVRANO_DIRECT_CLIENT}, TEVRANO_SOCKET_BLOCKER);
    EXPECT_EQ(child.exitCode, 127);
    EXPECT_EQ(child.out, "");
    EXPECT_EQ(child.err, kNotice + "\n");
}

}  // namespace
