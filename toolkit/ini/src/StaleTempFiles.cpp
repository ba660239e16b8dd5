/*
 * Names the temporary and lock files that go with a base name, and deletes temporaries left by
 * processes that have ended. The writer's pid stands in the temporary name right after the prefix,
 * where RemoveStaleTempFiles reads it back, so TempFileName and WriterPid must agree on the form.
 * Lock files lack that prefix and stay.
 */
#include <QmrIniProcDetail/StaleTempFiles.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace IniProc {

namespace {

// Long file names are cut so that the temporary name stays within NAME_MAX.
constexpr std::size_t kMaxBaseNameInTempName = 200;

// Signal 0 delivers nothing and only tests for the process. Only ESRCH counts as gone: EPERM means
// it lives under another user. Zero and negative pids would address groups, so WriterPid's -1 ends
// here.
bool ProcessIsGone(long pid) {
    return pid > 0 && pid != static_cast<long>(::getpid()) && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// "<pid>-<n>" after the prefix; anything else is not one of ours.
long WriterPid(const char* suffix) {
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(suffix, &end, 10);
    // strtol also takes leading blanks and a sign, hence the digit test: "4321-0" gives 4321,
    // "+12-3" gives -1.
    if (errno != 0 || end == suffix || *end != '-' || suffix[0] < '0' || suffix[0] > '9') return -1;
    return pid;
}

}  // namespace

std::string TempFilePrefix(const std::string& baseName) {
    return "." + baseName.substr(0, kMaxBaseNameInTempName) + ".tmp-";
}

std::string TempFileName(const std::string& baseName, unsigned sequence) {
    return TempFilePrefix(baseName) + std::to_string(::getpid()) + "-" + std::to_string(sequence);
}

std::string LockFileName(const std::string& baseName) {
    return "." + baseName.substr(0, kMaxBaseNameInTempName) + ".lock";
}

void RemoveStaleTempFiles(const std::string& directory, const std::string& baseName) {
    DIR* folder = ::opendir(directory.c_str());
    if (!folder) return;
    const std::string prefix = TempFilePrefix(baseName);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        if (ProcessIsGone(WriterPid(entry->d_name + prefix.size()))) ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

}  // namespace IniProc
