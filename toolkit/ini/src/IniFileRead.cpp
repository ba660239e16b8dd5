/*
 * Reads a whole regular file into memory, with a cap on its size, and tells a missing file from
 * one that cannot be read. The descriptor's owner closes it on every return path.
 */
#include <QmrIniProcDetail/IniFileRead.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IniProc {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { if (m_fd >= 0) ::close(m_fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd = -1;
};

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO by mistake must not wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    // A path whose parent is not a directory counts as missing too, just like an absent file.
    if (file.Get() < 0) return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;

    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadResult::Failed;
    if (static_cast<unsigned long long>(info.st_size) > kMaxSettingsFileBytes) return ReadResult::Failed;

    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return ReadResult::Failed;
        if (got == 0) break;
        // The file may grow after fstat, so the cap is checked again before each append. A failure
        // here leaves the bytes read so far in the output.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxSettingsFileBytes) return ReadResult::Failed;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return ReadResult::Ok;
}

}  // namespace IniProc
