#include "ScreenBuild.h"

namespace screen_check {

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

}  // namespace screen_check
