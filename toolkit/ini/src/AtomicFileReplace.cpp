#include <QmrIniProcDetail/AtomicFileReplace.h>

#include <QmrIniProcDetail/StaleTempFiles.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IniProc {

namespace {

constexpr int kTempNameAttempts = 100;

struct TargetFile {
    std::string path;
    std::string directory;
    std::string baseName;
    bool exists = false;
    mode_t permissions = 0;
};

// Follows a symbolic link to the file it names, so the link itself survives the replace.
int ResolveTarget(const std::string& path, TargetFile& target) {
    if (path.empty() || path.back() == '/') return kReplaceBadPath;
    target.path = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) return kReplaceBadPath;
        target.path = resolved;
    }
    const std::size_t slash = target.path.rfind('/');
    target.directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.path.substr(0, slash));
    target.baseName = slash == std::string::npos ? target.path : target.path.substr(slash + 1);

    struct stat info {};
    if (::stat(target.path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return kReplaceNotRegularFile;
        target.exists = true;
        target.permissions = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return kReplaceBadPath;
    }
    return kReplaceOk;
}

int CreateTempFile(const TargetFile& target, std::string& tempPath) {
    static unsigned s_sequence = 0;
    // A new file gets the usual 0666 less the umask; an existing file's bits are copied below.
    const mode_t mode = target.exists ? S_IRUSR | S_IWUSR : 0666;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        tempPath = target.directory + "/" + TempFileName(target.baseName, ++s_sequence);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool FillTempFile(int fd, const TargetFile& target, std::string_view bytes) {
    bool ok = WriteAll(fd, bytes);
    if (ok && target.exists) ok = ::fchmod(fd, target.permissions) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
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

int ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    TargetFile target;
    const int resolved = ResolveTarget(path, target);
    if (resolved != kReplaceOk) return resolved;

    RemoveStaleTempFiles(target.directory, target.baseName);

    std::string tempPath;
    const int fd = CreateTempFile(target, tempPath);
    if (fd < 0) return kReplaceTempCreateFailed;
    if (!FillTempFile(fd, target, bytes)) {
        ::unlink(tempPath.c_str());
        return kReplaceWriteFailed;
    }
    if (::rename(tempPath.c_str(), target.path.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return kReplaceRenameFailed;
    }
    SyncDirectory(target.directory);
    return kReplaceOk;
}

}  // namespace IniProc
