/*
 * Passes the game's text catalog folder and language choice on to the text library and reports the
 * installed catalog folder.
 */
#include <QmrGui/Language.h>

#include <QmrGuiLook/InstalledLook.h>
#include <QmrGuiText/ScreenText.h>

namespace GUI {

const char* InstalledCatalogFolder() { return InstalledLocaleDir().c_str(); }

bool SetCatalogFolder(const char* folder) { return SetTextCatalogFolder(folder); }

bool SetLanguage(const char* languages) { return SetTextLanguages(languages); }

}  // namespace GUI
