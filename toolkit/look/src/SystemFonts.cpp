#include <QmrGuiLook/SystemFonts.h>

#include <fontconfig/fontconfig.h>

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

}  // namespace

const FontFile& SystemCjkFont() {
    static const FontFile font = FindCjkFont();
    return font;
}

}  // namespace GUI
