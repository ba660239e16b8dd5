#pragma once
// Entries of a screen's settings files (placements, imagesets) read with a diagnostic for the
// game whenever an entry the screen needs is not there: the file missing or unreadable, the
// section or the key missing, each with the file, the line and what was expected.
#include <QmrGui/Diagnostics.h>
#include <platform/CString.h>
#include <platform/WindowsPath.h>

#include <string>

namespace GUI {

struct ScreenEntry {
    bool found = false;
    CString value;
    int line = 0;  // the entry's line in its file; 0 when not found
};

// What an entry is for, to tell a person about it.
struct EntryUse {
    std::string format;                                        // what the value should be, e.g. "x,y,width,height"
    std::string consequence;                                   // what the player sees when it is unusable
    DiagnosticKind missingKey = DiagnosticKind::EntryMissing;  // the kind for a missing key
};

// The value of (section, key) in `file`; a diagnostic for each reason it is not there (a
// missing or unreadable file or a missing section told once in a read scope), and one when the
// file was found only under its name in another case.
ScreenEntry ReadScreenEntry(const CString& file, const CString& section, const CString& key, const EntryUse& use);
// A diagnostic for an entry that is there but not what `use` asks for (`why`: what is wrong).
// `suggestion`, when not empty, is a value that would do ("130,186,200,32"): what is expected.
void ReportMalformedEntry(const CString& file, const CString& section, const CString& key, const ScreenEntry& entry,
                          const EntryUse& use, const std::string& why, const std::string& suggestion = "");

// A diagnostic for a picture (`path` as the screen names it) that gave no pixels: missing,
// unreadable (not a regular file, empty) or not decodable (`failure`: a PictureFailure code).
// A missing file is told once in a read scope.
void ReportPictureFailure(const CString& path, int failure, const std::string& consequence);

// The entry a file's name was read from (an imageset's Picture).
struct NamingEntry {
    CString file;
    CString section;
    CString key;
    int line = 0;
};

// A diagnostic for a file the screen opened under a name that its folder holds only in another
// case (`found`), once in a read scope. `entry`: where the name was written, or null for a name
// the screen gives itself (".\CLogin.ini"). Both names are in it, and the name to write.
void ReportFileNameCase(const CString& named, const ResolvedWindowsPath& found, const NamingEntry* entry);

}  // namespace GUI
