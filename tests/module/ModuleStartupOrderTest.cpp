// The platform's regular-library start-up, seen from a library that reports each step: the
// application object exists before InitInstance, which runs once on the loading thread;
// ExitInstance runs before the application object is destroyed, at unload after an accepted
// load and at once after a refused one.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string LoadingThread(const std::string& out) {
    const std::string key = "loading thread=";
    const std::size_t at = out.find(key);
    if (at == std::string::npos) return "?";
    return out.substr(at + key.size(), out.find('\n', at) - at - key.size());
}

struct OrderCase {
    const char* label;
    bool socketsBlocked;
    const char* handleLine;
    // what the library says after "InitInstance thread=<loading thread>"
    const char* afterInitInstance;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

class StartupOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StartupOrder, FollowsTheApplicationObjectsLife) {
    const OrderCase& c = GetParam();
    const ChildResult child =
        RunChild({TEVRANO_LOAD_PROBE, TEVRANO_STARTUP_PROBE_LIBRARY}, c.socketsBlocked ? TEVRANO_SOCKET_BLOCKER : "");
    ASSERT_EQ(child.exitCode, 0) << child.err;
    EXPECT_NE(child.out.find(c.handleLine), std::string::npos) << child.out;
    EXPECT_EQ(child.err,
              "probe: CProbeApp\nprobe: InitInstance thread=" + LoadingThread(child.out) + "\n" + c.afterInitInstance)
        << child.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupOrder,
    ::testing::Values(
        // Accepted: statics made after the attach go before the detach, the object last.
        OrderCase{"Accepted", false, "handle=yes error=0\n",
                  "probe: later static\nprobe: ~later static\nprobe: ExitInstance\nprobe: ~CProbeApp\n"},
        // Refused: ExitInstance at once, then the loader unloads the library.
        OrderCase{"Refused", true, "handle=no error=1114\n",
                  "probe: ExitInstance\nprobe: later static\nprobe: ~later static\nprobe: ~CProbeApp\n"}),
    [](const ::testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.label); });
}  // namespace
