/*
 * Reads entries from a screen's settings files and turns whatever goes wrong into a GuiProblem
 * that says what was found, what was expected and what to do about it. The functions for malformed
 * entries, pictures and file names in another case fill the same structure, and all of them end in
 * ReportGuiProblem. Troubles that belong to a whole file or section first pass
 * IniProc::FirstTellingInScope, under a text made of the reason and the path, so that many reads
 * from one bad file do not repeat the same report.
 */
#include "ScreenEntries.h"

#include "GuiLog.h"

#include <QmrGuiPicture/PictureFailure.h>
#include <QmrIniProcDetail/IniCaseFold.h>
#include <QmrIniProcDetail/IniEntryLookup.h>
#include <QmrIniProcDetail/IniReadCache.h>
#include <QmrIniProcDetail/IniValueText.h>
#include <platform/WindowsPath.h>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <string>

namespace GUI {

namespace {

// Section "Login" and key "Rect" give "[Login] Rect".
std::string EntryText(const CString& section, const CString& key) {
    return "[" + section.ToUtf8() + "] " + key.ToUtf8();
}

// The right side is the description of the format, not a value: "Rect=x,y,width,height".
std::string Assignment(const CString& key, const EntryUse& use) { return key.ToUtf8() + "=" + use.format; }

// A path as a person finds it from the game folder: "background/LOGIN.JPG" for
// "./background/LOGIN.JPG" or ".\\background\\LOGIN.JPG".
std::string RelativeName(std::string path) {
    // Has to come before the loop, which knows only "./": ".\.\a.ini" becomes "././a.ini" and then
    // loses both prefixes. A leading "../" stays, since it does not begin with "./".
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.rfind("./", 0) == 0) path.erase(0, 2);
    return path;
}

// A section name compared as the reader compares it.
std::u16string FoldedName(const CString& name) {
    std::u16string folded;
    // Folds one UTF-16 unit at a time, so a character outside the basic plane reaches FoldCase as
    // two separate halves.
    for (const char16_t c : IniProc::TrimBlanks(name.Str())) folded += IniProc::FoldCase(c);
    return folded;
}

}  // namespace

