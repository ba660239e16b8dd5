/*
 * Runs a test's body in a forked child for which file modes really count, and brings its text back
 * through a pipe. The child first gives up root, or only the capabilities that override modes,
 * then proves the effect on a probe file, and only then calls the body. The parent collects the
 * report until the pipe closes and judges the exit status. Because all dropping happens in the
 * child, the test process keeps its own rights. GiveToUnprivilegedUser is the parent's
 * preparation: it hands files to the same user the child becomes.
 */
#include "UnprivilegedChild.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Serves as both user and group id when the password database has no "nobody".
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
    // Without root there is nothing to drop, and the child goes on as the user it already is.
    if (::geteuid() != 0) return {};
    const gid_t gid = NobodyGid();
    const uid_t uid = NobodyUid();
    // The groups go first and the user last: once setuid has given up root, the process may no
    // longer change its groups.
    if (::setgroups(0, nullptr) != 0) return "setgroups failed";
    if (::setgid(gid) != 0) return "setgid failed";
    if (::setuid(uid) != 0) return "setuid failed";
    // Called as root, setuid replaces the real, effective and saved ids together, so the attempt
    // to return to 0 has to fail.
    if (::geteuid() == 0 || ::setuid(0) == 0) return "still root";
    return {};
}

// The capabilities that let root past file modes (reading, writing, searching folders, acting
// as any file's owner).
constexpr int kFileModeOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Empty on success, else why the file modes would still be overridden. Gone from the bounding
// set too, so a program the child starts as root does not get them back.
std::string DropFileModeOverrides() {
    if (::geteuid() != 0) return {};
    for (const int capability : kFileModeOverrides) {
        if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) return "cannot drop a capability for good";
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
    // The current sets are read first, so that capset takes away just the listed capabilities and
    // leaves root's others alone.
    if (::syscall(SYS_capget, &header, sets) != 0) return "capget failed";
    for (const int capability : kFileModeOverrides) {
        // Each set spans two 32-bit words. CAP_FOWNER is number 3, which gives word 0 and mask 8.
        __user_cap_data_struct& set = sets[CAP_TO_INDEX(capability)];
        set.effective &= ~CAP_TO_MASK(capability);
        set.permitted &= ~CAP_TO_MASK(capability);
        set.inheritable &= ~CAP_TO_MASK(capability);
    }
    if (::syscall(SYS_capset, &header, sets) != 0) return "capset failed";
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0) return "cannot clear the ambient set";
    return {};
}

// A file of mode 0 that `prepare` must leave unreadable, or why the child would not run.
std::string CheckModesHold(const std::function<std::string()>& prepare) {
    std::string probe = (std::filesystem::temp_directory_path() / "tevrano-mode-probe-XXXXXX").string();
    const int made = ::mkstemp(probe.data());
    if (made < 0) return "no probe file";
    ::fchmod(made, 0);
    ::close(made);
    // The probe exists before `prepare` runs, so it is made with the rights the child started
    // with. A refusal from `prepare` skips the open and is returned as it is.
    std::string refused = prepare();
    if (refused.empty()) {
        const int opened = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened >= 0) {
            ::close(opened);
            refused = "a file of mode 0 can still be read";
        }
    }
    ::unlink(probe.c_str());
    return refused;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of the text, so each round goes on from `done`.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

// Forks; the child runs `prepare`, then `body` once the file modes hold for it.
UnprivilegedRun RunInChild(const std::function<std::string()>& prepare, const std::function<std::string()>& body) {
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
        const std::string refused = CheckModesHold(prepare);
        if (!refused.empty()) {
            WriteAll(ends[1], "not run: " + refused);
            ::_exit(3);
        }
        std::string report;
        // An exception must not leave the child, or it would unwind into the forked copy of the
        // test program.
        try {
            report = body();
        } catch (...) {
            WriteAll(ends[1], "not run: the body threw");
            ::_exit(4);
        }
        // The report is written before _exit, which ends the child without running the exit
        // handlers inherited from the parent.
        WriteAll(ends[1], report);
        ::_exit(0);
    }
    ::close(ends[1]);
    char buffer[4096];
    for (;;) {
        // A result of 0 means that the write end is closed. Reading comes before waitpid, so a
        // report larger than the pipe cannot leave both processes waiting.
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        run.report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // Just status 0 counts as run: 3 means the child refused, 4 that the body threw, and the
    // report then says why.
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!WIFEXITED(status)) run.report += " (the child was killed by a signal)";
    return run;
}

}  // namespace

UnprivilegedRun RunUnprivileged(const std::function<std::string()>& body) { return RunInChild(DropPrivileges, body); }

UnprivilegedRun RunWithoutOverridingFileModes(const std::function<std::string()>& body) {
    return RunInChild(DropFileModeOverrides, body);
}

void GiveToUnprivilegedUser(const std::filesystem::path& path) {
    // Only root can give files away; for other users the child keeps the same user, so the owner
    // already fits.
    if (::geteuid() != 0) return;
    const uid_t uid = NobodyUid();
    const gid_t gid = NobodyGid();
    std::error_code ec;
    // lchown changes a symbolic link itself and not its target. For the same reason a link to a
    // folder is not walked below.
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
        // The climb ends at the first folder that others may already search. Otherwise 0700
        // becomes 0701, which lets the user pass through without listing the folder.
        if ((info.st_mode & S_IXOTH) != 0) break;
        ::chmod(up.c_str(), (info.st_mode & 07777) | S_IXOTH);
    }
}
