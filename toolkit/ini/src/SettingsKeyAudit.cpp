// Which keys of the settings files read while a screen was built nothing asked for.
#include <QmrGui/SettingsKeyAudit.h>

#include <QmrGui/Diagnostics.h>
#include <QmrIniProcDetail/IniCaseFold.h>
#include <QmrIniProcDetail/IniDocument.h>
#include <QmrIniProcDetail/IniKeyAudit.h>
#include <QmrIniProcDetail/IniLimits.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <platform/CString.h>
#include <platform/RegularFileRead.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace IniProc {

namespace {

// Longer values are cut in what a person is shown.
constexpr std::size_t kShownValueCharacters = 80;

// Map keys and lookups both go through this, so section names differing only in case or in
// surrounding blanks meet in one AskedSection.
std::u16string Folded(std::u16string_view name) {
    std::u16string folded;
    folded.reserve(name.size());
    for (const char16_t c : TrimBlanks(name)) folded += FoldCase(c);
    return folded;
}

// The keys stay in the order they were asked for, which settles ties when Describe sorts them by
// distance.
struct AskedSection {
    std::u16string name;               // as first asked
    std::vector<std::u16string> keys;  // as first asked, each once (folded alike)
};

struct AskedFile {
    CString named;                                    // as first named
    std::map<std::u16string, AskedSection> sections;  // by folded name
};

// Each path in `order` has its entry in `files`: NoteEntryAsked adds both together, and
// FindUnknown relies on that when it calls files.at.
struct Audit {
    bool running = false;
    std::vector<std::string> order;  // the files' paths, as first asked from
    std::map<std::string, AskedFile> files;
};

// One audit per thread, without a lock: begin, reads and end must happen on the same thread, and
// reads on another thread are not noted here.
thread_local Audit t_audit;

void AddKey(AskedSection& section, std::u16string_view key) {
    const std::u16string_view name = TrimBlanks(key);
    for (const std::u16string& known : section.keys) {
        if (EqualsIgnoreCase(known, name)) return;
    }
    section.keys.emplace_back(name);
}

// Owns its texts, because the Diagnostic made from it holds only pointers into them.
struct Unknown {
    std::string file;
    int line = 0;
    std::string found;
    std::string expected;
    std::string message;
};

std::string Utf8(std::u16string_view text) { return CString(std::u16string(text)).ToUtf8(); }

Unknown Describe(const AskedFile& file, const AskedSection& section, const DocumentEntry& entry) {
    // The keys asked for there, the nearest first; a slip of the pen for one of them is named.
    std::vector<std::u16string> keys = section.keys;
    // Stable, so keys equally far from the found one stay in the order they were asked for; the
    // front is then the one candidate tested as a misspelling.
    std::stable_sort(keys.begin(), keys.end(), [&](const std::u16string& a, const std::u16string& b) {
        return NameDistance(entry.key, a) < NameDistance(entry.key, b);
    });
    const std::string key = Utf8(entry.key);
    const std::string where = "[" + Utf8(section.name) + "]";
    Unknown unknown;
    unknown.file = file.named.ToUtf8();
    unknown.line = entry.line;
    std::u16string value = entry.value;
    // Counted in UTF-16 units before the conversion to UTF-8: a value of 100 units is shown as its
    // first 80 and an ellipsis, one of exactly 80 is shown whole.
    if (value.size() > kShownValueCharacters) value = value.substr(0, kShownValueCharacters) + u"…";
    unknown.found = key + "=" + Utf8(value);
    if (!keys.empty() && IsNearMiss(entry.key, keys.front())) {
        const std::string meant = Utf8(keys.front());
        unknown.expected = meant + ", a key the screen reads in " + where;
        unknown.message = where + " " + key + " is not a key the screen reads (is it a misspelling of " + meant +
                          "?): the screen goes without " + meant + "; rename " + key + " to " + meant;
        return unknown;
    }
    std::string list;
    for (const std::u16string& known : keys) list += (list.empty() ? "" : ", ") + Utf8(known);
    unknown.expected = "a key the screen reads in " + where + ": " + list;
    unknown.message =
        where + " " + key + " is not a key the screen reads: the screen ignores the line; remove it" +
        (keys.empty() ? std::string() : ", or name the key you meant (the nearest: " + Utf8(keys.front()) + ")");
    return unknown;
}

std::vector<Unknown> FindUnknown(const Audit& audit, const GUI::SettingsKeyName* alsoKnown, int count) {
    std::vector<Unknown> unknown;
    for (const std::string& path : audit.order) {
        const AskedFile& file = audit.files.at(path);
        // A working copy: the caller's extra keys count as asked for in this comparison without
        // being written into the audit.
        std::map<std::u16string, AskedSection> sections = file.sections;
        for (int i = 0; alsoKnown && i < count; ++i) {
            if (!alsoKnown[i].section || !alsoKnown[i].key) continue;
            const std::u16string section = CString::FromUtf8(alsoKnown[i].section).Str();
            // The extra keys only widen sections that were asked for. One naming another section
            // adds nothing, since creating the section here would make all its other lines count
            // as unknown.
            const auto asked = sections.find(Folded(section));
            if (asked != sections.end()) AddKey(asked->second, CString::FromUtf8(alsoKnown[i].key).Str());
        }
        std::string bytes;
        // The file is read again here, so line numbers and values are those on disk when the audit
        // ends, not when the screen read them.
        if (ReadRegularFile(path, kMaxSettingsFileBytes, bytes) != FileReadStatus::Ok) continue;  // told by its reads
        for (const DocumentEntry& entry : IniDocument::Parse(bytes).Entries()) {
            const auto section = sections.find(Folded(entry.section));
            if (section == sections.end()) continue;  // a section the screen does not read: someone else's
            const std::vector<std::u16string>& keys = section->second.keys;
            const bool asked = std::any_of(keys.begin(), keys.end(),
                                           [&](const std::u16string& key) { return EqualsIgnoreCase(key, entry.key); });
            if (!asked) unknown.push_back(Describe(file, section->second, entry));
        }
    }
    return unknown;
}

}  // namespace

