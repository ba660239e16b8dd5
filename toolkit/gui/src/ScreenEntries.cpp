#include "ScreenEntries.h"

#include "GuiLog.h"

#include <QmrGuiPicture/PictureFailure.h>
#include <QmrIniProcDetail/IniEntryLookup.h>
#include <platform/WindowsPath.h>

#include <sys/stat.h>
#include <cerrno>
#include <string>

namespace GUI {

namespace {

std::string EntryText(const CString& section, const CString& key) {
    return "[" + section.ToUtf8() + "] " + key.ToUtf8();
}

std::string Assignment(const CString& key, const EntryUse& use) { return key.ToUtf8() + "=" + use.format; }

}  // namespace

ScreenEntry ReadScreenEntry(const CString& file, const CString& section, const CString& key, const EntryUse& use) {
    const IniProc::EntryLookup lookup = IniProc::LookUpEntry(file, section, key);
    ScreenEntry entry;
    if (lookup.status == IniProc::EntryStatus::Found) {
        entry.found = true;
        entry.value = CString(lookup.value);
        entry.line = lookup.line;
        return entry;
    }
    GuiProblem problem;
    problem.file = file.ToUtf8();
    const std::string name = problem.file;
    switch (lookup.status) {
        case IniProc::EntryStatus::FileMissing:
            problem.kind = DiagnosticKind::FileMissing;
            problem.expected = "a settings file with " + EntryText(section, key);
            problem.message =
                name + " is missing: " + use.consequence + "; put the screen's " + name + " into the game's folder";
            break;
        case IniProc::EntryStatus::FileUnreadable:
            problem.kind = DiagnosticKind::FileUnreadable;
            problem.found = DescribeFileReadStatus(lookup.fileStatus);
            problem.expected = "a readable settings file with " + EntryText(section, key);
            problem.message =
                name + " cannot be read: " + use.consequence + "; replace it with a regular settings file";
            break;
        case IniProc::EntryStatus::SectionMissing:
            problem.kind = DiagnosticKind::SectionMissing;
            problem.found = "no section [" + section.ToUtf8() + "]";
            problem.expected = "[" + section.ToUtf8() + "] with " + Assignment(key, use);
            problem.message = name + " has no section [" + section.ToUtf8() + "]: " + use.consequence + "; add [" +
                              section.ToUtf8() + "] with " + Assignment(key, use);
            if (lookup.nearLine > 0) {
                const std::string wanted = "[" + section.ToUtf8() + "]";
                const std::string nearSection = "[" + CString(lookup.nearName).ToUtf8() + "]";
                problem.line = lookup.nearLine;
                problem.found += ", but " + nearSection + " on line " + std::to_string(lookup.nearLine);
                problem.message = name + " has no section " + wanted + " (is " + nearSection + " on line " +
                                  std::to_string(lookup.nearLine) + " a misspelling of " + wanted +
                                  "?): " + use.consequence + "; rename " + nearSection + " to " + wanted;
            }
            break;
        case IniProc::EntryStatus::KeyMissing:
        case IniProc::EntryStatus::Found:
            problem.kind = use.missingKey;
            problem.line = lookup.line;
            problem.found = "no key " + key.ToUtf8() + " in [" + section.ToUtf8() + "]";
            problem.expected = Assignment(key, use);
            problem.message = EntryText(section, key) + " is missing: " + use.consequence + "; add " +
                              Assignment(key, use) + " under [" + section.ToUtf8() + "]";
            if (lookup.nearLine > 0) {
                // Most likely a slip of the pen: point at it.
                const std::string nearKey = CString(lookup.nearName).ToUtf8();
                problem.line = lookup.nearLine;
                problem.found += ", but " + nearKey + " on line " + std::to_string(lookup.nearLine);
                problem.message = EntryText(section, key) + " is missing (is " + nearKey + " on line " +
                                  std::to_string(lookup.nearLine) + " a misspelling of " + key.ToUtf8() +
                                  "?): " + use.consequence + "; rename " + nearKey + " to " + key.ToUtf8() +
                                  ", or add " + Assignment(key, use) + " under [" + section.ToUtf8() + "]";
            }
            break;
    }
    ReportGuiProblem(problem);
    return entry;
}

void ReportMalformedEntry(const CString& file, const CString& section, const CString& key, const ScreenEntry& entry,
                          const EntryUse& use, const std::string& why) {
    GuiProblem problem;
    problem.kind = DiagnosticKind::EntryMalformed;
    problem.file = file.ToUtf8();
    problem.line = entry.line;
    problem.found = key.ToUtf8() + "=" + entry.value.ToUtf8();
    problem.expected = Assignment(key, use);
    problem.message = EntryText(section, key) + " " + why + ": " + use.consequence + "; write " + Assignment(key, use);
    ReportGuiProblem(problem);
}

// A picture that gave no pixels: missing, unreadable, or not decodable.
void ReportPictureFailure(const CString& path, int failure, const std::string& consequence) {
    GuiProblem problem;
    problem.file = path.ToUtf8();
    problem.found = DescribePictureFailure(failure);
    problem.expected = "a regular JPEG or PNG file within the picture size limits";
    struct stat info {};
    if (failure == kPictureUnreadable && ::stat(ToPosixPath(path).c_str(), &info) != 0 && errno == ENOENT) {
        problem.kind = DiagnosticKind::FileMissing;
        problem.found = "no such file";
        problem.message = problem.file + " is missing: " + consequence + "; put the picture into the game's folder";
    } else if (failure == kPictureUnreadable) {
        problem.kind = DiagnosticKind::FileUnreadable;
        problem.message = problem.file + " cannot be read (" + problem.found + "): " + consequence +
                          "; replace it with a regular JPEG or PNG file";
    } else {
        problem.kind = DiagnosticKind::PictureUndecodable;
        problem.message = problem.file + " does not decode (" + problem.found + "): " + consequence +
                          "; save it again as a JPEG or PNG within the limits";
    }
    ReportGuiProblem(problem);
}

}  // namespace GUI
