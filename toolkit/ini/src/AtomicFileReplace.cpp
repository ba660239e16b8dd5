/*
 * Replaces a file's whole content by writing the new bytes to a temporary file in the same folder
 * and renaming it over the target, so a reader that opens the path finds either the old content or
 * the new. ResolveReplaceTarget has to run first: it fills the ReplaceTarget whose folder, base
 * name and permission bits the replace relies on. Until the rename succeeds the target stays as it
 * was, and a failed write or rename takes the temporary file away again.
 */
#include <QmrIniProcDetail/AtomicFileReplace.h>

#include <QmrIniProcDetail/StaleTempFiles.h>

#include <platform/FileWrite.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace IniProc {

namespace {

constexpr int kTempNameAttempts = 100;

int Fail(int result, int error, int* systemError) {
    if (systemError) *systemError = error;
    return result;
}

int CreateTempFile(const ReplaceTarget& target, std::string& tempPath) {
    // Atomic: writers of different files may run on different threads.
    static std::atomic<unsigned> s_sequence{0};
    // A new file gets the usual 0666 less the umask; an existing file's bits are copied below.
    const mode_t mode = target.exists ? S_IRUSR | S_IWUSR : 0666;
    // Each try takes a fresh sequence number, so a name that is already taken leads to another
    // name. Any other error ends the loop at once, with errno left for the caller.
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        tempPath = target.directory + "/" + TempFileName(target.baseName, s_sequence.fetch_add(1) + 1);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// 0, or the errno of the first step that failed.
int FillTempFile(int fd, const ReplaceTarget& target, std::string_view bytes) {
    int error = WriteAllBytes(fd, bytes.data(), bytes.size());
    // The file was opened as 0600 and the umask cuts an open mode further, so the old bits, say
    // 0664, have to be set explicitly.
    if (error == 0 && target.exists && ::fchmod(fd, target.permissions) != 0) error = errno;
    // Content must reach the disk before the rename does; otherwise a crash could leave the
    // target's name on an incomplete file.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // Closing happens even after a failure, so the descriptor is not leaked, but its error counts
    // only when no earlier step failed.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Makes the rename itself durable. File systems that cannot sync a directory say EINVAL;
// the new content is in place either way, so this never fails the replace.
void SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Follows a symbolic link to the file it names, so the link itself survives the replace.
int ResolveReplaceTarget(const std::string& path, ReplaceTarget& target, int* systemError) {
    if (systemError) *systemError = 0;
    target = ReplaceTarget();
    if (path.empty() || path.back() == '/') return Fail(kReplaceBadPath, 0, systemError);
    target.path = path;
    struct stat link {};
    // A link that leads nowhere makes realpath fail and ends in kReplaceBadPath, rather than being
    // replaced by a regular file.
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) return Fail(kReplaceBadPath, errno, systemError);
        target.path = resolved;
    }
    const std::size_t slash = target.path.rfind('/');
    // "a.ini" gives the folder ".", "/a.ini" gives "/", and "/etc/x/a.ini" gives "/etc/x"; the
    // base name is "a.ini" each time.
    target.directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.path.substr(0, slash));
    target.baseName = slash == std::string::npos ? target.path : target.path.substr(slash + 1);

    struct stat info {};
    if (::stat(target.path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return Fail(kReplaceNotRegularFile, 0, systemError);
        target.exists = true;
        target.permissions = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        // A missing file (ENOENT) is no failure, since the replace can create it.
        return Fail(kReplaceBadPath, errno, systemError);
    }
    return kReplaceOk;
}

int ReplaceFileAtomically(const ReplaceTarget& target, std::string_view bytes, int* systemError) {
    if (systemError) *systemError = 0;
    RemoveStaleTempFiles(target.directory, target.baseName);

    std::string tempPath;
    const int fd = CreateTempFile(target, tempPath);
    if (fd < 0) return Fail(kReplaceTempCreateFailed, errno, systemError);
    const int fillError = FillTempFile(fd, target, bytes);
    if (fillError != 0) {
        ::unlink(tempPath.c_str());
        return Fail(kReplaceWriteFailed, fillError, systemError);
    }
    if (::rename(tempPath.c_str(), target.path.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        const int error = errno;
        ::unlink(tempPath.c_str());
        return Fail(kReplaceRenameFailed, error, systemError);
    }
    SyncDirectory(target.directory);
    return kReplaceOk;
}

int ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    ReplaceTarget target;
    const int resolved = ResolveReplaceTarget(path, target);
    if (resolved != kReplaceOk) return resolved;
    return ReplaceFileAtomically(target, bytes);
}

const char* DescribeReplaceResult(int result) {
    switch (result) {
        case kReplaceOk: return "replaced";
        case kReplaceBadPath: return "the path cannot be resolved to a file";
        case kReplaceNotRegularFile: return "the path names something other than a regular file";
        case kReplaceTempCreateFailed: return "no temporary file can be created in its folder";
        case kReplaceWriteFailed: return "writing the temporary file failed";
        case kReplaceRenameFailed: return "the temporary file cannot be renamed over it";
        default: return "unknown replace failure";
    }
}

}  // namespace IniProc
