// The login module's performance pairs: each subject of ours against a reference doing the same
// work without the project, both in this one program on one CEGUI System (NullRenderer), the
// two sides of a pair taking turns every round, each row read as the median of its per-round
// ratios (support/PairRounds.h). What each pair compares is in bench/README.md.
#include "support/LoginBenchWorld.h"
#include "support/PairRounds.h"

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
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using tevrano_bench::Fail;
using tevrano_bench::Group;
using tevrano_bench::LoginBenchWorld;
using tevrano_bench::Row;
using tevrano_bench::Side;
using tevrano_bench::World;

// CEGUI puts a destroyed window in its dead pool and frees it when the pool is cleaned. These
// loops draw no frames that would clean it, so without this call the windows of earlier builds
// would pile up and their freeing would fall outside the time measured.
void CleanDeadPool() { CEGUI::WindowManager::getSingleton().cleanDeadPool(); }

// A login whose register callback counts, so a click's arrival can be checked.
class CountingLogin : public CGuiLogin {
public:
    int OnRegister() override {
        ++m_nRegisters;
        return 0;
    }
    // A running total that nothing here sets back to zero: the click side notes it before its loop
    // and checks the difference.
    int m_nRegisters = 0;
};

// n builds and releases of the login screen in the current game folder.
void CreateRelease(CGuiLogin& login, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (login.Create(World().Root()) != 0) Fail("Create failed");
        login.Release();
        // Cleaned inside the loop, so that the cost of freeing a screen's windows belongs to the
        // build that made them and the next build starts with an empty pool.
        CleanDeadPool();
    }
}

// A fresh handle per decode, as the toolkit does, into a buffer allocated per decode.
void BareDecode(const std::vector<unsigned char>& jpeg) {
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    // The header must be read before the decode: it gives the width and height that size the
    // buffer.
    tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colorspace);
    // Four bytes a pixel: 800 x 600 needs 1,920,000. The sides are widened to size_t before they
    // are multiplied, and operator new leaves the bytes unset, so no time goes into zeroing what
    // the decode overwrites.
    auto* pixels = static_cast<unsigned char*>(
        ::operator new(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4));
    // A pitch of 0 tells libjpeg-turbo that rows are packed tightly, width * 4 bytes each, which
    // is the layout the buffer was sized for.
    tjDecompress2(handle, jpeg.data(), jpeg.size(), pixels, width, 0, height, TJPF_RGBA, 0);
    // Makes the compiler treat the buffer as used before it is freed.
    benchmark::DoNotOptimize(pixels);
    tjDestroy(handle);
    ::operator delete(pixels);
}

// A row's top or bottom made of one side, taken once. Rows that subtract spell their terms out,
// such as "with" at 1.0 and "without" at -1.0. The name must match that of a side in the same
// group.
std::vector<tevrano_bench::Term> One(const char* side) { return {{side, 1.0}}; }

// --- background: Create+Release with the picture, without it, and the bare decode ---

