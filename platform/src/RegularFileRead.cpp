#include <platform/RegularFileRead.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <new>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd = -1;
};

FileReadStatus Fail(FileReadStatus status, int error, std::string& bytes, int* systemError) {
    bytes.clear();
    if (systemError) *systemError = error;
    return status;
}

bool IsMissingError(int error) { return error == ENOENT || error == ENOTDIR; }

// Reads to the end of the file: the size fstat gave straight into `bytes`, then through a small
// buffer whatever the file grew by since (in the usual case a single read that finds the end),
// so the common case allocates once and copies nothing.
FileReadStatus ReadToEnd(int fd, std::size_t expected, std::size_t maxBytes, std::string& bytes, int& error) {
    bytes.resize(expected);
    std::size_t done = 0;
    while (done < expected) {
        const ssize_t got = ::read(fd, &bytes[done], expected - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            return FileReadStatus::Unreadable;
        }
        if (got == 0) break;  // the file shrank
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    if (done < expected) return FileReadStatus::Ok;
    char more[4096];
    for (;;) {
        const ssize_t got = ::read(fd, more, sizeof more);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            return FileReadStatus::Unreadable;
        }
        if (got == 0) return FileReadStatus::Ok;
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) return FileReadStatus::TooLarge;
        bytes.append(more, static_cast<std::size_t>(got));
    }
}

}  // namespace

FileReadStatus ReadRegularFile(const std::string& posixPath, std::size_t maxBytes, std::string& bytes,
                               int* systemError) {
    bytes.clear();
    if (systemError) *systemError = 0;
    if (posixPath.empty()) return Fail(FileReadStatus::Missing, ENOENT, bytes, systemError);

    // A device is never opened at all (opening some has effects of its own); a FIFO swapped in
    // after this check is caught by the non-blocking open and the fstat below.
    struct stat info {};
    if (::stat(posixPath.c_str(), &info) != 0) {
        const int error = errno;
        return Fail(IsMissingError(error) ? FileReadStatus::Missing : FileReadStatus::Unreadable, error, bytes,
                    systemError);
    }
    if (!S_ISREG(info.st_mode)) return Fail(FileReadStatus::NotRegularFile, 0, bytes, systemError);

    const FileDescriptor file(::open(posixPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        const int error = errno;
        return Fail(IsMissingError(error) ? FileReadStatus::Missing : FileReadStatus::Unreadable, error, bytes,
                    systemError);
    }
    if (::fstat(file.Get(), &info) != 0) return Fail(FileReadStatus::Unreadable, errno, bytes, systemError);
    if (!S_ISREG(info.st_mode)) return Fail(FileReadStatus::NotRegularFile, 0, bytes, systemError);
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return Fail(FileReadStatus::TooLarge, 0, bytes, systemError);
    }

    int error = 0;
    FileReadStatus status = FileReadStatus::Unreadable;
    try {
        status = ReadToEnd(file.Get(), static_cast<std::size_t>(info.st_size), maxBytes, bytes, error);
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (status != FileReadStatus::Ok) return Fail(status, error, bytes, systemError);
    return FileReadStatus::Ok;
}

const char* DescribeFileReadStatus(FileReadStatus status) {
    switch (status) {
        case FileReadStatus::Ok: return "read";
        case FileReadStatus::Missing: return "missing";
        case FileReadStatus::NotRegularFile: return "not a regular file";
        case FileReadStatus::Unreadable: return "unreadable";
        case FileReadStatus::TooLarge: return "too large";
    }
    return "unknown read status";
}
