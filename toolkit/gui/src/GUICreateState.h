#pragma once
// What a GUICreate keeps of its own: the click-sound setting, and the work begun ahead for the
// build under way (a picture and an imageset's picture being decoded, whether it began
// fontconfig's lookup). Its imagesets are in the ImagesetCatalog under its address.
#include "PictureDecodeAhead.h"

#include <platform/CString.h>

#include <memory>

class GUICreateState {
public:
    CString m_csClickSound;
    int m_nClickSoundFlags = 0;
    std::unique_ptr<GUI::PictureDecodeAhead> m_pDecodeAhead;
    // The imageset picture decoding ahead, and the section and file that name it.
    std::unique_ptr<GUI::PictureDecodeAhead> m_pImagesetDecodeAhead;
    CString m_csImagesetAheadSection;
    CString m_csImagesetAheadFile;
    bool m_bFontLookupAhead = false;
};
