#pragma once
// What a GUICreate keeps of its own: the click-sound setting. Its imagesets are in the
// ImagesetCatalog under its address.
#include <platform/CString.h>

class GUICreateState {
public:
    CString m_csClickSound;
    int m_nClickSoundFlags = 0;
};
