// After Release the password the player typed is gone from the process: a child process types
// it into the real screen, releases the screen, and the test takes a core dump of the child
// with gdb's gcore and searches it for the password in UTF-32 (CEGUI's strings), UTF-16 (the
// platform's) and UTF-8. The password is never a literal: it is made one character at a time,
// so the only copies are the ones the program made.
#include "FileBytes.h"
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>

namespace {

constexpr std::size_t kPasswordLength = 24;

// A sanitized process maps terabytes of shadow memory, and gcore dumps it all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The password's n-th character, computed: "Qv8Kx2Lm9Rt4Wz6Pb3Hn7Jc5" never sits in the binary.
char32_t PasswordCharacter(std::size_t n) {
    static const unsigned char kScrambled[kPasswordLength] = {0x0b, 0x2c, 0x62, 0x11, 0x22, 0x68, 0x16, 0x37,
                                                              0x63, 0x08, 0x2e, 0x6e, 0x0d, 0x20, 0x6c, 0x0a,
                                                              0x38, 0x69, 0x12, 0x34, 0x6d, 0x10, 0x39, 0x6f};
    return static_cast<char32_t>(kScrambled[n] ^ 0x5A);
}

// A string as alive as the edit box's was, kept by the child while it is dumped: each password
// character with its case bit flipped. Finding it shows the dump holds CEGUI's strings.
char32_t CanaryCharacter(std::size_t n) { return PasswordCharacter(n) ^ 0x20; }

// The byte patterns of a string in the three encodings the program uses.
std::vector<std::pair<std::string, std::string>> Patterns(char32_t (*character)(std::size_t)) {
    std::string utf8;
    std::string utf16;
    std::string utf32;
    for (std::size_t n = 0; n < kPasswordLength; ++n) {
        const char c = static_cast<char>(character(n));  // ASCII
        utf8 += c;
        utf16 += c;
        utf16 += '\0';
        utf32 += c;
        utf32.append(3, '\0');
    }
    return {{"UTF-8", utf8}, {"UTF-16", utf16}, {"UTF-32", utf32}};
}

std::size_t CountOf(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
    return count;
}

bool WaitReadable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) == 1;
}

// In the child: the player's session on the screen, ending with Release.
enum class Ending { Released, SubmittedThenReleased, CeguiShutDownThenReleased };

int PlayAndRelease(void* root, Ending ending) {
    RecordingLogin login;
    if (login.Create(root) != 0 || login.Show(true) != 0) return 10;
    GUI::ClientFramePump(0.016);
    LoginTest::Click("background.pName");
    LoginTest::Type(U"player");
    LoginTest::Click("background.pPasd");
    for (std::size_t n = 0; n < kPasswordLength; ++n) GUI::ClientChar(static_cast<unsigned int>(PasswordCharacter(n)));
    if (login.GetPassword().GetLength() != static_cast<int>(kPasswordLength)) return 11;
    if (ending == Ending::SubmittedThenReleased) {
        GUI::ClientKeyDown(28);  // Return in the password box submits
        GUI::ClientKeyUp(28);
        if (login.logins != 1) return 12;
        login.SetWaitCursor(true);
    }
    if (ending == Ending::CeguiShutDownThenReleased) CEGUI::System::destroy();  // the child's copy
    login.Release();  // no frame since: the windows wait in CEGUI's dead pool
    static CEGUI::String* canary = new CEGUI::String;
    for (std::size_t n = 0; n < kPasswordLength; ++n) *canary += static_cast<CEGUI::utf32>(CanaryCharacter(n));
    return 0;
}

}  // namespace

TEST_F(LoginTest, AfterReleaseThePasswordIsNowhereInTheProcessesMemory) {
    if (kSanitized) GTEST_SKIP() << "a core dump of a sanitized process is its whole shadow memory";
    ASSERT_EQ(0, std::system("command -v gcore >/dev/null 2>&1")) << "gdb's gcore (package gdb) is needed";
    for (Ending ending : {Ending::Released, Ending::SubmittedThenReleased, Ending::CeguiShutDownThenReleased}) {
        SCOPED_TRACE(static_cast<int>(ending));
        int ready[2];
        int done[2];
        ASSERT_EQ(0, ::pipe(ready));
        ASSERT_EQ(0, ::pipe(done));
        const pid_t child = ::fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);  // gdb may attach, under Yama too
            const char result = static_cast<char>(PlayAndRelease(m_cegui.Root(), ending));
            (void)!::write(ready[1], &result, 1);
            char go = 0;
            (void)!::read(done[0], &go, 1);
            ::_exit(0);
        }
        char result = -1;
        ASSERT_TRUE(WaitReadable(ready[0], 60000)) << "the child never got ready";
        ASSERT_EQ(1, ::read(ready[0], &result, 1));
        EXPECT_EQ(0, result) << "the child's session failed";

        const std::filesystem::path core = m_dir.Path() / ("core." + std::to_string(child));
        // The file size limit keeps a dump that goes wrong from filling the disk.
        const std::string command = "ulimit -f 4194304; gcore -o '" + (m_dir.Path() / "core").string() + "' " +
                                    std::to_string(child) + " >'" + (m_dir.Path() / "gcore.log").string() + "' 2>&1";
        const int dumped = std::system(command.c_str());
        (void)!::write(done[1], "x", 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
        ASSERT_EQ(0, dumped) << m_dir.ReadFile("gcore.log");
        const std::string dump = ReadWholeFile(core);
        ASSERT_GT(dump.size(), 1000000u) << "no usable core dump";
        EXPECT_LE(1u, CountOf(dump, Patterns(&CanaryCharacter)[2].second)) << "the dump holds CEGUI's live strings";
        for (const auto& [encoding, bytes] : Patterns(&PasswordCharacter)) {
            EXPECT_EQ(0u, CountOf(dump, bytes)) << "the password in " << encoding;
        }
        std::filesystem::remove(core);
    }
}
