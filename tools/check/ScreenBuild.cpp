#include "ScreenBuild.h"

#include <QmrGui/SettingsKeyAudit.h>

#include <iterator>

namespace screen_check {

namespace {

// Keys the screen reads only on some paths, so a build need not ask for them: the remembered
// name is read when Save says one is remembered (and written at a login).
constexpr GUI::SettingsKeyName kReadOnSomePaths[] = {{"SaveName", "csName"}};

}  // namespace

DiagnosticCollector::DiagnosticCollector() { GUI::SetDiagnosticHook(&DiagnosticCollector::Keep, this); }

DiagnosticCollector::~DiagnosticCollector() { GUI::SetDiagnosticHook(nullptr, nullptr); }

void DiagnosticCollector::Keep(const GUI::Diagnostic& diagnostic, void* context) {
    auto* self = static_cast<DiagnosticCollector*>(context);
    KeptDiagnostic kept;
    kept.kind = diagnostic.kind;
    kept.file = diagnostic.file ? diagnostic.file : "";
    kept.line = diagnostic.line;
    kept.found = diagnostic.found ? diagnostic.found : "";
    kept.expected = diagnostic.expected ? diagnostic.expected : "";
    kept.message = diagnostic.message ? diagnostic.message : "";
    self->m_diagnostics.push_back(std::move(kept));
}

GameFolderScreen::~GameFolderScreen() {
    if (m_bBuilt) m_screen.Release();
}

bool GameFolderScreen::Build(const std::string& gameDir, ClientRecord& record, std::string& error) {
    m_inGame = std::make_unique<ScopedWorkingDirectory>(gameDir);
    if (!m_inGame->Entered()) {
        error = m_inGame->Error();
        return false;
    }
    GUI::BeginSettingsKeyAudit();
    m_screen.Create(&record);
    m_bBuilt = true;
    GUI::EndSettingsKeyAudit(kReadOnSomePaths, static_cast<int>(std::size(kReadOnSomePaths)));
    return true;
}

}  // namespace screen_check
