// The login module's performance pairs: each subject of ours against a reference doing the same
// work without the project, both in this one program on one CEGUI System (NullRenderer), run
// alternating (scripts/run-bench.sh interleaves the repetitions) and read as ratios in the table
// printed at the end. What each pair compares is in bench/README.md.
#include "support/LoginBenchWorld.h"
#include "support/PairTable.h"

#include <OpaquePixels.h>
#include <QmrGui/ClientInput.h>
#include <QmrGuiPicture/BackdropPicture.h>
#include <QmrGuiPicture/PictureDecoder.h>
#include <TevranoLogin/GuiLogin.h>

#include <CEGUI/CEGUI.h>

#include <benchmark/benchmark.h>
#include <png.h>
#include <turbojpeg.h>
#if defined(TEVRANO_BENCH_SPNG)
#include <spng.h>
#endif

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <cstring>
#include <new>
#include <vector>

namespace {

using tevrano_bench::LoginBenchWorld;
using tevrano_bench::World;

long MinorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void CountFaults(benchmark::State& state, long before) {
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(MinorFaults() - before), benchmark::Counter::kAvgIterations);
}

// A login whose register callback counts, so a click's arrival can be checked.
class CountingLogin : public CGuiLogin {
public:
    int OnRegister() override {
        ++m_nRegisters;
        return 0;
    }
    int m_nRegisters = 0;
};

// --- background: Create+Release with the picture, without it, and the bare decode ---

// Create and Release of the login screen in the current game folder, with the page faults.
void CreateReleaseLoop(benchmark::State& state) {
    CGuiLogin login;
    const long faults = MinorFaults();
    for (auto _ : state) {
        login.Create(World().Root());
        login.Release();
        CEGUI::WindowManager::getSingleton().cleanDeadPool();
    }
    CountFaults(state, faults);
}

void BM_Background_Ours(benchmark::State& state) {
    World().EnterBackgroundFolder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CreateReleaseLoop(state);
}

void BM_Screen_Ours(benchmark::State& state) {
    World().EnterPlainFolder();
    CreateReleaseLoop(state);
}

// A fresh handle per decode, as the toolkit does, into a buffer allocated per decode.
void BM_BareDecode(benchmark::State& state) {
    const std::vector<unsigned char>& jpeg =
        World().BackgroundBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const long faults = MinorFaults();
    for (auto _ : state) {
        tjhandle handle = tjInitDecompress();
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colorspace);
        auto* pixels = static_cast<unsigned char*>(
            ::operator new(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4));
        tjDecompress2(handle, jpeg.data(), jpeg.size(), pixels, width, 0, height, TJPF_RGBA, 0);
        benchmark::DoNotOptimize(pixels);
        tjDestroy(handle);
        ::operator delete(pixels);
    }
    CountFaults(state, faults);
}

// The floor of the background pair: the same bare decode, each after a build of the screen
// without a picture (as ours decodes after the rest of a build), read minus that build.
void BM_BareDecodeAfterBuild(benchmark::State& state) {
    const std::vector<unsigned char>& jpeg =
        World().BackgroundBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    World().EnterPlainFolder();
    CGuiLogin login;
    for (auto _ : state) {
        login.Create(World().Root());
        login.Release();
        CEGUI::WindowManager::getSingleton().cleanDeadPool();
        tjhandle handle = tjInitDecompress();
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colorspace);
        auto* pixels = static_cast<unsigned char*>(
            ::operator new(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4));
        tjDecompress2(handle, jpeg.data(), jpeg.size(), pixels, width, 0, height, TJPF_RGBA, 0);
        benchmark::DoNotOptimize(pixels);
        tjDestroy(handle);
        ::operator delete(pixels);
    }
}

// The toolkit's decoder alone on the same file (read from the game folder, fresh handle).
void BM_ToolkitDecode(benchmark::State& state) {
    World().EnterBackgroundFolder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const long faults = MinorFaults();
    for (auto _ : state) {
        GUI::RgbaPicture picture = GUI::DecodePictureFile("Background/login.jpg");
        benchmark::DoNotOptimize(picture.pixels);
        GUI::ReleasePicture(picture);
    }
    CountFaults(state, faults);
}

