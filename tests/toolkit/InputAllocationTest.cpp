// Keys and clicks through the client entry points allocate nothing once the screen is up: this
// program counts every operator new while a shown screen takes Tabs, keys and button clicks.
// (Its own program, as it replaces the global operator new.)
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <atomic>
#include <cstdlib>
#include <new>

// AddressSanitizer keeps its own operator new, which it checks against the matching delete:
// allocations are counted in the plain build.
#if !defined(__SANITIZE_ADDRESS__)

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* AllocateOrNull(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void* Allocate(std::size_t size) {
    if (void* memory = AllocateOrNull(size)) return memory;
    throw std::bad_alloc();
}

// Counts the allocations `body` makes.
template <typename Body>
long AllocationsOf(Body&& body) {
    g_allocations = 0;
    g_counting = true;
    body();
    g_counting = false;
    return g_allocations;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
// The nothrow forms too: every form that frees with the replaced delete allocates here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

// A listener whose callbacks allocate nothing themselves.
class CountingScreen : public GUICreateEx {
public:
    int clicks = 0;
    int tabs = 0;
    void OnSystemClickEvent(CString&, int, int, CString) override { ++clicks; }
    void OnGuiListenKey(int, int scanCode) override { tabs += scanCode == 15; }
};

}  // namespace

TEST_F(ToolkitTest, KeysAndClicksOnAShownScreenAllocateNothing) {
    RecordingScreen builder;
    const BuiltScreen built = BuildShown(builder);
    CountingScreen listener;
    ASSERT_EQ(0, builder.CreateListener(nullptr, u"background.pRealBack", false));
    ASSERT_EQ(0, listener.CreateListener(nullptr, u"background.pRealBack", true));
    built.name->SetActive();
    constexpr unsigned int kTab = 15;
    constexpr unsigned int kF5 = 63;
    // Once each first: CEGUI and the toolkit may set things up on first use.
    GUI::ClientKeyDown(kTab);
    GUI::ClientKeyUp(kTab);
    HeadlessCegui::Click(*built.enter->GetCeguiWindow());
    ASSERT_EQ(1, listener.clicks);

    EXPECT_EQ(0, AllocationsOf([] {
                  for (int i = 0; i < 50; ++i) {
                      GUI::ClientKeyDown(kTab);
                      GUI::ClientKeyUp(kTab);
                      GUI::ClientKeyDown(kF5);
                      GUI::ClientKeyUp(kF5);
                  }
              }));
    EXPECT_EQ(2 + 100, listener.tabs);
    const CEGUI::Vector2f enter = HeadlessCegui::CentreOf(*built.enter->GetCeguiWindow());
    EXPECT_EQ(0, AllocationsOf([&enter] {
                  for (int i = 0; i < 50; ++i) {
                      GUI::ClientMouseMove(enter.d_x, enter.d_y);
                      GUI::ClientMouseButtonDown(0);
                      GUI::ClientMouseButtonUp(0);
                  }
              }));
    EXPECT_EQ(51, listener.clicks);
    listener.CreateListener(nullptr, u"background.pRealBack", false);
}

#else

TEST_F(ToolkitTest, KeysAndClicksOnAShownScreenAllocateNothing) {
    GTEST_SKIP() << "allocations are counted in the plain build, where operator new is the program's";
}

#endif
