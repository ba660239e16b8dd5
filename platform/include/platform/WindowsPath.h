#pragma once
// Windows-style relative paths (".\CLogin.ini", ".\Background\login.jpg") on POSIX: the
// backslashes become slashes and the result, in UTF-8, is resolved by the OS against the
// process's current directory.
//
// Names are found as a Windows folder finds them, whatever their case: a part of the path
// that its folder does not hold as written, but holds in another case (clogin.ini for
// CLogin.ini, background for Background), names that entry. Only the letters A-Z and a-z
// fold; other characters compare as they are. A folder that holds several such entries
// (which Windows cannot) gives the first in byte order. A path that exists as written, or
// that no entry matches even in another case, is used as written.
#include <platform/CString.h>

#include <string>

struct ResolvedWindowsPath {
    std::string posixPath;     // the path to hand the OS
    std::string windowsPath;   // the path as given (UTF-8), each part spelt as its folder spells it
    bool caseDiffers = false;  // some part of the path was found only in another case
};

ResolvedWindowsPath ResolveWindowsPath(const CString& windowsPath);

// ResolveWindowsPath(windowsPath).posixPath.
std::string ToPosixPath(const CString& windowsPath);

// The folder the path's file is looked for in, as an absolute path without a trailing slash
// ("/home/ann/game/Background" for ".\Background\login.jpg" in /home/ann/game), in valid
// UTF-8, for telling a person where a file was looked for.
std::string AbsoluteFolderOf(const CString& windowsPath);