// --- the backdrop's blurred copy of the background, made once per load, against the decode ---

// The copy of the freshly decoded picture, as SetImageFromData makes it after the decode.
void BM_BackdropCopy(benchmark::State& state) {
    const std::vector<unsigned char>& jpeg =
        World().BackgroundBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colorspace);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    tjDecompress2(handle, jpeg.data(), jpeg.size(), pixels.data(), width, 0, height, TJPF_RGBA, 0);
    tjDestroy(handle);
    for (auto _ : state) {
        GUI::BackdropPicture copy = GUI::MakeBackdropPicture(pixels.data(), width, height);
        benchmark::DoNotOptimize(copy.pixels.data());
    }
}

// --- the opacity pass: the module's own routine against memset of the same bytes ---

std::vector<char>& OpacityBuffer(std::size_t bytes) {
    static std::vector<char> buffer;
    if (buffer.size() != bytes) buffer.assign(bytes, '\x10');
    return buffer;
}

void BM_Opacity_Ours(benchmark::State& state) {
    const std::size_t pixels = static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(1));
    std::vector<char>& buffer = OpacityBuffer(pixels * 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer.data());
        TevranoLogin::MakePixelsOpaque(buffer.data(), pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * static_cast<std::int64_t>(pixels * 4)));
}

void BM_Opacity_Memset(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(1)) * 4;
    std::vector<char>& buffer = OpacityBuffer(bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer.data());
        std::memset(buffer.data(), 0xFF, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * static_cast<std::int64_t>(bytes)));
}

// --- build a screen: ours against CEGUI's imageset XML + layout XML of the same windows ---

void BM_Screen_CeguiXml(benchmark::State& state) {
    World().EnterPlainFolder();
    if (!World().XmlRouteChecked()) {
        state.SkipWithError(World().XmlRouteProblem().c_str());
        return;
    }
    const long faults = MinorFaults();
    for (auto _ : state) {
        CEGUI::Window* tree = World().LoadXmlScreen();
        World().ReleaseXmlScreen(tree);
    }
    CountFaults(state, faults);
}

// --- the imageset picture: the toolkit's PNG decoder against libpng and libspng on the same bytes ---

void BM_ImagesetPng_Ours(benchmark::State& state) {
    const std::vector<unsigned char>& png = World().ImagesetBytes();
    for (auto _ : state) {
        GUI::RgbaPicture picture = GUI::DecodePng(png.data(), png.size());
        benchmark::DoNotOptimize(picture.pixels);
        GUI::ReleasePicture(picture);
    }
}

// libpng's simplified API, as the toolkit decoded every PNG before its fast path.
void BM_ImagesetPng_Libpng(benchmark::State& state) {
    const std::vector<unsigned char>& png = World().ImagesetBytes();
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        image.format = PNG_FORMAT_RGBA;
        void* pixels = ::operator new(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels, 0, nullptr);
        benchmark::DoNotOptimize(pixels);
        png_image_free(&image);
        ::operator delete(pixels);
    }
}
BENCHMARK(BM_ImagesetPng_Libpng)->Unit(benchmark::kMicrosecond);

