#include <QmrIniProc/IniReadScope.h>
#include <QmrIniProcDetail/IniReadCache.h>

#include <platform/RegularFileRead.h>

#include <sys/stat.h>
#include <map>
#include <set>

namespace IniProc {

namespace {

// Files up to this size are kept while a scope is open: a screen's own files are a few KiB. A
// larger one is read again by each lookup, so a read never holds more than about twice a
// file's size (see ReadEntry).
constexpr std::size_t kKeptFileBytes = 64 * 1024;

// What tells one state of a file from another without reading it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct CachedFile {
    FileIdentity identity;
    std::shared_ptr<const IniDocument> document;
};

struct ThreadCache {
    int depth = 0;
    std::map<std::string, CachedFile> files;
    std::set<std::string> told;  // FirstTellingInScope
};

thread_local ThreadCache t_cache;

bool IdentityOf(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modified = info.st_mtim;
    identity.changed = info.st_ctim;
    return true;
}

}  // namespace

IniReadScope::IniReadScope() { ++t_cache.depth; }

IniReadScope::~IniReadScope() {
    if (--t_cache.depth == 0) {
        t_cache.files.clear();
        t_cache.told.clear();
    }
}

std::shared_ptr<const IniDocument> CachedDocument(const std::string& posixPath) {
    if (t_cache.depth == 0) return nullptr;
    // The identity is taken before the read: a change during the read makes the next check
    // differ, so the file is read again rather than a stale copy kept.
    FileIdentity identity;
    if (!IdentityOf(posixPath, identity)) {
        t_cache.files.erase(posixPath);
        return nullptr;
    }
    const auto found = t_cache.files.find(posixPath);
    if (found != t_cache.files.end() && found->second.identity == identity) return found->second.document;
    std::string bytes;
    if (static_cast<unsigned long long>(identity.size) > kKeptFileBytes ||
        ReadRegularFile(posixPath, kKeptFileBytes, bytes) != FileReadStatus::Ok) {
        t_cache.files.erase(posixPath);
        return nullptr;
    }
    auto document = std::make_shared<const IniDocument>(IniDocument::ParseOwned(std::move(bytes)));
    t_cache.files[posixPath] = CachedFile{identity, document};
    return document;
}

void ForgetCachedDocument(const std::string& posixPath) { t_cache.files.erase(posixPath); }

bool FirstTellingInScope(const std::string& problem) {
    return t_cache.depth == 0 || t_cache.told.insert(problem).second;
}

}  // namespace IniProc
