#pragma once
// Windows-style relative paths (".\CLogin.ini", ".\Background\login.jpg") on POSIX: the
// backslashes become slashes and the result, in UTF-8, is resolved by the OS against the
// process's current directory. Nothing else about the path changes.
#include <platform/CString.h>

#include <string>

std::string ToPosixPath(const CString& windowsPath);
