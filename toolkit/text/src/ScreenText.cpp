#include <QmrGuiText/ScreenText.h>

#include <QmrGui/Diagnostics.h>
#include <QmrGuiLook/InstalledLook.h>
#include <QmrGuiText/LanguageChoice.h>
#include <QmrGuiText/MessageCatalog.h>

#include <platform/RegularFileRead.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace GUI {

namespace {

constexpr const char* kCatalogFile = "/LC_MESSAGES/TevranoLogin.mo";
// Far above any catalog of a login screen's few texts; a larger file is not read.
constexpr std::size_t kLargestCatalog = std::size_t{16} << 20;

struct CatalogProblem {
    std::string path;
    std::string why;
};

// The settings and the catalog read for them. The catalog is read again only when the
// languages or the folder it was read for change (the environment's included) or a setting is
// made, so a text costs a lookup and a broken catalog is reported once.
struct TextState {
    std::mutex mutex;
    std::optional<std::string> languages;  // unset: the environment's
    std::optional<std::string> folder;     // unset: the installed catalogs
    bool bRead = false;
    std::string readFor;  // the folder and languages `catalog` was read for
    std::shared_ptr<const MessageCatalog> catalog;
};

TextState& State() {
    static TextState* state = new TextState();  // never destroyed: texts may be asked for at exit
    return *state;
}

std::shared_ptr<const MessageCatalog> ReadCatalog(const std::string& folder, const std::string& languages,
                                                  std::vector<CatalogProblem>& problems) {
    if (folder.empty()) return nullptr;
    for (const std::string& language : CatalogCandidates(languages)) {
        const std::string path = folder + language + kCatalogFile;
        std::string bytes;
        const FileReadStatus status = ReadRegularFile(path, kLargestCatalog, bytes);
        if (status == FileReadStatus::Missing) continue;
        std::string why;
        auto catalog = std::make_shared<MessageCatalog>();
        if (status != FileReadStatus::Ok) {
            why = DescribeFileReadStatus(status);
        } else if (MessageCatalog::Parse(bytes, *catalog, why)) {
            return catalog;
        }
        problems.push_back(CatalogProblem{path, why});
    }
    return nullptr;
}

void Report(const std::vector<CatalogProblem>& problems) {
    for (const CatalogProblem& problem : problems) {
        Diagnostic diagnostic;
        diagnostic.kind = DiagnosticKind::FileUnreadable;
        diagnostic.file = problem.path.c_str();
        diagnostic.found = problem.why.c_str();
        diagnostic.expected = "a gettext catalog (.mo) in UTF-8, as msgfmt writes it";
        diagnostic.message = "the screen's texts are not translated from this catalog";
        ReportDiagnostic(diagnostic);
    }
}

std::shared_ptr<const MessageCatalog> CurrentCatalog() {
    std::vector<CatalogProblem> problems;
    std::shared_ptr<const MessageCatalog> catalog;
    {
        TextState& state = State();
        const std::lock_guard<std::mutex> lock(state.mutex);
        std::string folder = state.folder ? *state.folder : InstalledLocaleDir();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        const std::string languages = state.languages ? *state.languages : EnvironmentLanguages();
        std::string readFor = folder + '\n' + languages;
        if (!state.bRead || readFor != state.readFor) {
            state.catalog = ReadCatalog(folder, languages, problems);
            state.readFor = std::move(readFor);
            state.bRead = true;
        }
        catalog = state.catalog;
    }
    Report(problems);  // outside the lock: the game's hook may ask for a text
    return catalog;
}

}  // namespace

std::string Tr(const char* chineseUtf8) {
    if (!chineseUtf8) return "";
    const auto catalog = CurrentCatalog();
    const std::string* translated = catalog ? catalog->Find(chineseUtf8) : nullptr;
    return translated ? *translated : std::string(chineseUtf8);
}

CString Tr(const char16_t* chinese) {
    if (!chinese) return CString();
    const auto catalog = CurrentCatalog();
    const std::string* translated = catalog ? catalog->Find(CString(chinese).ToUtf8()) : nullptr;
    return translated ? CString::FromUtf8(*translated) : CString(chinese);
}

bool SetTextLanguages(const char* languages) {
    {
        TextState& state = State();
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.languages = languages ? std::optional<std::string>(languages) : std::nullopt;
        state.bRead = false;  // read again even when unchanged: a catalog may have been installed
    }
    return CurrentCatalog() != nullptr;
}

bool SetTextCatalogFolder(const char* folder) {
    {
        TextState& state = State();
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.folder = folder ? std::optional<std::string>(folder) : std::nullopt;
        state.bRead = false;
    }
    return CurrentCatalog() != nullptr;
}

}  // namespace GUI
