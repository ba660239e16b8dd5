#pragma once
// What a GUICreate keeps of its own: the click-sound setting, and the work begun ahead for the
// build under way (a picture being decoded, whether it began fontconfig's lookup). Its
// imagesets are in the ImagesetCatalog under its address.
#include "PictureDecodeAhead.h"

#include <platform/CString.h>

#include <memory>

class GUICreateState {
public:
    CString m_csClickSound;
    int m_nClickSoundFlags = 0;
    std::unique_ptr<GUI::PictureDecodeAhead> m_pDecodeAhead;
    bool m_bFontLookupAhead = false;
};