#if defined(TEVRANO_BENCH_SPNG)
void BM_ImagesetPng_Spng(benchmark::State& state) {
    const std::vector<unsigned char>& png = World().ImagesetBytes();
    for (auto _ : state) {
        spng_ctx* context = spng_ctx_new(0);
        spng_set_png_buffer(context, png.data(), png.size());
        std::size_t bytes = 0;
        spng_decoded_image_size(context, SPNG_FMT_RGBA8, &bytes);
        void* pixels = ::operator new(bytes);
        spng_decode_image(context, pixels, bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        benchmark::DoNotOptimize(pixels);
        spng_ctx_free(context);
        ::operator delete(pixels);
    }
}
BENCHMARK(BM_ImagesetPng_Spng)->Unit(benchmark::kMicrosecond);
#endif

// --- a Tab: through the toolkit to the screen's focus change, against inject plus activate ---

void BM_Tab_Ours(benchmark::State& state) {
    World().EnterPlainFolder();
    CGuiLogin login;
    login.Create(World().Root());
    login.Show(true);
    CEGUI::Window* name = World().Find("background.pName");
    CEGUI::Window* password = World().Find("background.pPasd");
    if (name) name->activate();
    GUI::ClientKeyDown(CEGUI::Key::Tab);
    const bool moved = password && password->isActive();
    for (auto _ : state) GUI::ClientKeyDown(CEGUI::Key::Tab);
    login.Release();
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    if (!moved) state.SkipWithError("a Tab did not move the focus to the password box");
}

void BM_Tab_Cegui(benchmark::State& state) {
    World().EnterPlainFolder();
    if (!World().XmlRouteChecked()) {
        state.SkipWithError(World().XmlRouteProblem().c_str());
        return;
    }
    CEGUI::Window* tree = World().LoadXmlScreen();
    tree->getChildRecursive("background.pRealBack")->show();  // as the login's Show(true)
    CEGUI::Window* boxes[2] = {tree->getChildRecursive("background.pName"),
                               tree->getChildRecursive("background.pPasd")};
    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    boxes[0]->activate();
    int next = 1;
    for (auto _ : state) {
        context.injectKeyDown(CEGUI::Key::Tab);
        boxes[next]->activate();
        next = 1 - next;
    }
    World().ReleaseXmlScreen(tree);
}

// --- a click on the register button: ours to OnRegister, against CEGUI's own injection ---

void BM_Click_Ours(benchmark::State& state) {
    World().EnterPlainFolder();
    CountingLogin login;
    login.Create(World().Root());
    login.Show(true);
    const CEGUI::Vector2f centre = LoginBenchWorld::CentreOf(World().Find("background.pLogin"));
    for (auto _ : state) {
        GUI::ClientMouseMove(centre.d_x, centre.d_y);
        GUI::ClientMouseButtonDown(0);
        GUI::ClientMouseButtonUp(0);
    }
    const auto clicks = static_cast<int>(state.iterations());
    login.Release();
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    if (login.m_nRegisters != clicks) state.SkipWithError("not every click reached OnRegister");
}

void BM_Click_Cegui(benchmark::State& state) {
    World().EnterPlainFolder();
    if (!World().XmlRouteChecked()) {
        state.SkipWithError(World().XmlRouteProblem().c_str());
        return;
    }
    CEGUI::Window* tree = World().LoadXmlScreen();
    tree->getChildRecursive("background.pRealBack")->show();  // as the login's Show(true)
    CEGUI::Window* button = tree->getChildRecursive("background.pLogin");
    int clicks = 0;
    button->subscribeEvent(CEGUI::PushButton::EventClicked,
                           CEGUI::Event::Subscriber([&clicks](const CEGUI::EventArgs&) {
                               ++clicks;
                               return true;
                           }));
    const CEGUI::Vector2f centre = LoginBenchWorld::CentreOf(button);
    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    for (auto _ : state) {
        context.injectMousePosition(centre.d_x, centre.d_y);
        context.injectMouseButtonDown(CEGUI::LeftButton);
        context.injectMouseButtonUp(CEGUI::LeftButton);
    }
    const auto expected = static_cast<int>(state.iterations());
    World().ReleaseXmlScreen(tree);
    if (clicks != expected) state.SkipWithError("not every click reached the button");
}

// --- the frame pump with the login's wait timer running, against the same box without the timer ---

void FramePump(benchmark::State& state, bool waiting) {
    World().EnterPlainFolder();
    CGuiLogin login;
    login.Create(World().Root());
    login.Show(true);
    // Both begin the wait (its box and text); the reference ends it at once, which kills the
    // timer and leaves the box as it is, so the pair differs by the timer alone.
    login.SetWaitCursor(false);
    if (!waiting) login.SetWaitCursor(true);
    for (auto _ : state) GUI::ClientFramePump(1e-7);
    login.Release();
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
}

void BM_Frame_WaitTimer(benchmark::State& state) { FramePump(state, true); }
void BM_Frame_NoTimer(benchmark::State& state) { FramePump(state, false); }

// --- start-up: a process that loads the module, bootstraps CEGUI and builds the screen,
// against one that bootstraps CEGUI and loads the scheme alone ---

#if defined(TEVRANO_STARTUP_OURS) && defined(TEVRANO_STARTUP_REFERENCE)
void RunProcess(benchmark::State& state, const char* program, const char* option = nullptr) {
    World().EnterPlainFolder();
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(option), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        if (::posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the probe");
            return;
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe failed");
            return;
        }
    }
}

