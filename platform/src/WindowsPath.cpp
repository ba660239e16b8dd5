#include <platform/WindowsPath.h>

#include <algorithm>

std::string ToPosixPath(const CString& windowsPath) {
    std::string path = windowsPath.ToUtf8();
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
