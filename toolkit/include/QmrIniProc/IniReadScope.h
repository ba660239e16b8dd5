#pragma once
// A settings file read many times while a screen is built is read and parsed once. While an
// IniReadScope lives on a thread, _GetPrivateProfileString on that thread keeps each file's
// contents and uses them again as long as the file is still the same one (device, inode, size,
// modification and change times, checked with a stat before each use); files of more than
// 64 KiB (a screen's own are a few KiB) are not kept but read again by each lookup. A write
// through _WritePrivateProfileString drops what was kept of that file, so the next read sees
// it. When the outermost scope ends everything kept is dropped. Scopes nest. The times have
// the kernel's clock-tick resolution: another program rewriting a file in place to the same
// length within one tick of a read can go unseen until the scope ends, so a scope is kept to
// one short piece of work (building a screen), never open across frames. Within a scope the
// toolkit tells the game of a file's trouble (missing, unreadable, its name found in another
// case, a section missing) once, however many entries were wanted from it.
namespace IniProc {

class IniReadScope {
public:
    IniReadScope();
    ~IniReadScope();
    IniReadScope(const IniReadScope&) = delete;
    IniReadScope& operator=(const IniReadScope&) = delete;
};

}  // namespace IniProc
