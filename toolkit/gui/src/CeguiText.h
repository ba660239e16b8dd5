#pragma once
// Text between the toolkit's wide strings (UTF-16), UTF-8 and CEGUI's String (code points).
#include <platform/CString.h>

#include <CEGUI/String.h>

#include <string>

namespace GUI {

CEGUI::String ToCeguiString(const CString& text);
CString FromCeguiString(const CEGUI::String& text);
CEGUI::String Utf8ToCegui(const std::string& utf8);
std::string CeguiToUtf8(const CEGUI::String& text);

}  // namespace GUI