Group Background(int width, int height) {
    // Two spellings of one size: "800 x 600" for text people read, "800x600" for row ids, which
    // hold no spaces.
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    const std::string id = std::to_string(width) + "x" + std::to_string(height);
    Group group;
    group.name = "background " + size;
    // The setup sits in a lambda, so calling Background() from main decodes nothing and builds no
    // screen; that happens when make is called.
    group.make = [width, height] {
        auto login = std::make_shared<CGuiLogin>();
        // The sides keep this pointer, not a copy, so the world's bytes must stay where they are
        // for as long as the sides run.
        const std::vector<unsigned char>* jpeg = &World().BackgroundBytes(width, height);
        auto enterPicture = [width, height] { World().EnterBackgroundFolder(width, height); };
        enterPicture();
        // Proves that the picture is on the screen before anything is timed. Were it missing,
        // "with" and "without" would do the same work, their difference would be near zero, and
        // the row would look excellent while measuring nothing.
        if (login->Create(World().Root()) != 0 || LoginBenchWorld::Find("background.pBackground") == nullptr ||
            LoginBenchWorld::Find("background.pBackground")->getProperty("Image").empty()) {
            Fail("the screen does not show the background picture");
        }
        // The trial build is taken down again, because the sides share this login and
        // CreateRelease expects to begin with no screen built.
        login->Release();
        CleanDeadPool();
        std::vector<Side> sides;
        // "with" and "without" run the same code on the same login; the current folder alone
        // decides whether a background is found. It is state of the whole process, so each of the
        // two carries a step that enters its own folder, as the other's turn leaves the wrong one
        // behind.
        sides.push_back({"with", [login](std::size_t n) { CreateRelease(*login, n); }, enterPicture});
        sides.push_back(
            {"without", [login](std::size_t n) { CreateRelease(*login, n); }, [] { World().EnterPlainFolder(); }});
        // Needs no folder step: the JPEG's bytes are already in memory.
        sides.push_back({"bare", [jpeg](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) BareDecode(*jpeg);
                         }});
        sides.push_back({"decoder",
                         [](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) {
                                 // The path is relative, so this side depends on enterPicture
                                 // having set the current folder. Its time takes in getting the
                                 // file's bytes as well as decoding them, while the bare side
                                 // starts from bytes in memory.
                                 GUI::RgbaPicture picture = GUI::DecodePictureFile("Background/login.jpg");
                                 if (!picture.pixels) Fail("the toolkit's decoder failed");
                                 GUI::ReleasePicture(picture);
                             }
                         },
                         enterPicture});
        // The floor: the bare decode run where ours decodes, after the rest of a build.
        sides.push_back({"bare after a build",
                         [login, jpeg](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) {
                                 CreateRelease(*login, 1);
                                 BareDecode(*jpeg);
                             }
                         },
                         [] { World().EnterPlainFolder(); }});
        return sides;
    };
    // Worked through for the first row: with 30 ms for "with", 10 ms for "without" and 20 ms for
    // "bare", the ratio is (30 - 10) / 20 = 1.0, so the picture costs a screen exactly one bare
    // decode. The floor row has the same form, with "bare after a build" in place of "with".
    group.rows = {
        {"background-" + id,
         "background " + size + ": Create+Release with the picture minus without / a bare decode",
         {{"with", 1.0}, {"without", -1.0}},
         One("bare"),
         1.05},
        {"decoder-" + id, "the toolkit's decoder alone, " + size + " / a bare decode", One("decoder"), One("bare"),
         0.0},
        {"floor-" + id,
         "floor: a bare decode after a build, minus the build / a bare decode, " + size,
         {{"bare after a build", 1.0}, {"without", -1.0}},
         One("bare"),
         0.0},
    };
    return group;
}

// --- the opacity pass (PNG backgrounds with alpha): the module's routine against memset ---

// --- the backdrop's blurred copy of the background, made once per load, against the decode ---

Group Backdrop() {
    Group group;
    group.name = "backdrop copy";
    group.make = [] {
        std::vector<Side> sides;
        // 1600 x 1200 is the default screen's background.
        for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1600, 1200}, std::pair{1920, 1080}}) {
            const std::string size = std::to_string(width) + " x " + std::to_string(height);
            const std::vector<unsigned char>* jpeg = &World().BackgroundBytes(width, height);
            // Shared, because the side's closure outlives this loop and may be copied: copies then
            // share one buffer, 7,680,000 bytes at 1600 x 1200, instead of duplicating it.
            auto pixels = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(width) *
                                                                       static_cast<std::size_t>(height) * 4);
            // Decoded once here, outside the timed code, so the copy side starts from finished
            // pixels and its time holds no decoding.
            tjhandle handle = tjInitDecompress();
            tjDecompress2(handle, jpeg->data(), jpeg->size(), pixels->data(), width, 0, height, TJPF_RGBA, 0);
            tjDestroy(handle);
            // width and height are captured with initialisers because they are structured
            // bindings, which C++17 does not let a lambda capture by name alone.
            sides.push_back({"copy " + size, [pixels, width = width, height = height](std::size_t n) {
                                 for (std::size_t i = 0; i < n; ++i) {
                                     GUI::BackdropPicture copy =
                                         GUI::MakeBackdropPicture(pixels->data(), width, height);
                                     // An empty result would make the copy look almost free, so it
                                     // stops the run instead of being timed.
                                     if (copy.pixels.empty()) Fail("the backdrop's copy is empty");
                                     benchmark::DoNotOptimize(copy.pixels.data());
                                 }
                             }});
            sides.push_back({"bare " + size, [jpeg](std::size_t n) {
                                 for (std::size_t i = 0; i < n; ++i) BareDecode(*jpeg);
                             }});
        }
        return sides;
    };
    // These texts must equal the names that make builds from its numbers: 800 and 600 give the
    // side "copy 800 x 600", which the row looks up by that spelling. A size added to one list has
    // to be added to the other.
    for (const auto& [size, id] : {std::pair{"800 x 600", "800x600"}, std::pair{"1600 x 1200", "1600x1200"},
                                   std::pair{"1920 x 1080", "1920x1080"}}) {
        group.rows.push_back({std::string("backdrop-") + id,
                              std::string("the backdrop's blurred copy, ") + size + " / a bare decode of the picture",
                              One((std::string("copy ") + size).c_str()), One((std::string("bare ") + size).c_str()),
                              0.02});
    }
    return group;
}

