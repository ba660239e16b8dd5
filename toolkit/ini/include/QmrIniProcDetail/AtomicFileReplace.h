#pragma once
// Replaces a file's content so that a crash at any moment leaves either the old file or the
// new one: the bytes go to a unique temporary file beside it (created with O_EXCL), which is
// flushed to disk and renamed over the target; the directory is flushed after the rename.
// An existing file keeps its permission bits; a symbolic link keeps pointing at its target,
// which is the file replaced. On failure the temporary file is removed and the target is
// untouched.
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

int ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace IniProc
