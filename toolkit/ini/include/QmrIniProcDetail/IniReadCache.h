#pragma once
// The parsed settings files an IniReadScope keeps (see <QmrIniProc/IniReadScope.h>).
#include <QmrIniProcDetail/IniDocument.h>

#include <memory>
#include <string>

namespace IniProc {

// The parsed file at `posixPath` while a scope is open on this thread, read and parsed once
// and reused while the file stays the same; null when no scope is open or the file cannot be
// read (then the caller reads it itself and gets the same answer).
std::shared_ptr<const IniDocument> CachedDocument(const std::string& posixPath);
// Drops what is kept of `posixPath` (before and after a write to it).
void ForgetCachedDocument(const std::string& posixPath);

// True the first time `problem` (a file's or a section's trouble, such as "missing" with the
// file's path) is asked about while a scope is open on this thread, false after that until
// the outermost scope ends; always true outside a scope. A screen built in one scope tells
// the game of one missing file once, not once per entry it wanted from it.
bool FirstTellingInScope(const std::string& problem);

}  // namespace IniProc