Group Opacity() {
    Group group;
    group.name = "opacity pass";
    group.make = [] {
        // 2,073,600 pixels, so the buffer is 8,294,400 bytes. MakePixelsOpaque is given the pixel
        // count, memset the byte count.
        constexpr std::size_t kPixels = 1920 * 1080;
        // Both sides write to this one buffer, so neither gains from where its memory happens to
        // lie.
        auto buffer = std::make_shared<std::vector<char>>(kPixels * 4, '\x10');
        std::vector<Side> sides;
        sides.push_back({"ours", [buffer](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) {
                                 // Shows the buffer's address to the compiler; ClobberMemory after
                                 // the pass then makes it assume the bytes are read. Without the
                                 // two, writes that nothing reads could be dropped or merged
                                 // across rounds of the loop.
                                 benchmark::DoNotOptimize(buffer->data());
                                 TevranoLogin::MakePixelsOpaque(buffer->data(), kPixels);
                                 benchmark::ClobberMemory();
                             }
                         }});
        sides.push_back({"memset", [buffer](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) {
                                 benchmark::DoNotOptimize(buffer->data());
                                 std::memset(buffer->data(), 0xFF, buffer->size());
                                 benchmark::ClobberMemory();
                             }
                         }});
        return sides;
    };
    group.rows = {{"opacity", "opacity pass 1920 x 1080 (PNG with alpha), speed / memset's", One("ours"), One("memset"),
                   0.75, true, true}};
    return group;
}

// --- build a screen: ours against CEGUI's imageset XML + layout XML of the same windows ---

Group Build() {
    Group group;
    group.name = "build a screen";
    group.make = [] {
        World().EnterPlainFolder();
        // A pair means something only if the XML route is in order, so a failed check stops here
        // with its own explanation before any side exists.
        if (!World().XmlRouteChecked()) Fail(World().XmlRouteProblem());
        auto login = std::make_shared<CGuiLogin>();
        std::vector<Side> sides;
        // The plain folder keeps a background decode out of this pair, which compares the building
        // of windows.
        sides.push_back(
            {"ours", [login](std::size_t n) { CreateRelease(*login, n); }, [] { World().EnterPlainFolder(); }});
        sides.push_back({"xml", [](std::size_t n) {
                             // The tree just loaded goes straight to its release, so both sides
                             // time a full build and teardown.
                             for (std::size_t i = 0; i < n; ++i) World().ReleaseXmlScreen(World().LoadXmlScreen());
                         }});
        return sides;
    };
    group.rows = {{"build", "build a screen (Create+Release) / CEGUI's imageset XML + layout XML", One("ours"),
                   One("xml"), 0.45}};
    return group;
}

// --- the imageset picture: the toolkit's PNG decoder against libpng and libspng ---

