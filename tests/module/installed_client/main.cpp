// The installed client: derives from CGuiLogin, builds the screen on CEGUI's NullRenderer,
// clicks the Exit button for real, then logs in with AutoLogin after setting the credentials.
// Prints what it saw; exits 0 only when every step behaved.
//   installed_client [LOOKFILE...]   the installed look files named are missing or broken: each
//                                    is reported (and nothing else), and the screen works all the same
#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/Language.h>
#include <QmrGui/ResourceSetup.h>
#include <TevranoLogin/GuiLogin.h>
#include <TevranoLogin/ModuleInfo.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <string>

namespace {
// The record the root pointer points at: its first member is the client's CEGUI System.
struct ClientRecord {
    CEGUI::System* pSystem = nullptr;
};

class InstalledClientLogin : public CGuiLogin {
public:
    int OnLogin() override {
        ++m_nLogins;
        m_csUser = GetUserNameW();
        m_csPassword = GetPassword();
        SetWaitCursor(true);
        return 0;
    }
    int OnExit() override {
        ++m_nExits;
        return 0;
    }

    int m_nLogins = 0;
    int m_nExits = 0;
    CString m_csUser;
    CString m_csPassword;
};

int s_failures = 0;
void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++s_failures;
}

// The Exit button "background.pExit": a window of that name, or "pExit" inside "background".
bool IsExitButton(const CEGUI::Window& window) {
    if (window.getName() == "background.pExit") return true;
    return window.getName() == "pExit" && window.getParent() && window.getParent()->getName() == "background";
}

const CEGUI::Window* FindExitButton(const CEGUI::Window* window) {
    if (!window) return nullptr;
    if (IsExitButton(*window)) return window;
    for (std::size_t i = 0; i < window->getChildCount(); ++i) {
        if (const CEGUI::Window* found = FindExitButton(window->getChildAtIdx(i))) return found;
    }
    return nullptr;
}

void ClickCentreOf(const CEGUI::Window& window) {
    const CEGUI::Rectf area = window.getUnclippedOuterRect().get();
    GUI::ClientMouseMove((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
    GUI::ClientMouseButtonDown(0);
    GUI::ClientMouseButtonUp(0);
}

std::string LibraryFile() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&TevranoLoginVersion), &info) || !info.dli_fname) return "";
    return info.dli_fname;
}

// The text of a part ("Text", "OK") of the login screen's message box, as UTF-8.
std::string MessageBoxPart(const char* part) {
    const CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    const CEGUI::Window* box = root ? root->getChildRecursive("background.pBox") : nullptr;
    return box && box->isChild(part) ? box->getChild(part)->getText().c_str() : "";
}

struct Heard {
    int count = 0;
    std::set<std::string> lookFiles;  // the files of LookUnavailable diagnostics
};

void NoteDiagnostic(const GUI::Diagnostic& diagnostic, void* heard) {
    auto& seen = *static_cast<Heard*>(heard);
    ++seen.count;
    if (diagnostic.kind == GUI::DiagnosticKind::LookUnavailable) seen.lookFiles.insert(diagnostic.file);
    std::printf("diagnostic: %s:%d: %s\n", diagnostic.file, diagnostic.line, diagnostic.message);
}
}  // namespace

int main(int argc, char** argv) {
    const std::set<std::string> brokenLookFiles(argv + 1, argv + argc);
    std::printf("library: %s\n", LibraryFile().c_str());
    std::printf("look: %s\n", GUI::InstalledLookFolder());
    std::printf("screen: %s\n", GUI::DefaultScreenFolder());
    std::printf("font: %s%s\n", GUI::SystemCjkFontFolder(), GUI::SystemCjkFontFile());
    std::printf("catalogs: %s\n", GUI::InstalledCatalogFolder());
    GUI::SetLanguage("C");  // the Chinese texts, whatever the machine's environment says
    Heard heard;
    GUI::SetDiagnosticHook(&NoteDiagnostic, &heard);
    Check(std::string(TevranoLoginVersion()) == "1.0.0.1", "version 1.0.0.1");
    Check(std::string(TevranoLoginInternalName()) == "TevranoLogin.dll", "internal name TevranoLogin.dll");

    new CEGUI::DefaultLogger();
    CEGUI::Logger::getSingleton().setLogFilename("CEGUI.log", false);
    CEGUI::Exception::setStdErrEnabled(false);
    CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::create();
    // The display has a size before the System exists, so the mouse cursor has an area.
    renderer.setDisplaySize(CEGUI::Sizef(800, 600));
    auto* provider = new CEGUI::DefaultResourceProvider();
    CEGUI::System::create(renderer, provider);
    CEGUI::System::getSingleton().getDefaultGUIContext().setMouseButtonMultiClickTolerance(CEGUI::Sizef(0, 0));
    // The installed look and the font fontconfig finds: nothing named by the client.
    Check(GUI::SetupDefaultResourceGroups(nullptr, nullptr), "toolkit resource groups");

    {
        InstalledClientLogin login;
        ClientRecord record;
        record.pSystem = CEGUI::System::getSingletonPtr();
        login.Create(&record);
        login.Show(true);
        GUI::ClientFramePump(0.016);

        const CEGUI::Window* exitButton =
            FindExitButton(CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow());
        Check(exitButton != nullptr, "the Exit button is in CEGUI's window tree");
        if (exitButton) {
            GUI::ClientFramePump(0.016);
            ClickCentreOf(*exitButton);
            GUI::ClientFramePump(0.016);
        }
        Check(login.m_nExits == 1, "a click on Exit reached the client's OnExit");
        Check(login.m_nLogins == 0, "the click on Exit logged nobody in");

        Check(login.SetDefaultUserName(u"玩家01") == 0, "SetDefaultUserName on the built screen");
        Check(login.SetDefaultPassword(u"secret-9") == 0, "SetDefaultPassword on the built screen");
        login.AutoLogin();
        Check(login.m_nLogins == 1, "AutoLogin reached the client's OnLogin");
        Check(login.m_csUser == u"玩家01" && login.m_csPassword == u"secret-9", "OnLogin read the credentials back");

        if (brokenLookFiles.empty()) {
            Check(heard.count == 0, "the installed default screen builds without a diagnostic");
        } else {
            Check(heard.count == static_cast<int>(heard.lookFiles.size()) && heard.lookFiles == brokenLookFiles,
                  "each broken look file is reported once, and nothing else");
        }
        login.Release();
        Check(login.GetUserNameW() == u"", "nothing built after Release");
    }

    // The English catalog installed beside the library.
    Check(GUI::SetLanguage("en"), "the installed English catalog is found");
    {
        InstalledClientLogin login;
        ClientRecord record;
        record.pSystem = CEGUI::System::getSingletonPtr();
        login.Create(&record);
        login.Show(true);
        login.SetDefaultUserName(u"");
        login.SetDefaultPassword(u"");
        login.AutoLogin();
        Check(MessageBoxPart("Text") == "Please enter your account name", "the prompt for the account in English");
        Check(MessageBoxPart("OK") == "OK", "the message box's button in English");
        login.Release();
    }
    Check(!GUI::SetLanguage("C"), "no catalog for C: the Chinese texts");

    CEGUI::System::destroy();
    CEGUI::NullRenderer::destroy(renderer);
    delete provider;
    delete CEGUI::Logger::getSingletonPtr();
    std::printf("%s\n", s_failures == 0 ? "installed client: all good" : "installed client: failures");
    return s_failures == 0 ? 0 : 1;
}