// Costs one test when no audit runs. Otherwise the file, section and key are filed under
// normalised names, while the first spelling of each is kept for the messages.
void NoteEntryAsked(const std::string& posixPath, std::u16string_view file, std::u16string_view section,
                    std::u16string_view key) {
    if (!t_audit.running) return;
    // ".\CLogin.ini" and "CLogin.ini" are one file.
    const std::string path = std::filesystem::path(posixPath).lexically_normal().string();
    auto found = t_audit.files.find(path);
    if (found == t_audit.files.end()) {
        t_audit.order.push_back(path);
        found = t_audit.files.emplace(path, AskedFile{CString(std::u16string(file)), {}}).first;
    }
    // Creates the section on its first asking; from then on FindUnknown checks every line of that
    // section in the file.
    AskedSection& asked = found->second.sections[Folded(section)];
    if (asked.name.empty()) asked.name = std::u16string(TrimBlanks(section));
    AddKey(asked, key);
}

}  // namespace IniProc

namespace GUI {

// Starts afresh: an audit still running on this thread is dropped with all it noted, not resumed
// later.
void BeginSettingsKeyAudit() {
    IniProc::t_audit = IniProc::Audit();
    IniProc::t_audit.running = true;
}

void EndSettingsKeyAudit(const SettingsKeyName* alsoKnown, int count) {
    // Moving leaves `running` as it was, so the fresh Audit assigned next is what stops the
    // noting. It also lets the hook begin a new audit without disturbing this one.
    IniProc::Audit audit = std::move(IniProc::t_audit);
    IniProc::t_audit = IniProc::Audit();
    if (!audit.running) return;
    // Found whole before the hook hears of any: an exception of the hook's is the caller's.
    for (const IniProc::Unknown& unknown : IniProc::FindUnknown(audit, alsoKnown, count)) {
        Diagnostic diagnostic;
        diagnostic.kind = DiagnosticKind::EntryUnknown;
        // These pointers are good only while the list of findings lives, that is until this loop
        // ends.
        diagnostic.file = unknown.file.c_str();
        diagnostic.line = unknown.line;
        diagnostic.found = unknown.found.c_str();
        diagnostic.expected = unknown.expected.c_str();
        diagnostic.message = unknown.message.c_str();
        ReportDiagnostic(diagnostic);
    }
}

}  // namespace GUI