Group ImagesetPng() {
    Group group;
    group.name = "imageset PNG";
    group.make = [] {
        // The decoders read the same bytes from memory; no file access enters the times.
        const std::vector<unsigned char>* png = &World().ImagesetBytes();
        std::vector<Side> sides;
        sides.push_back({"ours", [png](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) {
                                 GUI::RgbaPicture picture = GUI::DecodePng(png->data(), png->size());
                                 if (!picture.pixels) Fail("the toolkit's PNG decoder failed");
                                 GUI::ReleasePicture(picture);
                             }
                         }});
        sides.push_back({"libpng", [png](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) {
                                 // libpng's simplified API requires the struct zeroed and its
                                 // version set before the first call.
                                 png_image image{};
                                 image.version = PNG_IMAGE_VERSION;
                                 png_image_begin_read_from_memory(&image, png->data(), png->size());
                                 // Set after the header is read and before PNG_IMAGE_SIZE, which
                                 // works out the bytes from the width, height and format. For 1024
                                 // x 256 in RGBA that is 1,048,576 bytes.
                                 image.format = PNG_FORMAT_RGBA;
                                 void* pixels = ::operator new(PNG_IMAGE_SIZE(image));
                                 // No background colour and no colour map are needed for RGBA
                                 // output, and a row stride of 0 means tightly packed rows.
                                 png_image_finish_read(&image, nullptr, pixels, 0, nullptr);
                                 benchmark::DoNotOptimize(pixels);
                                 png_image_free(&image);
                                 ::operator delete(pixels);
                             }
                         }});
#if defined(TEVRANO_BENCH_SPNG)
        sides.push_back({"libspng", [png](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) {
                                 spng_ctx* context = spng_ctx_new(0);
                                 spng_set_png_buffer(context, png->data(), png->size());
                                 std::size_t bytes = 0;
                                 // The size depends on the output format, so the same
                                 // SPNG_FMT_RGBA8 must be passed here and to the decode; otherwise
                                 // the buffer and the pixels written would not agree.
                                 spng_decoded_image_size(context, SPNG_FMT_RGBA8, &bytes);
                                 void* pixels = ::operator new(bytes);
                                 // SPNG_DECODE_TRNS applies a PNG's tRNS transparency to the alpha
                                 // bytes.
                                 spng_decode_image(context, pixels, bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
                                 benchmark::DoNotOptimize(pixels);
                                 spng_ctx_free(context);
                                 ::operator delete(pixels);
                             }
                         }});
#endif
        return sides;
    };
    // The libspng row stands under the same condition as its side, so no row names a side that was
    // not made.
    group.rows = {
        {"png-libpng",
         "imageset PNG 1024 x 256 (the default screen's): the toolkit's decoder / libpng's simplified API", One("ours"),
         One("libpng"), 1.0},
#if defined(TEVRANO_BENCH_SPNG)
        {"png-libspng", "imageset PNG 1024 x 256 (the default screen's): the toolkit's decoder / libspng", One("ours"),
         One("libspng"), 1.0},
#endif
    };
    return group;
}

// Both screens up at once: the toolkit's (shown) in the default context, the XML route's copy in
// a context of its own (shown as the login's Show(true) shows it).
struct TwoScreens {
    TwoScreens() {
        World().EnterPlainFolder();
        if (!World().XmlRouteChecked()) Fail(World().XmlRouteProblem());
        if (login.Create(World().Root()) != 0) Fail("Create failed");
        login.Show(true);
        // The copy is loaded after the checks and after the toolkit's screen is up; the caller
        // reaches its windows through tree, as they are not in the default context.
        tree = World().LoadXmlScreen();
        tree->getChildRecursive("background.pRealBack")->show();
    }
    // The pool is cleaned last, once both screens have given up their windows, so that nothing of
    // them is left for the next group.
    ~TwoScreens() {
        World().ReleaseXmlScreen(tree);
        login.Release();
        CleanDeadPool();
    }
    // Not copyable: a second owner would release the same tree again. The groups share one object
    // through a shared_ptr instead.
    TwoScreens(const TwoScreens&) = delete;
    TwoScreens& operator=(const TwoScreens&) = delete;

    // The counting kind, since the click pair checks that its clicks arrive; the Tab pair uses the
    // same screens and ignores the count.
    CountingLogin login;
    CEGUI::Window* tree = nullptr;
};