void BM_Startup_Ours(benchmark::State& state) { RunProcess(state, TEVRANO_STARTUP_OURS); }
void BM_Startup_OursFontNamed(benchmark::State& state) { RunProcess(state, TEVRANO_STARTUP_OURS, "--font-folder"); }
void BM_Startup_Reference(benchmark::State& state) { RunProcess(state, TEVRANO_STARTUP_REFERENCE); }
void BM_Startup_ReferenceWithFont(benchmark::State& state) { RunProcess(state, TEVRANO_STARTUP_REFERENCE, "--font"); }
BENCHMARK(BM_Startup_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Startup_OursFontNamed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Startup_ReferenceWithFont)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Startup_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// --- memory: heap in use after 1000 Create/Release cycles against after 10 ---

void BM_Memory_Cycles(benchmark::State& state) {
    World().EnterPlainFolder();
    double after10 = 0.0;
    double after1000 = 0.0;
    for (auto _ : state) {
        CGuiLogin login;
        for (int cycle = 1; cycle <= 1000; ++cycle) {
            login.Create(World().Root());
            login.Release();
            CEGUI::WindowManager::getSingleton().cleanDeadPool();
            if (cycle == 10) after10 = static_cast<double>(::mallinfo2().uordblks);
        }
        after1000 = static_cast<double>(::mallinfo2().uordblks);
    }
    state.counters["heap_after_10"] = after10;
    state.counters["heap_after_1000"] = after1000;
}

void Sizes(benchmark::internal::Benchmark* b) { b->Args({800, 600})->Args({1920, 1080}); }

