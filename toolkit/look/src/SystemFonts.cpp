#include <QmrGuiLook/SystemFonts.h>

#include <platform/CancellationOff.h>

#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>
#include <optional>
#include <utility>

namespace GUI {

namespace {

constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";
constexpr const char* kChinese = "zh-cn";

FontFile SplitPath(const std::string& path) {
    FontFile font;
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return font;
    font.folder = path.substr(0, slash + 1);
    font.name = path.substr(slash + 1);
    return font;
}

// The file of fontconfig's best match for `family` (and Chinese, when `chinese`); with
// `chinese`, accepted only when the match covers Chinese (fontconfig always answers with some
// font).
FontFile Match(FcConfig* config, const char* family, bool chinese) {
    FontFile found;
    FcPattern* pattern = FcPatternCreate();
    if (chinese) {
        FcLangSet* languages = FcLangSetCreate();
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(kChinese));
        FcPatternAddLangSet(pattern, FC_LANG, languages);
        FcLangSetDestroy(languages);
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcLangSet* covered = nullptr;
        FcChar8* file = nullptr;
        const bool hasChinese = FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
                                FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(kChinese)) == FcLangEqual;
        if ((hasChinese || !chinese) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            found = SplitPath(reinterpret_cast<const char*>(file));
            found.chinese = hasChinese;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

bool HasCacheFolder(FcConfig* config) {
    FcStrList* folders = FcConfigGetCacheDirs(config);
    const bool has = folders && FcStrListNext(folders) != nullptr;
    if (folders) FcStrListDone(folders);
    return has;
}

// The process's fontconfig configuration, read once for everyone in the process: the toolkit
// reads the system's configuration and its fonts itself and makes that the current one, so
// whatever else in the process asks fontconfig later (FcInit, a match without a configuration)
// finds it loaded. FcInit would read the same files and then parse every configuration
// template there is (a third of its work, kept for listing them, which no match uses); where
// the configuration cannot be read or names no cache folder, FcInit's own fallbacks are used.
FcConfig* ProcessConfig() {
    FcConfig* config = FcConfigCreate();
    if (config && FcConfigParseAndLoad(config, nullptr, FcTrue) && HasCacheFolder(config) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);  // the current configuration holds it from here
        return FcConfigGetCurrent();
    }
    if (config) FcConfigDestroy(config);
    return FcInit() ? FcConfigGetCurrent() : nullptr;
}

FontFile FindCjkFont() {
    FcConfig* config = ProcessConfig();
    if (!config) return {};
    FontFile found = Match(config, kPreferredFamily, true);
    if (!found.Found()) found = Match(config, "sans-serif", false);
    return found;
}

// A lookup begun ahead on a thread of its own, its answer once it was ended, and whether a
// lookup was ever begun or answered (fontconfig is asked once per process). GUI thread only;
// the helper thread touches none of these.
std::mutex g_lookupMutex;
std::future<FontFile> g_lookup;
std::optional<FontFile> g_lookedUp;
bool g_lookupBegun = false;

// The answer of a lookup begun ahead, waiting for it; none when the lookup failed (out of
// memory), and the caller then asks fontconfig itself.
std::optional<FontFile> AnswerOf(std::future<FontFile>& lookup) noexcept {
    const CancellationOff waitToTheEnd;
    try {
        return lookup.get();
    } catch (...) {
        return std::nullopt;
    }
}

FontFile TakeAnswer() {
    std::unique_lock<std::mutex> lock(g_lookupMutex);
    g_lookupBegun = true;  // too late to begin one now
    if (g_lookedUp) return std::move(*g_lookedUp);
    std::future<FontFile> lookup = std::move(g_lookup);
    lock.unlock();
    if (lookup.valid()) {
        if (std::optional<FontFile> answer = AnswerOf(lookup)) return std::move(*answer);
    }
    return FindCjkFont();
}

}  // namespace

void BeginSystemCjkFontLookup() noexcept {
    const std::lock_guard<std::mutex> lock(g_lookupMutex);
    if (g_lookupBegun) return;
    try {
        g_lookup = std::async(std::launch::async, &FindCjkFont);
        g_lookupBegun = true;
    } catch (...) {
        // No thread to be had: SystemCjkFont looks the font up itself when asked.
    }
}

void EndSystemCjkFontLookup() noexcept {
    std::unique_lock<std::mutex> lock(g_lookupMutex);
    std::future<FontFile> lookup = std::move(g_lookup);
    lock.unlock();
    if (!lookup.valid()) return;
    std::optional<FontFile> answer = AnswerOf(lookup);
    lock.lock();
    g_lookedUp = std::move(answer);
}

const FontFile& SystemCjkFont() {
    static const FontFile font = TakeAnswer();
    return font;
}

}  // namespace GUI
