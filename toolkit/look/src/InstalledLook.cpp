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

// <folder of the file this code was loaded from>/<fromLibdir>/, resolved; "" when not there.
std::string BesideLibrary(const std::string& fromLibdir) {
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&InstalledLookDir), &info) || !info.dli_fname) return "";
    std::string file(info.dli_fname);
    const auto slash = file.rfind('/');
    const std::string libdir = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    char resolved[PATH_MAX];
    const std::string wanted = libdir + "/" + fromLibdir;
    if (!::realpath(wanted.c_str(), resolved)) return "";
    return std::string(resolved) + "/";
}

// <data folder>/<part>/ beside the library, when it is a folder and `probe` (if any) is in it.
std::string DataFolder(const char* part, const char* probe) {
    const std::string folder = BesideLibrary(std::string(TEVRANO_DATA_FROM_LIBDIR "/") + part);
    if (folder.empty() || !IsFolder(folder)) return "";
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

const std::string& InstalledLocaleDir() {
    // Only beside an installed look: from a build tree the same relative path could name any
    // folder that happens to be there.
    static const std::string folder = [] {
        if (InstalledLookDir().empty()) return std::string();
        const std::string locale = BesideLibrary(TEVRANO_LOCALE_FROM_LIBDIR);
        return !locale.empty() && IsFolder(locale) ? locale : std::string();
    }();
    return folder;
}

}  // namespace GUI
