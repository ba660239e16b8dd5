// A game's process with the font left to fontconfig, on CEGUI's NullRenderer: the module linked,
// the toolkit's resource groups without a font folder, the game asking for the system font's
// folder itself, two login screens built at once and released, one built again, and then
// another part of the game using fontconfig on its own. Runs in a game folder of the default
// screen it makes; exits 0 when every screen was built and fontconfig answered. With
// --first-in-build the game does not ask for the folder before the screens: the first build
// asks fontconfig (on a thread of its own, beside the look's loading), and when it returns no
// thread of the toolkit's is left and the font group holds fontconfig's folder.
#include <QmrGui/ResourceSetup.h>
#include <TevranoLogin/GuiLogin.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <fontconfig/fontconfig.h>

#include <stdlib.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Whether the process is down to its main thread (a thread that ended leaves the list a moment
// after its joiner wakes; a few seconds is a thread still running).
bool OnlyTheMainThread() {
    for (int attempt = 0; attempt < 5000; ++attempt) {
        std::size_t threads = 0;
        for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task")) ++threads;
        if (threads == 1) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool firstInBuild = argc > 1 && std::strcmp(argv[1], "--first-in-build") == 0;
    std::string folder = (fs::temp_directory_path() / "tevrano-font-probe-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 2;
    fs::copy(TEVRANO_SCREEN_ASSETS_DIR, folder, fs::copy_options::recursive);
    fs::current_path(folder);

    CEGUI::Logger* logger = new CEGUI::DefaultLogger();
    logger->setLogFilename((fs::path(folder) / "CEGUI.log").string(), false);
    CEGUI::Exception::setStdErrEnabled(false);
    CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::create();
    renderer.setDisplaySize(CEGUI::Sizef(800, 600));
    // The System leaves its resource provider to whoever made it.
    auto* resources = new CEGUI::DefaultResourceProvider();
    CEGUI::System::create(renderer, resources);
    int result = 0;
    if (!GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, nullptr)) result = 3;
    if (!firstInBuild && !*GUI::SystemCjkFontFolder()) result = 3;
    struct {
        CEGUI::System* system;
    } root{CEGUI::System::getSingletonPtr()};
    {
        CGuiLogin first;
        CGuiLogin second;
        if (result == 0 && first.Create(&root) != 0) result = 4;
        if (result == 0 && firstInBuild) {
            auto& provider =
                static_cast<CEGUI::DefaultResourceProvider&>(*CEGUI::System::getSingleton().getResourceProvider());
            if (!OnlyTheMainThread()) result = 6;
            if (provider.getResourceGroupDirectory(GUI::kGuiFontResourceGroup) != GUI::SystemCjkFontFolder()) {
                result = 7;
            }
        }
        if (result == 0 && second.Create(&root) != 0) result = 4;
        first.Release();
        second.Release();
        if (result == 0 && first.Create(&root) != 0) result = 4;
        first.Release();
    }
    // The game's own text, through fontconfig's current configuration.
    if (result == 0) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcResult found = FcResultNoMatch;
        FcPattern* match = nullptr;
        if (FcInit() && pattern && FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
            FcDefaultSubstitute(pattern);
            match = FcFontMatch(nullptr, pattern, &found);
        }
        if (!match) result = 5;
        if (match) FcPatternDestroy(match);
        if (pattern) FcPatternDestroy(pattern);
    }
    CEGUI::System::destroy();
    delete resources;
    CEGUI::NullRenderer::destroy(renderer);
    delete CEGUI::Logger::getSingletonPtr();
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(folder, ignored);
    if (result == 0) std::printf("screens built, fontconfig answered\n");
    return result;
}
