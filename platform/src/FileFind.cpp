/*
 * An existence test built on stat: the path is resolved, looked up and, on request, described. The
 * handle is a heap object, so each successful search needs exactly one FindClose.
 */
#include <platform/CString.h>
#include <platform/FileFind.h>
#include <platform/WindowsPath.h>

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <string>

namespace {
// What a search handle points to; the module only opens and closes it.
struct FileSearch {
    std::string path;
};

void Describe(const std::string& posixPath, const struct stat& info, WIN32_FIND_DATAW& data) {
    data = WIN32_FIND_DATAW{};
    data.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // A size of 0x140000000 bytes (5 GiB) splits into high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const CString name = CString::FromUtf8(posixPath.substr(posixPath.find_last_of('/') + 1));
    // At most 259 units are copied, so the zeroed array keeps its final NUL.
    const int count = std::min(name.GetLength(), MAX_PATH - 1);
    std::copy(name.GetString(), name.GetString() + count, data.cFileName);
}
}  // namespace

HANDLE FindFirstFileW(LPCWSTR path, LPWIN32_FIND_DATAW data) {
    if (!path || !*path) return INVALID_HANDLE_VALUE;
    std::string posix = ToPosixPath(CString(path));
    struct stat info {};
    if (::stat(posix.c_str(), &info) != 0) return INVALID_HANDLE_VALUE;
    if (data) Describe(posix, info, *data);
    auto* search = new (std::nothrow) FileSearch{std::move(posix)};
    // Failed allocation looks like a missing file, though `data` is already filled.
    return search ? static_cast<HANDLE>(search) : INVALID_HANDLE_VALUE;
}

BOOL FindClose(HANDLE search) {
    if (!search || search == INVALID_HANDLE_VALUE) return FALSE;
    delete static_cast<FileSearch*>(search);
    return TRUE;
}
