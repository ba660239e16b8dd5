#include "ScreenCheck.h"

#include "DiagnosticProblems.h"
#include "GameFileName.h"
#include "LayoutChecks.h"
#include "LookFolders.h"
#include "ScreenBuild.h"

#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <algorithm>

namespace screen_check {

namespace {

// A CEGUI System on the NullRenderer at 800 x 600 with the toolkit's resource groups; its log
// goes nowhere (what matters reaches the diagnostics hook).
class NullCegui {
public:
    NullCegui() {
        if (!CEGUI::Logger::getSingletonPtr()) new CEGUI::DefaultLogger();
        CEGUI::Logger::getSingleton().setLogFilename("/dev/null", false);
        CEGUI::Exception::setStdErrEnabled(false);
        m_pRenderer = &CEGUI::NullRenderer::create();
        // Created with a 0 x 0 display, the mouse area would be NaN: give it the design's size first.
        m_pRenderer->setDisplaySize(CEGUI::Sizef(800.0f, 600.0f));
        m_pProvider = new CEGUI::DefaultResourceProvider();
        CEGUI::System::create(*m_pRenderer, m_pProvider);
        m_record.system = CEGUI::System::getSingletonPtr();
    }
    ~NullCegui() {
        CEGUI::System::destroy();
        CEGUI::NullRenderer::destroy(*m_pRenderer);
        delete m_pProvider;
        delete CEGUI::Logger::getSingletonPtr();
    }
    NullCegui(const NullCegui&) = delete;
    NullCegui& operator=(const NullCegui&) = delete;

    ClientRecord& Record() { return m_record; }

private:
    CEGUI::NullRenderer* m_pRenderer = nullptr;
    CEGUI::DefaultResourceProvider* m_pProvider = nullptr;  // CEGUI leaves it to its maker
    ClientRecord m_record;
};

bool Reported(const std::vector<KeptDiagnostic>& diagnostics, GUI::DiagnosticKind kind) {
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [kind](const KeptDiagnostic& d) { return d.kind == kind; });
}

// The look is the toolkit's: when the build went without its scheme or font, say so even if
// the toolkit found no words for it.
void CheckLook(const LookFolders& look, const std::vector<KeptDiagnostic>& diagnostics, Problems& problems) {
    if (Reported(diagnostics, GUI::DiagnosticKind::LookUnavailable)) return;
    const bool scheme = CEGUI::SchemeManager::getSingleton().isDefined("QmrGui");
    const bool font = CEGUI::FontManager::getSingleton().isDefined(GUI::kToolkitFontName);
    if (scheme && font) return;
    Problem p;
    p.file = scheme ? "QmrGui.font" : "QmrGui.scheme";
    p.kind = "look-unavailable";
    p.problem = scheme ? "the toolkit's font QmrGui-CJK did not load: text will not show"
                       : "the toolkit's scheme QmrGui did not load: no control will show";
    p.found = "look folder " + look.guiAssetsDir + ", font folder " + look.fontDir;
    p.expected = "QmrGui.scheme, QmrGui.looknfeel, QmrGui.font and wqy-microhei.ttc";
    p.fix = "install the package's look and the CJK font (fonts-wqy-microhei), or give --look DIR";
    problems.push_back(std::move(p));
}

// A control of no size because its entry is broken was told about already: by a diagnostic at
// the entry's line, or, when the entry is not in its file at all, by one about that file.
bool EntryReported(const std::vector<KeptDiagnostic>& diagnostics, const Problem& problem) {
    return std::any_of(diagnostics.begin(), diagnostics.end(), [&](const KeptDiagnostic& d) {
        return GameFileName(d.file) == problem.file && (problem.line == 0 || d.line == problem.line);
    });
}

}  // namespace

bool CheckScreen(const CheckOptions& options, Problems& problems, std::string& error) {
    const LookFolders look = FindLookFolders(options.lookDir);
    try {
        NullCegui cegui;
        if (!GUI::SetupDefaultResourceGroups(look.guiAssetsDir.c_str(), look.fontDir.c_str())) {
            error = "cannot set up CEGUI's resource groups";
            return false;
        }
        GameFolderScreen game;
        if (!game.Build(options.gameDir, cegui.Record(), error)) return false;
        Problems layout = CheckLayout(CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow());
        CheckLook(look, game.Diagnostics(), layout);
        problems = ProblemsFromDiagnostics(game.Diagnostics());
        for (Problem& p : layout) {
            if (p.kind == "no-size" && EntryReported(game.Diagnostics(), p)) continue;
            problems.push_back(std::move(p));
        }
    } catch (const std::exception& caught) {
        error = std::string("CEGUI could not start: ") + caught.what();
        return false;
    }
    return true;
}

}  // namespace screen_check