ScreenEntry ReadScreenEntry(const CString& file, const CString& section, const CString& key, const EntryUse& use) {
    const IniProc::EntryLookup lookup = IniProc::LookUpEntry(file, section, key);
    // Comes before the status is looked at, so the differing name is reported even when the entry
    // itself is found. The null says that the screen chose this name and no settings entry did.
    if (lookup.path.caseDiffers) ReportFileNameCase(file, lookup.path, nullptr);
    ScreenEntry entry;
    if (lookup.status == IniProc::EntryStatus::Found) {
        entry.found = true;
        entry.value = CString(lookup.value);
        entry.line = lookup.line;
        return entry;
    }
    // A file's or a section's trouble is told once for all the entries wanted from it.
    const std::string& path = lookup.path.posixPath;
    const std::string sectionName = section.ToUtf8();
    // The report stands for later entries from the same file or section too, which will be silent,
    // so it speaks of all of them and gives the consequence of the first as a sample.
    const std::string firstWanted = "every entry the screen reads from it is missing, the first being " +
                                    EntryText(section, key) + " (" + use.consequence + ")";
    GuiProblem problem;
    problem.file = file.ToUtf8();
    const std::string name = problem.file;
    switch (lookup.status) {
        case IniProc::EntryStatus::FileMissing: {
            // The reason in front of the path keeps the troubles apart: having told that a file is
            // missing does not silence a later report that it is unreadable. ReportPictureFailure
            // uses the same "missing" prefix.
            if (!IniProc::FirstTellingInScope("missing\n" + path)) return entry;
            const std::string folder = AbsoluteFolderOf(file);
            problem.kind = DiagnosticKind::FileMissing;
            problem.found = "no such file in " + folder;
            problem.expected = "the screen's settings file " + name + " in " + folder;
            problem.message = name + " is missing from " + folder + ": " + firstWanted + "; put the screen's " + name +
                              " into that folder";
            break;
        }
        case IniProc::EntryStatus::FileUnreadable:
            if (!IniProc::FirstTellingInScope("unreadable\n" + path)) return entry;
            problem.kind = DiagnosticKind::FileUnreadable;
            problem.found = DescribeFileReadStatus(lookup.fileStatus);
            problem.expected = "a readable settings file with " + EntryText(section, key);
            problem.message = name + " in " + AbsoluteFolderOf(file) + " cannot be read: " + firstWanted +
                              "; replace it with a regular settings file";
            break;
        case IniProc::EntryStatus::SectionMissing:
            // The folded name makes two spellings of one section count as one telling, and the
            // line break keeps the path and the section from running together.
            if (!IniProc::FirstTellingInScope("section\n" + path + "\n" + CString(FoldedName(section)).ToUtf8())) {
                return entry;
            }
            problem.kind = DiagnosticKind::SectionMissing;
            problem.found = "no section [" + sectionName + "]";
            problem.expected = "[" + sectionName + "] with " + Assignment(key, use);
            problem.message = name + " has no section [" + sectionName + "]: " + firstWanted + "; add [" + sectionName +
                              "] with " + Assignment(key, use);
            // A similar section name turns the advice from adding a section to renaming one.
            // `found` is extended, while the message is written anew.
            if (lookup.nearLine > 0) {
                const std::string wanted = "[" + sectionName + "]";
                const std::string nearSection = "[" + CString(lookup.nearName).ToUtf8() + "]";
                problem.line = lookup.nearLine;
                problem.found += ", but " + nearSection + " on line " + std::to_string(lookup.nearLine);
                problem.message = name + " has no section " + wanted + " (is " + nearSection + " on line " +
                                  std::to_string(lookup.nearLine) + " a misspelling of " + wanted +
                                  "?): " + firstWanted + "; rename " + nearSection + " to " + wanted;
            }
            break;
        case IniProc::EntryStatus::KeyMissing:
        // Found has already returned above, so what arrives here is a missing key. It is not held
        // back by FirstTellingInScope, because each key has a consequence of its own.
        case IniProc::EntryStatus::Found:
            problem.kind = use.missingKey;
            problem.line = lookup.line;
            problem.found = "no key " + key.ToUtf8() + " in [" + sectionName + "]";
            problem.expected = Assignment(key, use);
            problem.message = EntryText(section, key) + " is missing: " + use.consequence + "; add " +
                              Assignment(key, use) + " under [" + sectionName + "]";
            if (lookup.nearLine > 0) {
                // Most likely a slip of the pen: point at it.
                const std::string nearKey = CString(lookup.nearName).ToUtf8();
                problem.line = lookup.nearLine;
                problem.found += ", but " + nearKey + " on line " + std::to_string(lookup.nearLine);
                problem.message = EntryText(section, key) + " is missing (is " + nearKey + " on line " +
                                  std::to_string(lookup.nearLine) + " a misspelling of " + key.ToUtf8() +
                                  "?): " + use.consequence + "; rename " + nearKey + " to " + key.ToUtf8() +
                                  ", or add " + Assignment(key, use) + " under [" + sectionName + "]";
            }
            break;
    }
    ReportGuiProblem(problem);
    return entry;
}

