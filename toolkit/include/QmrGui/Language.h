#pragma once
// The language of the toolkit's and the login screen's own texts: the screen's messages
// (请输入账号, 请输入密码, 请稍后, 连接超时), the message box's 确定 and the screen's warnings.
// Each text's Chinese original is its message id in a GNU gettext catalog of the domain
// kTextDomain, which the toolkit reads itself from
//
//     <catalog folder>/<language>/LC_MESSAGES/TevranoLogin.mo
//
// (msgfmt makes it from a .po file; po/TevranoLogin.pot lists the texts). With no catalog for
// the language the texts are the Chinese ones, byte for byte. The process's locale and
// gettext's own settings (setlocale, textdomain, bindtextdomain) are neither read nor changed,
// so a game gets the same texts whether or not it ever called setlocale. A text is looked up
// when it is shown: a message shown after a change is in the new language, the message box's
// OK label from the next Create. Texts painted into the screen's pictures are the screen
// folder's (docs/formats.md, "Other languages").
#include <platform/Export.h>

namespace GUI {

inline constexpr const char* kTextDomain = "TevranoLogin";

// The catalogs installed with the library: <datadir>/locale/ beside it (found from the
// library's own file, so a prefix moved whole still works); "" when the library does not run
// from an installed prefix (a build tree).
TEVRANO_API const char* InstalledCatalogFolder();

// Reads catalogs from `folder` (holding <language>/LC_MESSAGES/TevranoLogin.mo) from now on;
// null: InstalledCatalogFolder() again. True when the texts now come from a catalog. Both
// calls read the catalog again, so a catalog installed meanwhile is found.
TEVRANO_API bool SetCatalogFolder(const char* folder);

// The game's choice of language, spelt as the LANGUAGE variable is: "en", "en_GB:en",
// "fr_FR.UTF-8" (a list is tried in order; for en_GB, then en); "C" for the Chinese texts;
// null: the environment's again, which is the default: LANGUAGE when set, else the first of
// LC_ALL, LC_MESSAGES and LANG that is set, honoured whatever the process's locale is. True
// when the texts now come from a catalog. A catalog that is there but broken is reported
// through the diagnostics hook (kind FileUnreadable) and the texts stay Chinese.
TEVRANO_API bool SetLanguage(const char* languages);

}  // namespace GUI
