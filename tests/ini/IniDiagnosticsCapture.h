#pragma once
// Collects what the INI library tells the diagnostics hook during one test (or one child).
#include <QmrGui/Diagnostics.h>

#include <string>
#include <vector>

namespace IniTest {

struct SeenDiagnostic {
    GUI::DiagnosticKind kind = GUI::DiagnosticKind::FileMissing;
    std::string file;
    std::string found;
    std::string expected;
    std::string message;
    int line = 0;

    // True when `text` appears in any of the texts.
    bool Mentions(const std::string& text) const {
        return file.find(text) != std::string::npos || found.find(text) != std::string::npos ||
               expected.find(text) != std::string::npos || message.find(text) != std::string::npos;
    }
};

class DiagnosticsCapture {
public:
    DiagnosticsCapture() { GUI::SetDiagnosticHook(&DiagnosticsCapture::Record, this); }
    ~DiagnosticsCapture() { GUI::SetDiagnosticHook(nullptr, nullptr); }
    DiagnosticsCapture(const DiagnosticsCapture&) = delete;
    DiagnosticsCapture& operator=(const DiagnosticsCapture&) = delete;

    std::vector<SeenDiagnostic> seen;

private:
    static void Record(const GUI::Diagnostic& d, void* context) {
        static_cast<DiagnosticsCapture*>(context)->seen.push_back(
            {d.kind, d.file, d.found, d.expected, d.message, d.line});
    }
};

}  // namespace IniTest