// --- a Tab: through the toolkit to the screen's focus change, against inject plus activate ---

Group Tab() {
    Group group;
    group.name = "Tab";
    group.make = [] {
        auto screens = std::make_shared<TwoScreens>();
        CEGUI::Window* name = LoginBenchWorld::Find("background.pName");
        CEGUI::Window* password = LoginBenchWorld::Find("background.pPasd");
        if (!name || !password) Fail("the screen has no account or password box");
        // Starts from a known focus and sends one Tab, which proves that the key really moves the
        // focus before it is timed.
        name->activate();
        GUI::ClientKeyDown(CEGUI::Key::Tab);
        if (!password->isActive()) Fail("a Tab did not move the focus to the password box");
        auto boxes = std::make_shared<std::vector<CEGUI::Window*>>(
            std::vector<CEGUI::Window*>{screens->tree->getChildRecursive("background.pName"),
                                        screens->tree->getChildRecursive("background.pPasd")});
        (*boxes)[0]->activate();
        // The index of the box to activate next. The account box, 0, has just been activated, so
        // it starts at 1. It is shared and outlives a call, so a new turn carries on the
        // alternation: three Tabs go 1, 0, 1 and leave 0 for the following turn. Activating a box
        // that already has the focus would change nothing and be too cheap.
        auto next = std::make_shared<int>(1);
        std::vector<Side> sides;
        // screens is captured though the body does not use it: the closure keeps both screens
        // alive while the side can still run.
        sides.push_back({"ours", [screens](std::size_t n) {
                             for (std::size_t i = 0; i < n; ++i) GUI::ClientKeyDown(CEGUI::Key::Tab);
                         }});
        // The key is injected into the XML copy's own context, and activate then makes the focus
        // change directly. screens is held here too, because boxes contains plain pointers into
        // its tree.
        sides.push_back({"cegui", [screens, boxes, next](std::size_t n) {
                             CEGUI::GUIContext& context = World().XmlContext();
                             for (std::size_t i = 0; i < n; ++i) {
                                 context.injectKeyDown(CEGUI::Key::Tab);
                                 (*boxes)[static_cast<std::size_t>(*next)]->activate();
                                 *next = 1 - *next;
                             }
                         }});
        return sides;
    };
    group.rows = {{"tab", "Tab through ClientKeyDown / injectKeyDown + activate", One("ours"), One("cegui"), 1.15}};
    return group;
}

// --- a click on the register button from a cursor parked off it: ours to OnRegister, against
// CEGUI's own injection of the same moves and presses reaching its Clicked subscriber ---

// Beside the button, over the screen's background: where a player's cursor rests before a click.
CEGUI::Vector2f ParkingSpot(const CEGUI::Window* button) {
    // For a button with its left edge at 400, top at 300 and bottom at 330, the spot is (360,
    // 315): 40 to the left, at half its height.
    const CEGUI::Rectf area = button->getUnclippedOuterRect().get();
    return CEGUI::Vector2f(area.left() - 40.0f, (area.top() + area.bottom()) / 2);
}

