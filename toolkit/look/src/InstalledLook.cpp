#include <QmrGuiLook/InstalledLook.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace GUI {

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// <folder of the file this code was loaded from>/<data folder>/<part>/, when it is a folder and
// `probe` (if any) is in it.
std::string DataFolder(const char* part, const char* probe) {
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&InstalledLookDir), &info) || !info.dli_fname) return "";
    std::string file(info.dli_fname);
    const auto slash = file.rfind('/');
    const std::string libdir = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    char resolved[PATH_MAX];
    const std::string wanted = libdir + "/" TEVRANO_DATA_FROM_LIBDIR "/" + part;
    if (!::realpath(wanted.c_str(), resolved)) return "";
    std::string folder = std::string(resolved) + "/";
    if (!IsFolder(folder)) return "";
    return !probe || IsRegularFile(folder + probe) ? folder : "";
}

}  // namespace

const std::string& InstalledLookDir() {
    // The folder, whichever of its files are missing or broken: each falls back on its own
    // when the look is loaded, and the others are still used.
    static const std::string folder = DataFolder("gui", nullptr);
    return folder;
}

const std::string& InstalledScreenDir() {
    static const std::string folder = DataFolder("screen", "CLogin.ini");
    return folder;
}

}  // namespace GUI
