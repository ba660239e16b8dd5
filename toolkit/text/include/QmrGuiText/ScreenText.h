#pragma once
// The toolkit's and the login screen's own texts in the game's language. A text is written in
// the code as its Chinese original wrapped in Tr; the original is its message id in the
// catalogs (po/TevranoLogin.pot), so with no catalog for the language Tr gives its bytes back
// unchanged. The catalogs are read by MessageCatalog from
// <folder>/<language>/LC_MESSAGES/TevranoLogin.mo; gettext's own functions and the process's
// locale are never used. QmrGui/Language.h is the game's side of the settings.
#include <platform/CString.h>

#include <string>

namespace GUI {

// The translation of one text, looked up now (the language and folder in force, the
// environment as it is). UTF-8 in and out, or UTF-16 in and out.
std::string Tr(const char* chineseUtf8);
CString Tr(const char16_t* chinese);

// The languages, spelt as LANGUAGE is; null: the environment's (LanguageChoice.h).
// True when the texts now come from a catalog.
bool SetTextLanguages(const char* languages);
// The folder of the catalogs; null: the catalogs installed beside the library (none from a
// build tree). True when the texts now come from a catalog.
bool SetTextCatalogFolder(const char* folder);

}  // namespace GUI
