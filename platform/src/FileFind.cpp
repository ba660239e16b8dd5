#include <platform/FileFind.h>
#include <platform/WindowsPath.h>

#include <sys/stat.h>

#include <new>

namespace {
// What a search handle points to; the module only opens and closes it.
struct FileSearch {
    std::string path;
};
}  // namespace

HANDLE FindFirstFileW(LPCWSTR path, LPWIN32_FIND_DATAW data) {
    if (!path || !*path) return INVALID_HANDLE_VALUE;
    const std::string posix = ToPosixPath(CString(path));
    struct stat info {};
    if (::stat(posix.c_str(), &info) != 0) return INVALID_HANDLE_VALUE;
    if (data) {
        *data = WIN32_FIND_DATAW{};
        data->dwFileAttributes = S_ISDIR(info.st_mode) ? 0x10u : 0x80u;  // DIRECTORY : NORMAL
        data->nFileSizeLow = static_cast<std::uint64_t>(info.st_size);
        const CString name = CString::FromUtf8(posix.substr(posix.find_last_of('/') + 1));
        const int count = name.GetLength() < 259 ? name.GetLength() : 259;
        for (int i = 0; i < count; ++i) data->cFileName[i] = name.GetAt(i);
    }
    auto* search = new (std::nothrow) FileSearch{posix};
    return search ? static_cast<HANDLE>(search) : INVALID_HANDLE_VALUE;
}

BOOL FindClose(HANDLE search) {
    if (!search || search == INVALID_HANDLE_VALUE) return FALSE;
    delete static_cast<FileSearch*>(search);
    return TRUE;
}
