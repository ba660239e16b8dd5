// Start-up as a game client does it, in a process of its own: LoadLibraryW of the login module,
// CEGUI's NullRenderer bootstrap, the toolkit's resource groups, the login screen's Create (in
// the current directory, a game folder). The font folder is fontconfig's; with --font-folder it
// is named, as the reference names it. Exits 0 when every step worked.
#include <QmrGui/ResourceSetup.h>
#include <TevranoLogin/GuiLogin.h>
#include <platform/Loader.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <cstring>

int main(int argc, char** argv) {
    const bool named = argc > 1 && std::strcmp(argv[1], "--font-folder") == 0;
    const HMODULE library = LoadLibraryW(u"TevranoLogin.dll");
    if (!library) return 2;
    CEGUI::Logger* logger = new CEGUI::DefaultLogger();
    logger->setLogFilename("startup-cegui.log", false);
    CEGUI::Exception::setStdErrEnabled(false);
    CEGUI::NullRenderer::bootstrapSystem();
    if (!GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, named ? TEVRANO_CJK_FONT_DIR : nullptr)) return 3;
    struct {
        CEGUI::System* system;
    } root{CEGUI::System::getSingletonPtr()};
    CGuiLogin login;
    return login.Create(&root) == 0 ? 0 : 4;
}
