// libFuzzer entry for the login screen under input: each input builds the default screen
// (assets/screen) with CGuiLogin::Create on CEGUI's NullRenderer in a temporary game folder,
// shows it, feeds it a sequence of key presses and releases, characters, input method
// compositions, lock states, mouse moves, button presses and releases, wheel turns, display
// sizes and frame times decoded from the bytes, and releases it. The screen's
// files are put back before every input, so each input starts from the same folder. Whatever
// comes in, nothing crashes or trips a sanitizer, and Release leaves CEGUI with as many windows
// as before Create.
#include "HeadlessCegui.h"
#include "TempWorkingDir.h"

#include <CEGUI/Logger.h>
#include <CEGUI/Renderer.h>
#include <CEGUI/System.h>
#include <QmrGui/ClientInput.h>
#include <TevranoLogin/GuiLogin.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// The client: every callback answers as a game does (a login attempt is "sent", nothing quits).
class FuzzLogin : public CGuiLogin {
public:
    int OnExit() override { return 0; }
    int OnRegister() override { return 0; }
    int OnLogin() override { return 0; }
};

// One game folder and one CEGUI for the whole run. CEGUI stays until the process ends: its
// modules are already unloaded when exit handlers run. The folder goes at exit.
TempWorkingDir* g_pFolder = nullptr;
HeadlessCegui* g_pCegui = nullptr;
std::size_t g_windowsBefore = 0;

void PutScreenFilesBack() {
    namespace fs = std::filesystem;
    const fs::path source(TEVRANO_SCREEN_ASSETS_DIR);
    const fs::path& target = g_pFolder->Path();
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Files the screen may have left (a settings write's temporary) go too.
    for (const fs::directory_entry& entry : fs::directory_iterator(target)) {
        if (!fs::exists(source / entry.path().filename())) fs::remove_all(entry.path());
    }
}

// Reads the input as a list of (kind, value) events.
class EventReader {
public:
    EventReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_next < m_size; }
    std::uint8_t Byte() { return m_next < m_size ? m_data[m_next++] : 0; }
    std::uint32_t Word() {
        std::uint32_t value = Byte();
        value |= static_cast<std::uint32_t>(Byte()) << 8;
        value |= static_cast<std::uint32_t>(Byte()) << 16;
        return value;
    }
    std::uint32_t Long() { return Word() | static_cast<std::uint32_t>(Byte()) << 24; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_next = 0;
};

// Scan codes a player uses on this screen, so that most key events mean something to it:
// Escape, Backspace, Tab, Return, the arrows, Home, End, Delete, the keypad's Enter.
constexpr unsigned int kUsefulKeys[] = {0x01, 0x0E, 0x0F, 0x1C, 0xC8, 0xD0, 0xCB, 0xCD, 0xC7, 0xCF, 0xD3, 0x9C};

// A key code: one the screen uses, any byte (CEGUI's scan codes and the gaps between them), or
// any number a client could pass (most of them no key at all).
unsigned int KeyFrom(std::uint8_t chooser, EventReader& events) {
    switch (chooser % 3) {
        case 0: return kUsefulKeys[events.Byte() % (sizeof(kUsefulKeys) / sizeof(kUsefulKeys[0]))];
        case 1: return events.Byte();
        default: return events.Long();
    }
}

void Feed(EventReader& events) {
    constexpr int kMaxEvents = 256;
    for (int i = 0; i < kMaxEvents && events.More(); ++i) {
        const std::uint8_t kind = events.Byte();
        switch (kind % 12) {
            case 0: GUI::ClientKeyDown(KeyFrom(kind >> 3, events)); break;
            case 1: GUI::ClientKeyUp(KeyFrom(kind >> 3, events)); break;
            case 2: GUI::ClientChar(events.Word()); break;
            case 3: {
                // Anywhere on the 800 x 600 display, and a little outside it.
                const float x = static_cast<float>(events.Byte()) * 900.0f / 255.0f - 50.0f;
                const float y = static_cast<float>(events.Byte()) * 700.0f / 255.0f - 50.0f;
                GUI::ClientMouseMove(x, y);
                break;
            }
            case 4: GUI::ClientMouseButtonDown(events.Byte() % 4); break;
            case 5: GUI::ClientMouseButtonUp(events.Byte() % 4); break;
            case 6: GUI::ClientFramePump(static_cast<double>(events.Byte()) / 50.0); break;
            case 8: {
                // An input method's composition: up to 40 bytes as they come (often not UTF-8).
                char text[41] = {};
                const std::size_t length = events.Byte() % sizeof(text);
                for (std::size_t at = 0; at < length; ++at) text[at] = static_cast<char>(events.Byte());
                GUI::ClientComposition(text);
                break;
            }
            case 9: {
                const std::uint8_t locks = events.Byte();
                GUI::ClientLockState((locks & 1) != 0, (locks & 2) != 0);
                break;
            }
            case 10: {
                // A new display size, from a pixel to a large monitor, or none at all.
                const float width = static_cast<float>(events.Byte()) * 16.0f;
                const float height = static_cast<float>(events.Byte()) * 16.0f;
                GUI::ClientDisplaySize(width, height);
                break;
            }
            case 11: GUI::ClientMouseWheel(static_cast<float>(static_cast<std::int8_t>(events.Byte())) / 4.0f); break;
            default: {
                // A whole click where the mouse is.
                const int button = events.Byte() % 3;
                GUI::ClientMouseButtonDown(button);
                GUI::ClientMouseButtonUp(button);
                break;
            }
        }
    }
}

}  // namespace

// The game folder becomes the working directory here: give the fuzzer absolute corpus paths.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_pFolder = new TempWorkingDir();
    g_pCegui = new HeadlessCegui();
    // Every input builds and releases a screen; at CEGUI's informative level that is megabytes
    // of log a minute for nothing. Errors only, and a run that ends normally removes the file
    // (a crashed one keeps it).
    CEGUI::Logger::getSingleton().setLoggingLevel(CEGUI::Errors);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove(g_pCegui->LogFile(), error);
        delete g_pFolder;
        g_pFolder = nullptr;
    });
    g_windowsBefore = g_pCegui->WindowCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PutScreenFilesBack();
    auto login = std::make_unique<FuzzLogin>();
    login->Create(g_pCegui->Root());
    login->Show(true);
    EventReader events(data, size);
    Feed(events);
    login->Release();
    login.reset();
    // The next input starts at the usual size.
    if (g_pCegui->System().getRenderer()->getDisplaySize() != CEGUI::Sizef(800.0f, 600.0f))
        GUI::ClientDisplaySize(800.0f, 600.0f);
    Require(g_pCegui->WindowCount() == g_windowsBefore);
    return 0;
}
