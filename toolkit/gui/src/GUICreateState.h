#pragma once
// What a GUICreate keeps: the click-sound setting and the imagesets it registered.
#include "ImagesetFile.h"

#include <platform/CString.h>

#include <vector>

class GUICreateState {
public:
    CString m_csClickSound;
    int m_nClickSoundFlags = 0;
    std::vector<GUI::RegisteredImageset> m_imagesets;
};
