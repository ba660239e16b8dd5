/*
 * Translates the diagnostics kept while the screen was built into problems a person can act on,
 * each with a kind name, a text and a suggested fix. ProblemsFromDiagnostics drops unknown-key
 * findings that repeat an already reported line and passes the rest to ProblemFromDiagnostic,
 * which fills one Problem and asks Fix for the advice. Fix chooses by kind, but first looks for a
 * near miss in the wording of the finding. That ties the patterns here to the exact sentences the
 * toolkit writes: if those change, the rename advice quietly gives way to the general one.
 */
#include "DiagnosticProblems.h"

#include "GameFileName.h"

#include <algorithm>
#include <regex>

namespace screen_check {

namespace {

using GUI::DiagnosticKind;

// The default problem text, when the toolkit gave none.
const char* DefaultProblem(DiagnosticKind kind) {
    // The switch has no default; a value outside the enumerators reaches the return below it.
    switch (kind) {
        case DiagnosticKind::FileMissing: return "a file the screen needs is missing";
        case DiagnosticKind::FileUnreadable: return "a file the screen needs cannot be read";
        case DiagnosticKind::SectionMissing: return "a section is missing";
        case DiagnosticKind::EntryMissing: return "an entry is missing";
        case DiagnosticKind::EntryMalformed: return "an entry is not in its format";
        case DiagnosticKind::ImageMissing: return "an image the screen needs is not in the imageset";
        case DiagnosticKind::PictureUndecodable: return "a picture does not decode or is too large";
        case DiagnosticKind::LookUnavailable: return "the toolkit's look cannot be loaded";
        case DiagnosticKind::SettingsWriteFailed: return "a settings write failed";
        case DiagnosticKind::FileNameCaseDiffers: return "a file's name differs in case from the name it is opened by";
        case DiagnosticKind::EntryUnknown: return "a key the screen does not read";
    }
    return "a problem";
}

// What was expected, without its explanation in brackets: "Enter=x,y,width,height".
std::string Brief(const std::string& expected) { return expected.substr(0, expected.find(" (")); }

// "no key KEY in [SECTION], but NEAR on line N" or "no section [SECTION], but [NEAR] on line N"
// (a missing name beside a near miss): the rename that fixes it, or "" for any other finding.
std::string RenameFix(const KeptDiagnostic& d, const std::string& file) {
    static const std::regex nearKey("^no key (.+) in \\[.*\\], but (.+) on line [0-9]+$");
    static const std::regex nearSection("^no section (\\[.*\\]), but (\\[.*\\]) on line [0-9]+$");
    std::smatch match;
    if (!std::regex_match(d.found, match, nearKey) && !std::regex_match(d.found, match, nearSection)) return "";
    return "rename " + match[2].str() + " to " + match[1].str() + " in " + file;
}

// The key of "KEY=value".
std::string KeyOf(const std::string& found) { return found.substr(0, found.find('=')); }

// An entry no read asked for: the rename to the key it misspells, or its removal.
std::string UnknownKeyFix(const KeptDiagnostic& d, const std::string& file) {
    // With found "Entr=1,2,3,4" and expected "Enter, a key the screen reads in [Login]" the advice
    // is to rename Entr to Enter. When expected is worded otherwise no intended key is known, and
    // removal is offered first.
    static const std::regex meant("^(.+), a key the screen reads in \\[.*\\]$");
    std::smatch match;
    const std::string key = KeyOf(d.found);
    if (std::regex_match(d.expected, match, meant)) return "rename " + key + " to " + match[1].str() + " in " + file;
    return "remove " + key + " from " + file + ", or rename it to the key you meant";
}

// The file name goes into the advice as it stands, so the caller must pass a text that is not
// empty.
std::string Fix(const KeptDiagnostic& d, const std::string& file) {
    // Renaming comes before the general advice: adding the missing entry while its misspelt twin
    // stays would leave a line nothing reads.
    if (d.kind == DiagnosticKind::EntryMissing || d.kind == DiagnosticKind::ImageMissing ||
        d.kind == DiagnosticKind::SectionMissing) {
        const std::string rename = RenameFix(d, file);
        if (!rename.empty()) return rename;
    }
    switch (d.kind) {
        case DiagnosticKind::FileMissing:
            return "put " + file +
                   " into the game folder (the default screen's files are in the package's screen folder)";
        case DiagnosticKind::FileUnreadable:
            return "make " + file + " a regular file the game can read (not a folder, a pipe or a device)";
        case DiagnosticKind::SectionMissing:
            // Without an expected text the sentence ends in "the section"; with one, a colon and
            // the line to add follow, stripped of its bracketed explanation.
            return "add to " + file + (d.expected.empty() ? " the section" : ": " + Brief(d.expected));
        case DiagnosticKind::EntryMissing:
            return "add to " + file + (d.expected.empty() ? " the entry" : ": " + Brief(d.expected));
        case DiagnosticKind::EntryMalformed:
            return d.expected.empty() ? "write the entry as its format asks" : "write the line as " + Brief(d.expected);
        case DiagnosticKind::ImageMissing:
            return "add the image to the imageset as NAME=x,y,width,height inside its picture, or name an image it has";
        case DiagnosticKind::PictureUndecodable:
            return "save " + file + " again as a JPEG or PNG of at most 16384 pixels a side";
        case DiagnosticKind::LookUnavailable:
            return "install the package's look and the CJK font (fonts-wqy-microhei), or give --look DIR";
        case DiagnosticKind::SettingsWriteFailed:
            return "let the game write " + file + " (file and folder writable, disk not full)";
        case DiagnosticKind::FileNameCaseDiffers:
            // A name written in an entry is corrected there; a name the screen gives itself, on disk.
            return d.line > 0 ? "write the line as " + Brief(d.expected) : "rename " + d.found + " to " + file;
        // The near miss of an unknown key is told in expected, not in found, so it has its own
        // function instead of RenameFix.
        case DiagnosticKind::EntryUnknown: return UnknownKeyFix(d, file);
    }
    return "";
}

}  // namespace

// These names end up in Problem::kind. They cannot be derived from the enumerators:
// FileNameCaseDiffers is "file-name-case" and EntryUnknown is "key-unknown".
const char* KindName(DiagnosticKind kind) {
    switch (kind) {
        case DiagnosticKind::FileMissing: return "file-missing";
        case DiagnosticKind::FileUnreadable: return "file-unreadable";
        case DiagnosticKind::SectionMissing: return "section-missing";
        case DiagnosticKind::EntryMissing: return "entry-missing";
        case DiagnosticKind::EntryMalformed: return "entry-malformed";
        case DiagnosticKind::ImageMissing: return "image-missing";
        case DiagnosticKind::PictureUndecodable: return "picture-undecodable";
        case DiagnosticKind::LookUnavailable: return "look-unavailable";
        case DiagnosticKind::SettingsWriteFailed: return "settings-write-failed";
        case DiagnosticKind::FileNameCaseDiffers: return "file-name-case";
        case DiagnosticKind::EntryUnknown: return "key-unknown";
    }
    return "unknown";
}

// Keeps found and expected in full, brackets included; only the fix shortens them. The toolkit's
// own message wins over the default text for the kind.
Problem ProblemFromDiagnostic(const KeptDiagnostic& d) {
    Problem p;
    p.file = GameFileName(d.file);
    p.line = d.line;
    p.kind = KindName(d.kind);
    p.problem = d.message.empty() ? DefaultProblem(d.kind) : d.message;
    p.found = d.found;
    p.expected = d.expected;
    // A finding without a file still needs a sentence that reads well, so the fix says "the file"
    // while p.file stays empty.
    p.fix = Fix(d, p.file.empty() ? std::string("the file") : p.file);
    return p;
}

// Compares each unknown-key finding with the whole list, so it does not matter which of the two
// reports came first. Other kinds are never dropped, and two unknown-key findings do not cancel
// each other.
Problems ProblemsFromDiagnostics(const std::vector<KeptDiagnostic>& diagnostics) {
    Problems problems;
    for (const KeptDiagnostic& d : diagnostics) {
        // A line the screen already complained of (a misspelt key it needs) is told once.
        const bool toldAlready = d.kind == DiagnosticKind::EntryUnknown &&
                                 std::any_of(diagnostics.begin(), diagnostics.end(), [&](const KeptDiagnostic& other) {
                                     // Both names are normalised before comparing, so
                                     // ".\CLogin.ini" and "CLogin.ini" count as the same file.
                                     return other.kind != DiagnosticKind::EntryUnknown && other.line == d.line &&
                                            GameFileName(other.file) == GameFileName(d.file);
                                 });
        if (!toldAlready) problems.push_back(ProblemFromDiagnostic(d));
    }
    return problems;
}

}  // namespace screen_check