// Two entries that name the same file lead to one report in a scope, and it carries the file and
// line of whichever came first.
void ReportFileNameCase(const CString& named, const ResolvedWindowsPath& found, const NamingEntry* entry) {
    if (!IniProc::FirstTellingInScope("case\n" + found.posixPath)) return;
    const std::string asNamed = named.ToUtf8();
    const std::string& posix = found.posixPath;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is taken as
    // the file name.
    const std::string onDisk = AbsoluteFolderOf(CString::FromUtf8(posix)) + "/" +
                               CString::FromUtf8(posix.substr(posix.rfind('/') + 1)).ToUtf8();
    GuiProblem problem;
    problem.kind = DiagnosticKind::FileNameCaseDiffers;
    if (entry) {
        // The name is the artist's: the line to write.
        const std::string assignment = entry->key.ToUtf8() + "=" + found.windowsPath;
        // The file and line are those of the settings entry, where the correction is made, not
        // those of the file it names.
        problem.file = entry->file.ToUtf8();
        problem.line = entry->line;
        problem.found = entry->key.ToUtf8() + "=" + asNamed + ", and the file is " + onDisk;
        problem.expected = assignment + " (the name as the folder spells it)";
        problem.message = EntryText(entry->section, entry->key) + " names " + asNamed + ", which is " + onDisk +
                          " on disk: the screen loads it, as a Windows folder would; write " + assignment +
                          " so that the name matches exactly";
    } else {
        // The name is the screen's own: the file to rename.
        problem.file = asNamed;
        // No line is set here, since no entry holds the name. For ".\CLogin.ini" found as
        // "./clogin.ini", this gives "clogin.ini", against the expected "CLogin.ini".
        problem.found = RelativeName(posix);
        problem.expected = RelativeName(asNamed) + ", as the screen names it";
        problem.message = asNamed + " is not there under that name, but " + onDisk +
                          " is: the screen reads it, as a Windows folder would; rename it to " + RelativeName(asNamed) +
                          " so that the name matches exactly";
    }
    ReportGuiProblem(problem);
}

// Expects an entry that ReadScreenEntry found, as it quotes the value and line. Each call reports;
// nothing is filtered by scope.
void ReportMalformedEntry(const CString& file, const CString& section, const CString& key, const ScreenEntry& entry,
                          const EntryUse& use, const std::string& why, const std::string& suggestion) {
    GuiProblem problem;
    problem.kind = DiagnosticKind::EntryMalformed;
    problem.file = file.ToUtf8();
    problem.line = entry.line;
    problem.found = key.ToUtf8() + "=" + entry.value.ToUtf8();
    // The suggestion "130,186,200,32" gives "Rect=130,186,200,32"; without one the format
    // description stands in.
    const std::string fix = suggestion.empty() ? Assignment(key, use) : key.ToUtf8() + "=" + suggestion;
    problem.expected = fix;
    problem.message = EntryText(section, key) + " " + why + ": " + use.consequence + "; write " + fix;
    ReportGuiProblem(problem);
}

// A picture that gave no pixels: missing, unreadable, or not decodable.
void ReportPictureFailure(const CString& path, int failure, const std::string& consequence) {
    GuiProblem problem;
    problem.file = path.ToUtf8();
    problem.found = DescribePictureFailure(failure);
    problem.expected = "a regular JPEG or PNG file within the picture size limits";
    struct stat info {};
    const std::string posixPath = ToPosixPath(path);
    // The order matters: stat runs only for an unreadable picture, and errno is read only after
    // stat has failed, when it holds that call's error. ENOENT means the file is missing; another
    // error, or a stat that succeeds, falls through to the unreadable case.
    if (failure == kPictureUnreadable && ::stat(posixPath.c_str(), &info) != 0 && errno == ENOENT) {
        if (!IniProc::FirstTellingInScope("missing\n" + posixPath)) return;
        const std::string folder = AbsoluteFolderOf(path);
        problem.kind = DiagnosticKind::FileMissing;
        problem.found = "no such file in " + folder;
        problem.message =
            problem.file + " is missing from " + folder + ": " + consequence + "; put the picture into that folder";
    } else if (failure == kPictureUnreadable) {
        problem.kind = DiagnosticKind::FileUnreadable;
        problem.message = problem.file + " cannot be read (" + problem.found + "): " + consequence +
                          "; replace it with a regular JPEG or PNG file";
    } else {
        // Any failure code other than kPictureUnreadable ends here, so the advice is to save the
        // picture again, not to replace the file.
        problem.kind = DiagnosticKind::PictureUndecodable;
        problem.message = problem.file + " does not decode (" + problem.found + "): " + consequence +
                          "; save it again as a JPEG or PNG within the limits";
    }
    ReportGuiProblem(problem);
}

}  // namespace GUI
