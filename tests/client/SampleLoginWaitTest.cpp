// The sample client's login against the screen's ten-second wait, on the real library over
// CEGUI's NullRenderer and a real loopback peer that answers when the test says: the game stops
// waiting in the very frame the screen shows 连接超时, so an answer read after it never puts
// 登录成功 over it; an answer before it ends the wait. The frames are 16.66666 ms, as a 60 Hz
// display gives them: the toolkit counts each in whole microseconds (16667), so its ten
// seconds end a frame before a sum of the frames' seconds reaches ten.
#include "SampleLogin.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/ResourceSetup.h>

#include <TempWorkingDir.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace client_test {
namespace {

constexpr double kFrameSeconds = 0.01666666;
constexpr int kTimeOutFrame = 600;  // the first frame whose pump has counted ten seconds

struct Record {
    CEGUI::System* pSystem = nullptr;
};

// A login server of the test's own on 127.0.0.1: takes one connection and answers OK when told.
class Peer {
public:
    Peer() {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), length);
        listen(m_listener, 1);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Peer() {
        if (m_client >= 0) close(m_client);
        close(m_listener);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    unsigned short Port() const { return m_port; }
    // Takes the game's connection (it is already made: connect on loopback completes at once).
    bool Accept() {
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, 5000) != 1) return false;
        m_client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_client >= 0;
    }
    // Answers OK and returns once the game's side holds the answer (acknowledged) or has hung up.
    void AnswerOk() {
        send(m_client, "OK\n", 3, MSG_NOSIGNAL);
        for (int i = 0; i < 1000; ++i) {
            int unacknowledged = 0;
            if (ioctl(m_client, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0) return;
            char request[256];
            const ssize_t got = recv(m_client, request, sizeof request, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN)) return;  // the game hung up
            poll(nullptr, 0, 2);
        }
        ADD_FAILURE() << "the answer was neither taken nor refused";
    }

private:
    int m_listener = -1;
    int m_client = -1;
    unsigned short m_port = 0;
};

class SampleLoginWaitTest : public ::testing::Test {
protected:
    SampleLoginWaitTest() {
        std::filesystem::copy(TEVRANO_DEFAULT_SCREEN, m_dir.Path(), std::filesystem::copy_options::recursive);
        new CEGUI::DefaultLogger();
        CEGUI::Logger::getSingleton().setLogFilename((m_dir.Path() / "CEGUI.log").string().c_str(), false);
        CEGUI::Exception::setStdErrEnabled(false);
        m_pRenderer = &CEGUI::NullRenderer::create();
        m_pRenderer->setDisplaySize(CEGUI::Sizef(800, 600));
        CEGUI::System::create(*m_pRenderer, &m_provider);
        EXPECT_TRUE(GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, nullptr));
    }
    ~SampleLoginWaitTest() override {
        CEGUI::System::destroy();
        CEGUI::NullRenderer::destroy(*m_pRenderer);
        delete CEGUI::Logger::getSingletonPtr();
    }

    static std::string MessageText() {
        CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
        CEGUI::Window* box = root ? root->getChildRecursive("background.pBox") : nullptr;
        return box && box->isEffectiveVisible() ? box->getChild("Text")->getText().c_str() : "";
    }

    TempWorkingDir m_dir;
    CEGUI::NullRenderer* m_pRenderer = nullptr;
    CEGUI::DefaultResourceProvider m_provider;
};

TEST_F(SampleLoginWaitTest, AnAnswerReadAfterTheScreensTimeOutIsIgnored) {
    const struct {
        int answerAfterFrame;  // the peer answers once this frame is over
        const char* shown;     // what the screen shows at the end
        const char* logged;    // a part of the game's log
    } rows[] = {
        {kTimeOutFrame - 2, "登录成功", "server: accepted"},
        {kTimeOutFrame - 1, "连接超时", "the game stops waiting"},  // read only after the time-out's pump
        {kTimeOutFrame, "连接超时", "the game stops waiting"},
        {kTimeOutFrame + 30, "连接超时", "the game stops waiting"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("answered after frame " + std::to_string(row.answerAfterFrame));
        Peer peer;
        LoginConnection connection(peer.Port());
        const std::string logPath = (m_dir.Path() / ("callbacks-" + std::to_string(row.answerAfterFrame))).string();
        {
            CallbackLog log(logPath);
            SampleLogin login(connection, log);
            Record record{CEGUI::System::getSingletonPtr()};
            ASSERT_EQ(login.Create(&record), 0);
            login.Show(true);
            login.SetDefaultUserName(u"demo");
            login.SetDefaultPassword(u"secret");
            login.AutoLogin();
            ASSERT_EQ(MessageText(), "请稍后");
            ASSERT_TRUE(peer.Accept());
            for (int frame = 1; frame <= kTimeOutFrame + 40; ++frame) {
                // The frame loop's order: input, the toolkit's pump, the game's login.
                GUI::ClientFramePump(kFrameSeconds);
                login.Update();
                if (frame == kTimeOutFrame - 1) {
                    // The last frame of the wait: it runs unless the answer came already.
                    EXPECT_EQ(MessageText(), row.answerAfterFrame < frame ? "登录成功" : "请稍后");
                }
                if (frame == row.answerAfterFrame) peer.AnswerOk();
            }
            EXPECT_EQ(MessageText(), row.shown);
            login.Release();
        }
        std::stringstream logged;
        logged << std::ifstream(logPath).rdbuf();
        EXPECT_NE(logged.str().find(row.logged), std::string::npos) << logged.str();
    }
}

}  // namespace
}  // namespace client_test
