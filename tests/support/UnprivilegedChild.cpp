#include "UnprivilegedChild.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr uid_t kFallbackNobody = 65534;

uid_t NobodyUid() {
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : kFallbackNobody;
}

gid_t NobodyGid() {
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_gid : kFallbackNobody;
}

// Empty on success, else why the child cannot run unprivileged.
std::string DropPrivileges() {
    if (::geteuid() != 0) return {};
    const gid_t gid = NobodyGid();
    const uid_t uid = NobodyUid();
    if (::setgroups(0, nullptr) != 0) return "setgroups failed";
    if (::setgid(gid) != 0) return "setgid failed";
    if (::setuid(uid) != 0) return "setuid failed";
    if (::geteuid() == 0 || ::setuid(0) == 0) return "still root";
    return {};
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

UnprivilegedRun RunUnprivileged(const std::function<std::string()>& body) {
    UnprivilegedRun run;
    int ends[2];
    if (::pipe(ends) != 0) {
        run.report = "no pipe";
        return run;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        run.report = "no fork";
        return run;
    }
    if (pid == 0) {
        ::close(ends[0]);
        const std::string refused = DropPrivileges();
        if (!refused.empty()) {
            WriteAll(ends[1], "not run: " + refused);
            ::_exit(3);
        }
        std::string report;
        try {
            report = body();
        } catch (...) {
            WriteAll(ends[1], "not run: the body threw");
            ::_exit(4);
        }
        WriteAll(ends[1], report);
        ::_exit(0);
    }
    ::close(ends[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        run.report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!WIFEXITED(status)) run.report += " (the child was killed by a signal)";
    return run;
}

void GiveToUnprivilegedUser(const std::filesystem::path& path) {
    if (::geteuid() != 0) return;
    const uid_t uid = NobodyUid();
    const gid_t gid = NobodyGid();
    std::error_code ec;
    if (::lchown(path.c_str(), uid, gid) != 0) return;
    if (std::filesystem::is_directory(path, ec) && !std::filesystem::is_symlink(path, ec)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) {
            if (::lchown(entry.path().c_str(), uid, gid) != 0) return;
        }
    }
    // The folders above (the test's own temporary folder is 0700) must let the user through.
    for (std::filesystem::path up = std::filesystem::absolute(path).parent_path(); up != up.root_path();
         up = up.parent_path()) {
        struct stat info {};
        if (::stat(up.c_str(), &info) != 0) return;
        if ((info.st_mode & S_IXOTH) != 0) break;
        ::chmod(up.c_str(), (info.st_mode & 07777) | S_IXOTH);
    }
}
