#pragma once
#include <platform/WinTypes.h>

// _wtoi: leading white space skipped, an optional sign, then decimal digits up to the first
// other character; no digit gives 0. A value past the range of int saturates.
int _wtoi(const WCHAR* text);
