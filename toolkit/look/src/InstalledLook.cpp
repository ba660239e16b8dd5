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

// <folder of the file this code was loaded from>/<data folder>/<part>/, when `probe` is in it.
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
    return IsRegularFile(folder + probe) ? folder : "";
}

}  // namespace

const std::string& InstalledLookDir() {
    static const std::string folder = DataFolder("gui", "QmrGui.scheme");
    return folder;
}

const std::string& InstalledScreenDir() {
    static const std::string folder = DataFolder("screen", "CLogin.ini");
    return folder;
}

}  // namespace GUI
