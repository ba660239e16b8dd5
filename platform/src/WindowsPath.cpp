/*
 * Turns Windows-style paths into paths this system can open, also when their letter case differs
 * from the names on disk. A path that exists once its separators are changed is used as it is;
 * otherwise each part is looked up in its folder ignoring ASCII case. The result carries both
 * spellings, and on any failure they stay as the caller wrote them.
 */
#include <platform/WindowsPath.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Whether something is there under that name. Fails with errno set otherwise.
bool Exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as there.
    return ::lstat(path.c_str(), &info) == 0;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The entry of `folder` ("" for the current directory) equal to `name` ignoring case, the
// first in byte order; "" when there is none.
std::string FindInAnotherCase(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::string();
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == "..") continue;
        // readdir gives no fixed order, so the smallest name wins to keep the result stable: for
        // "readme", "README" is chosen over "Readme".
        if (EqualsIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    ::closedir(dir);
    return best;
}

}  // namespace

ResolvedWindowsPath ResolveWindowsPath(const CString& windowsPath) {
    ResolvedWindowsPath resolved;
    resolved.windowsPath = windowsPath.ToUtf8();
    resolved.posixPath = resolved.windowsPath;
    std::replace(resolved.posixPath.begin(), resolved.posixPath.end(), '\\', '/');
    // Only ENOENT starts the search by case. With another error, such as a folder that may not be
    // searched, errno says nothing about the spelling.
    if (resolved.posixPath.empty() || Exists(resolved.posixPath) || errno != ENOENT) return resolved;

    // Part by part: the same bytes in both spellings, only the separators differ.
    const std::string& given = resolved.windowsPath;
    // Both spellings grow together. If the disk has "data/Login.ini", the path "Data\login.ini"
    // ends as posix "data/Login.ini" and windows "data\Login.ini".
    std::string posix;
    std::string windows;
    bool differs = false;
    std::size_t start = 0;
    // The bound includes the size itself, so a path ending in a separator has one last empty part,
    // which leaves the loop at the break.
    while (start <= given.size()) {
        std::size_t end = start;
        while (end < given.size() && !IsSeparator(given[end])) ++end;
        std::string part = given.substr(start, end - start);
        if (!part.empty() && part != "." && part != ".." && !Exists(posix + part)) {
            if (errno != ENOENT) return resolved;
            // The folder so far, without its trailing slash (the root keeps its own).
            std::string folder = posix;
            if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
            part = FindInAnotherCase(folder, part);
            if (part.empty()) return resolved;  // not there in any case: as written
            differs = true;
        }
        posix += part;
        windows += part;
        if (end == given.size()) break;
        posix += '/';
        windows += given[end];
        start = end + 1;
    }
    // Every part was found as written, although the whole path was not there a moment ago; there
    // is no other spelling to report.
    if (!differs) return resolved;
    resolved.posixPath = std::move(posix);
    resolved.windowsPath = std::move(windows);
    resolved.caseDiffers = true;
    return resolved;
}

std::string ToPosixPath(const CString& windowsPath) { return ResolveWindowsPath(windowsPath).posixPath; }

std::string AbsoluteFolderOf(const CString& windowsPath) {
    std::string path = windowsPath.ToUtf8();
    std::replace(path.begin(), path.end(), '\\', '/');
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, which is relative and so becomes the current folder.
    if (folder.is_relative()) {
        std::error_code failed;
        const std::filesystem::path current = std::filesystem::current_path(failed);
        // This is wording for a message, not a path that can be opened.
        if (failed) return "the current folder";
        folder = current / folder;
    }
    // Normalising can leave a trailing slash, as it does for a bare file name; the loop removes it
    // but keeps the root's "/".
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return CString::FromUtf8(text).ToUtf8();
}
