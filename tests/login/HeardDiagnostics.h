#pragma once
// The diagnostics a login test hears from the toolkit, each recorded whole and in order: set
// `NoteHeard` as the diagnostic hook with a std::vector<Heard> as its context.
#include <QmrGui/Diagnostics.h>

#include <string>
#include <vector>

struct Heard {
    GUI::DiagnosticKind kind;
    std::string file;
    int line;
    std::string found;
    std::string expected;
    std::string message;
};

inline void NoteHeard(const GUI::Diagnostic& diagnostic, void* heard) {
    static_cast<std::vector<Heard>*>(heard)->push_back(
        {diagnostic.kind, diagnostic.file, diagnostic.line, diagnostic.found, diagnostic.expected, diagnostic.message});
}