Group Click() {
    Group group;
    group.name = "click";
    group.make = [] {
        auto screens = std::make_shared<TwoScreens>();
        CEGUI::Window* ourButton = LoginBenchWorld::Find("background.pLogin");
        CEGUI::Window* theirButton = screens->tree->getChildRecursive("background.pLogin");
        const CEGUI::Vector2f centre = LoginBenchWorld::CentreOf(ourButton);
        const CEGUI::Vector2f park = ParkingSpot(ourButton);
        // Both sides are sent the same coordinates, taken from our button, so the two buttons must
        // match exactly or one side's clicks would miss.
        if (centre != LoginBenchWorld::CentreOf(theirButton) || park != ParkingSpot(theirButton)) {
            Fail("the two buttons are not in the same place");
        }
        // The spot must be off the button and on the screen, in both contexts.
        GUI::ClientMouseMove(park.d_x, park.d_y);
        CEGUI::GUIContext& ours = CEGUI::System::getSingleton().getDefaultGUIContext();
        CEGUI::GUIContext& theirs = World().XmlContext();
        // A context knows the window under the mouse from the positions injected into it, so this
        // has to come before the question below.
        theirs.injectMousePosition(park.d_x, park.d_y);
        const CEGUI::Window* ourParked = ours.getWindowContainingMouse();
        const CEGUI::Window* theirParked = theirs.getWindowContainingMouse();
        // Both cursors must rest on a window of the same name that is not the button, and ours
        // must not be on the bare root. Moving to the centre then crosses from one window into
        // another on both sides.
        if (!ourParked || !theirParked || ourParked == ourButton || theirParked == theirButton ||
            ourParked->getName() != theirParked->getName() || ourParked == ours.getRootWindow()) {
            Fail("the parking spot is not on the screen beside the button");
        }
        // Shared between the subscriber, which stays connected to the button, and the side that
        // reads it.
        auto clicks = std::make_shared<int>(0);
        theirButton->subscribeEvent(CEGUI::PushButton::EventClicked,
                                    CEGUI::Event::Subscriber([clicks](const CEGUI::EventArgs&) {
                                        ++*clicks;
                                        return true;
                                    }));
        std::vector<Side> sides;
        sides.push_back({"ours", [screens, centre, park](std::size_t n) {
                             // Earlier turns leave their clicks in the total, so the difference is
                             // checked: starting at 250, a call with n = 100 must end at 350. The
                             // check comes once after the loop and adds next to nothing per click.
                             const int before = screens->login.m_nRegisters;
                             for (std::size_t i = 0; i < n; ++i) {
                                 GUI::ClientMouseMove(park.d_x, park.d_y);
                                 GUI::ClientMouseMove(centre.d_x, centre.d_y);
                                 GUI::ClientMouseButtonDown(0);
                                 GUI::ClientMouseButtonUp(0);
                             }
                             if (screens->login.m_nRegisters - before != static_cast<int>(n)) {
                                 Fail("not every click reached OnRegister");
                             }
                         }});
        // The same four steps in the same order as ours. Going back to the parking spot first
        // makes every click enter the button anew.
        sides.push_back({"cegui", [screens, clicks, centre, park](std::size_t n) {
                             CEGUI::GUIContext& context = World().XmlContext();
                             const int before = *clicks;
                             for (std::size_t i = 0; i < n; ++i) {
                                 context.injectMousePosition(park.d_x, park.d_y);
                                 context.injectMousePosition(centre.d_x, centre.d_y);
                                 context.injectMouseButtonDown(CEGUI::LeftButton);
                                 context.injectMouseButtonUp(CEGUI::LeftButton);
                             }
                             if (*clicks - before != static_cast<int>(n)) Fail("not every click reached the button");
                         }});
        return sides;
    };
    group.rows = {{"click", "click from a parked cursor to OnRegister / CEGUI's injection of the same", One("ours"),
                   One("cegui"), 1.12}};
    return group;
}

// --- the frame pump with the login's wait timer running, against the same box without it ---

Group FramePump() {
    Group group;
    group.name = "frame pump";
    group.make = [] {
        World().EnterPlainFolder();
        auto login = std::make_shared<CGuiLogin>();
        if (login->Create(World().Root()) != 0) Fail("Create failed");
        login->Show(true);
        // One pump serves both sides, so the preparing step is their sole difference. The time
        // step is tiny, a million frames adding up to 0.1, so a long run hardly moves the clock.
        auto pump = [login](std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) GUI::ClientFramePump(1e-7);
        };
        // Both begin the wait (its box and text); the reference ends it at once, which kills the
        // timer and leaves the box as it is, so the two differ by the timer alone.
        std::vector<Side> sides;
        // The argument reads the other way round: false begins the wait and true ends it. The two
        // sides share one login, so each sets the state it needs instead of relying on what the
        // other left.
        sides.push_back({"timer", pump, [login] { login->SetWaitCursor(false); }});
        sides.push_back({"no timer", pump, [login] {
                             login->SetWaitCursor(false);
                             login->SetWaitCursor(true);
                         }});
        return sides;
    };
    group.rows = {{"frame-pump", "frame pump, wait timer running / the same wait box, timer killed", One("timer"),
                   One("no timer"), 1.02}};
    return group;
}

