#pragma once
// Runs a piece of a test in a forked child as an unprivileged user, for what depends on file
// permissions (root ignores them). A test run as root hands the child's files to that user
// first (GiveToUnprivilegedUser); a test run as another user is unprivileged already.
#include <filesystem>
#include <functional>
#include <string>

struct UnprivilegedRun {
    bool ran = false;    // the child dropped its privileges (or had none), ran `body` and exited
    std::string report;  // what `body` returned, or why it did not run
};

// Forks; the child gives up root (to the user and group "nobody"), checks it can no longer
// override file permissions, runs `body` and sends back its result. Returns once the child ended.
UnprivilegedRun RunUnprivileged(const std::function<std::string()>& body);

// As RunUnprivileged, for a body that starts programs of this build: the child keeps its user,
// who can reach the build wherever it was checked out (a Debian home folder is 0700, closed to
// "nobody"), and as root gives up, for itself and every program it starts, the capabilities
// that override file modes. A file the body must be refused is then one the test's own user
// may not read or write: no GiveToUnprivilegedUser.
UnprivilegedRun RunWithoutOverridingFileModes(const std::function<std::string()>& body);

// As root: makes `path` and everything under it belong to the unprivileged user, and lets that
// user pass through `path`'s parent folders up to the working folder of the test. Otherwise: nothing.
void GiveToUnprivilegedUser(const std::filesystem::path& path);
