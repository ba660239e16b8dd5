#pragma once
// The warnings the login screen shows beside its password box (labels of their own, never the
// message box), kept together here, and where they show when CLogin.ini does not say: right of
// the password box, outside the default screen's panel, two lines high.
#include <QmrGuiText/ScreenText.h>

#include <platform/CString.h>
#include <platform/WinTypes.h>

// In the game's language, looked up when the screen is built (po/TevranoLogin.pot).
inline CString CapsLockNotice() { return GUI::Tr(u"大写锁定已打开"); }
inline CString InputMethodNotice() { return GUI::Tr(u"输入法已打开，密码可能无法输入"); }

// [Logon] PasswordNotice=x,y,width,height[,points] in CLogin.ini moves it (docs/formats.md).
inline constexpr const WCHAR* kPasswordNoticeKey = u"PasswordNotice";
inline constexpr float kPasswordNoticeX = 576.0f;
inline constexpr float kPasswordNoticeY = 340.0f;
inline constexpr float kPasswordNoticeWidth = 216.0f;
inline constexpr float kPasswordNoticeHeight = 42.0f;
