#pragma once
#include <platform/WinTypes.h>

// _wtoi: leading white space (space, \t, \n, \v, \f, \r) skipped, an optional sign, then
// decimal digits up to the first other character; no digit gives 0. A value past the range
// of int saturates to INT_MIN or INT_MAX. A null pointer gives 0.
int _wtoi(const WCHAR* text);
