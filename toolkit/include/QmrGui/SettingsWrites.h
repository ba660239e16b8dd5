#pragma once
// Settings a screen writes from the GUI thread without ever holding that thread up for another
// writer of the file (a stopped or hung process holding the file's lock, see docs/ini-format.md).
// Call everything on the GUI thread.
#include <platform/CString.h>

#include <vector>

namespace GUI {

class Window;

// One key to set.
struct SettingsValue {
    CString section;
    CString key;
    CString value;
};

// How long a write from the GUI thread waits for another writer's lock: part of one frame.
constexpr long kSettingsLockWaitMilliseconds = 16;

// Sets `values` of `file` together, for `owner`'s screen: one turn of the file's lock, one read,
// the changes in their order, one replace. When another writer holds the lock for longer than
// kSettingsLockWaitMilliseconds, the write is kept and tried again, without waiting, at each
// ClientFramePump until it is stored; a later write of the same file for the same owner joins
// the kept one (its values after the kept ones, a key set again taking the later value). A kept
// write still waiting when its owner is unloaded (Window::UnloadGui) or destroyed is tried one
// last time, as long as a first try may wait, and otherwise given up and reported to the
// diagnostics hook (SettingsWriteFailed, naming the keys, never the values). A write refused or
// failing for another reason is reported when it fails, as _WritePrivateProfileString does.
// An exception the hook throws leaves through this call, or through the ClientFramePump that
// met the failure; while an owner is unloaded or destroyed it is logged and goes no further.
// 0: stored; 1: kept, to be tried again; -1: failed, and reported.
int WriteSettingsForScreen(const Window* owner, const CString& file, std::vector<SettingsValue> values);

// How many writes are kept waiting for another writer: of `owner`, or of every owner when null.
int KeptSettingsWrites(const Window* owner = nullptr);

}  // namespace GUI
