#pragma once
// Replaces a file's content so that a crash at any moment leaves either the old file or the
// new one: the bytes go to a unique temporary file beside it (created with O_EXCL), which is
// flushed to disk and renamed over the target; the directory is flushed after the rename.
// An existing file keeps its permission bits; a symbolic link keeps pointing at its target,
// which is the file replaced. On failure the temporary file is removed and the target is
// untouched. A write past the process's file size limit fails (EFBIG) instead of raising
// SIGXFSZ (platform/FileWrite.h).
#include <sys/types.h>

#include <string>
#include <string_view>

namespace IniProc {

enum ReplaceResult : int {
    kReplaceOk = 0,
    kReplaceBadPath = -1,
    kReplaceNotRegularFile = -2,
    kReplaceTempCreateFailed = -3,
    kReplaceWriteFailed = -4,
    kReplaceRenameFailed = -5
};

// The file a replace of `path` changes: a symbolic link resolved to the file it names.
struct ReplaceTarget {
    std::string path;       // the file itself
    std::string directory;  // its folder, where the temporary file goes
    std::string baseName;   // its name in that folder
    bool exists = false;
    mode_t permissions = 0;  // of the existing file
};

// kReplaceOk, kReplaceBadPath (empty, ends in '/', a broken link, cannot be examined) or
// kReplaceNotRegularFile (a directory, FIFO, device, ...). `systemError` gets the errno, if any.
int ResolveReplaceTarget(const std::string& path, ReplaceTarget& target, int* systemError = nullptr);

// Replaces the resolved target's content with `bytes`. `systemError` gets the errno of a failure.
int ReplaceFileAtomically(const ReplaceTarget& target, std::string_view bytes, int* systemError = nullptr);

// Resolves `path` and replaces it.
int ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// A short English text for a ReplaceResult, for diagnostics.
const char* DescribeReplaceResult(int result);

}  // namespace IniProc
