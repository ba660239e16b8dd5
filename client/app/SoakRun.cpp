#include "SoakRun.h"

#include "ClientRecord.h"
#include "GameWindow.h"
#include "SampleLogin.h"

#include <CEGUI/ImageManager.h>
#include <CEGUI/WindowManager.h>
#include <OgreTextureManager.h>
#include <QmrGui/ClientInput.h>
#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <iostream>
#include <string>

// AddressSanitizer keeps the heap in an allocator of its own, where the C library's counts
// read 0: the soak asks that allocator instead.
#if defined(__SANITIZE_ADDRESS__)
#define TEVRANO_SOAK_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEVRANO_SOAK_ASAN_HEAP 1
#endif
#endif
#ifdef TEVRANO_SOAK_ASAN_HEAP
// The sanitizer runtime's count (sanitizer/allocator_interface.h, which GCC does not ship).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Resident memory in KiB, from /proc/self/status.
long ResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// What the heap has handed out and not had back, in KiB, and who counted it.
#ifdef TEVRANO_SOAK_ASAN_HEAP
long HeapInUseKib() { return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024); }
const char* const kHeapMeasure = "AddressSanitizer's allocator, bytes allocated and not freed";
#else
long HeapInUseKib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);  // small blocks and mapped ones
}
const char* const kHeapMeasure = "the C library's mallinfo2, small blocks and mapped ones";
#endif

std::size_t CeguiWindowCount() {
    std::size_t count = 0;
    for (auto windows = CEGUI::WindowManager::getSingleton().getIterator(); !windows.isAtEnd(); ++windows) ++count;
    return count;
}

std::size_t OgreTextureCount() {
    std::size_t count = 0;
    for (const auto& entry : Ogre::TextureManager::getSingleton().getResourceIterator()) {
        (void)entry;
        ++count;
    }
    return count;
}

}  // namespace

int RunSoak(GameWindow& window, SampleLogin& login, ClientRecord& record, int cycles, const std::string& reportPath) {
    std::ofstream report(reportPath);
    if (!report) {
        std::cerr << "[client] cannot write the soak report " << reportPath << '\n';
        return 1;
    }
    report << "# heap_kib: " << kHeapMeasure << "\n";
    report << "cycle ogre_textures_shown ogre_textures ogre_texture_kib rss_kib heap_kib cegui_windows cegui_images\n";
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        login.Create(&record);  // the background and the imageset picture, uploaded afresh
        login.Show(true);
        // Text in the account box and a message box, so the font draws Latin and Chinese too.
        login.SetDefaultUserName(u"demo 静默玩家");
        login.MyMsg(u"登录成功");
        for (int frame = 0; frame < 3; ++frame) {
            GUI::ClientFramePump(0.016);
            window.RenderFrame();
        }
        const std::size_t texturesShown = OgreTextureCount();
        login.Release();
        window.RenderFrame();
        report << cycle << ' ' << texturesShown << ' ' << OgreTextureCount() << ' '
               << Ogre::TextureManager::getSingleton().getMemoryUsage() / 1024 << ' ' << ResidentKib() << ' '
               << HeapInUseKib() << ' ' << CeguiWindowCount() << ' '
               << CEGUI::ImageManager::getSingleton().getImageCount() << '\n';
    }
    report.flush();
    std::cerr << "[client] soak: " << cycles << " rounds of Create and Release, report in " << reportPath << '\n';
    return report ? 0 : 1;
}