// --- start-up, as whole processes in a game folder: ours loads the module, bootstraps CEGUI
// and builds the screen (with its background); the reference bootstraps CEGUI and loads the
// scheme and the same font ---

#if defined(TEVRANO_STARTUP_OURS) && defined(TEVRANO_STARTUP_REFERENCE)
void RunProcess(const char* program, const char* option) {
    // The list ends at its first null: with a null option the program gets its own name and no
    // argument. The casts are there because posix_spawn takes pointers to non-const char.
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(option), nullptr};
    pid_t child = 0;
    // posix_spawn returns its error directly and takes program as a path, without searching PATH.
    // The child inherits this process's environment and current folder.
    if (::posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) Fail("cannot start the probe");
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code has meaning only after a normal exit, so that is tested first; a probe killed
    // by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(std::string("the probe failed: ") + program);
}

Group Startup() {
    Group group;
    group.name = "start-up";
    group.processes = true;
    group.rounds = 40;  // a round is three processes
    group.make = [] {
        // The returned closure keeps the two pointers, not copies of the text, so they must point
        // to strings that last, as literals do.
        auto process = [](const char* program, const char* option) {
            return [program, option](std::size_t n) {
                for (std::size_t i = 0; i < n; ++i) RunProcess(program, option);
            };
        };
        // The probes start in whatever folder this process is in, so it is the parent that enters
        // the game folder.
        auto enter = [] { World().EnterGameFolder(); };
        std::vector<Side> sides;
        sides.push_back({"ours", process(TEVRANO_STARTUP_OURS, nullptr), enter, 1});
        sides.push_back({"ours, font folder named", process(TEVRANO_STARTUP_OURS, "--font-folder"), enter, 1});
        sides.push_back({"reference", process(TEVRANO_STARTUP_REFERENCE, "--font"), enter, 1});
        return sides;
    };
    group.rows = {
        {"startup",
         "start-up in a game folder (with its background) / CEGUI bootstrap + scheme + the same font (processes)",
         One("ours"), One("reference"), 1.25},
        {"startup-font-named", "start-up, the font folder named as the reference names it / the same reference",
         One("ours, font folder named"), One("reference"), 0.0},
    };
    return group;
}
#endif

// --- memory: heap in use after 1000 Create/Release cycles against after 10 ---

Group Heap() {
    Group group;
    group.name = "heap";
    group.rounds = 1;
    // This group returns its figures itself instead of offering sides to time: one pair, the top
    // value first, in the order of the row's "after 1000" and "after 10".
    group.measure = [] {
        World().EnterPlainFolder();
        // One login serves all the cycles, so anything it gathers from build to build shows up in
        // the later reading.
        CGuiLogin login;
        double after10 = 0.0;
        for (int cycle = 1; cycle <= 1000; ++cycle) {
            CreateRelease(login, 1);
            // Read after ten cycles, so that what the first builds allocate once and keep is in
            // both figures. What counts is growth over the other 990: 100 bytes kept per cycle
            // would add 99,000. No screen is up at either reading, as CreateRelease has released
            // it and cleaned the pool.
            if (cycle == 10) after10 = static_cast<double>(::mallinfo2().uordblks);
        }
        const double after1000 = static_cast<double>(::mallinfo2().uordblks);
        return std::vector<std::pair<double, double>>{{after1000, after10}};
    };
    group.rows = {
        {"heap", "heap in use (bytes) after 1000 / after 10 Create+Release", One("after 1000"), One("after 10"), 1.05}};
    return group;
}

}  // namespace

int main(int argc, char** argv) {
    // These calls only describe the groups. The start-up group is listed under the same condition
    // that compiles it, since it needs the paths of both probe programs.
    const std::vector<Group> groups = {
        Build(),
        Background(800, 600),
        Background(1920, 1080),
        Backdrop(),
        Click(),
        Tab(),
#if defined(TEVRANO_STARTUP_OURS) && defined(TEVRANO_STARTUP_REFERENCE)
        Startup(),
#endif
        FramePump(),
        Opacity(),
        ImagesetPng(),
        Heap(),
    };
    return tevrano_bench::RunGroups(argc, argv, groups);
}
