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

}  // namespace IniProc