BENCHMARK(BM_Background_Ours)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecode)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecode)->Args({1600, 1200})->Unit(benchmark::kMillisecond);  // the default screen's size
BENCHMARK(BM_BackdropCopy)->Apply(Sizes)->Args({1600, 1200})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitDecode)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecodeAfterBuild)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Opacity_Ours)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Opacity_Memset)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Screen_CeguiXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImagesetPng_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tab_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tab_Cegui)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Click_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Click_Cegui)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_WaitTimer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_NoTimer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memory_Cycles)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using tevrano_bench::PairRow;
    using tevrano_bench::PairTerm;
    const char* const kMemory = "BM_Memory_Cycles/iterations:1/repeats:1";
    auto background = [](const char* size, const char* label) {
        return PairRow{
            std::string("background ") + label + ", Create+Release with the picture minus without / bare tjDecompress2",
            {{std::string("BM_Background_Ours/") + size, 1.0, ""}, {"BM_Screen_Ours", -1.0, ""}},
            {{std::string("BM_BareDecode/") + size, 1.0, ""}},
            false,
            1.10,
            false};
    };
    auto backdrop = [](const char* size, const char* label) {
        return PairRow{std::string("backdrop's blurred copy ") + label + " / bare tjDecompress2 of the picture",
                       {{std::string("BM_BackdropCopy/") + size, 1.0, ""}},
                       {{std::string("BM_BareDecode/") + size, 1.0, ""}},
                       false,
                       0.02,
                       false};
    };
    const std::vector<PairRow> rows = {
        background("1920/1080", "1920 x 1080"),
        background("800/600", "800 x 600"),
        backdrop("1920/1080", "1920 x 1080"),
        backdrop("1600/1200", "1600 x 1200"),
        backdrop("800/600", "800 x 600"),
        {"floor: bare decode after a build, minus the build / bare decode, 1920 x 1080",
         {{"BM_BareDecodeAfterBuild/1920/1080", 1.0, ""}, {"BM_Screen_Ours", -1.0, ""}},
         {{"BM_BareDecode/1920/1080", 1.0, ""}},
         false,
         1.10,
         false},
        {"floor: bare decode after a build, minus the build / bare decode, 800 x 600",
         {{"BM_BareDecodeAfterBuild/800/600", 1.0, ""}, {"BM_Screen_Ours", -1.0, ""}},
         {{"BM_BareDecode/800/600", 1.0, ""}},
         false,
         1.10,
         false},
        {"the toolkit's decoder alone 1920 x 1080 / bare tjDecompress2",
         {{"BM_ToolkitDecode/1920/1080", 1.0, ""}},
         {{"BM_BareDecode/1920/1080", 1.0, ""}},
         false,
         1.10,
         false},
        {"the toolkit's decoder alone 800 x 600 / bare tjDecompress2",
         {{"BM_ToolkitDecode/800/600", 1.0, ""}},
         {{"BM_BareDecode/800/600", 1.0, ""}},
         false,
         1.10,
         false},
        {"opacity pass 1920 x 1080, speed / memset's",
         {{"BM_Opacity_Ours/1920/1080", 1.0, ""}},
         {{"BM_Opacity_Memset/1920/1080", 1.0, ""}},
         true,
         0.75,
         true},
        {"Tab through ClientKeyDown / injectKeyDown + activate",
         {{"BM_Tab_Ours", 1.0, ""}},
         {{"BM_Tab_Cegui", 1.0, ""}},
         false,
         1.2,
         false},
        {"click on a button to OnRegister / CEGUI's injection",
         {{"BM_Click_Ours", 1.0, ""}},
         {{"BM_Click_Cegui", 1.0, ""}},
         false,
         1.2,
         false},
        {"build a screen (Create+Release) / imageset XML + layout XML",
         {{"BM_Screen_Ours", 1.0, ""}},
         {{"BM_Screen_CeguiXml", 1.0, ""}},
         false,
         0.6,
         false},
        {"imageset PNG 512 x 128: the toolkit's decoder / libpng's simplified API",
         {{"BM_ImagesetPng_Ours", 1.0, ""}},
         {{"BM_ImagesetPng_Libpng", 1.0, ""}},
         false,
         1.0,
         false},
        {"imageset PNG 512 x 128: the toolkit's decoder / libspng",
         {{"BM_ImagesetPng_Ours", 1.0, ""}},
         {{"BM_ImagesetPng_Spng", 1.0, ""}},
         false,
         1.0,
         false},
        {"frame pump, wait timer running / the same wait box, timer killed",
         {{"BM_Frame_WaitTimer", 1.0, ""}},
         {{"BM_Frame_NoTimer", 1.0, ""}},
         false,
         1.05,
         false},
        {"start-up: LoadLibraryW, bootstrap, Create / bootstrap and the scheme (whole processes)",
         {{"BM_Startup_Ours/real_time", 1.0, ""}},
         {{"BM_Startup_Reference/real_time", 1.0, ""}},
         false,
         1.2,
         false},
        {"start-up, the font folder named as the reference names it / bootstrap, the scheme and the screen's CJK "
         "font",
         {{"BM_Startup_OursFontNamed/real_time", 1.0, ""}},
         {{"BM_Startup_ReferenceWithFont/real_time", 1.0, ""}},
         false,
         1.2,
         false},
        {"start-up, fontconfig finding the font / the same reference",
         {{"BM_Startup_Ours/real_time", 1.0, ""}},
         {{"BM_Startup_ReferenceWithFont/real_time", 1.0, ""}},
         false,
         1.2,
         false},
        {"heap in use after 1000 / after 10 Create+Release",
         {{kMemory, 1.0, "heap_after_1000"}},
         {{kMemory, 1.0, "heap_after_10"}},
         false,
         1.05,
         false},
    };
    return tevrano_bench::RunPairTable(argc, argv, rows);
}
