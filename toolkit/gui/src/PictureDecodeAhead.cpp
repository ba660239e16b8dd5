#include "PictureDecodeAhead.h"

#include <QmrGuiPicture/PictureDecoder.h>
#include <platform/CancellationOff.h>
#include <platform/WindowsPath.h>

#include <utility>

namespace GUI {

PictureDecodeAhead::PictureDecodeAhead(CString path) : m_csPath(std::move(path)) {
    try {
        m_decoded = std::async(std::launch::async, &PictureDecodeAhead::Decode, m_csPath);
    } catch (...) {
        // No thread to be had: Take decodes on the caller's thread.
    }
}

PictureDecodeAhead::~PictureDecodeAhead() {
    if (!m_decoded.valid()) return;
    Decoded unused = Wait();
    ReleasePicture(unused.picture);
}

PictureDecodeAhead::Decoded PictureDecodeAhead::Decode(const CString& path) noexcept {
    Decoded decoded;
    try {
        decoded.picture = DecodePictureFile(ToPosixPath(path), &decoded.failure);
    } catch (...) {
        // Only the path's conversion allocates outside the decoder's own guard.
        decoded.failure = kPictureOutOfMemory;
    }
    return decoded;
}

PictureDecodeAhead::Decoded PictureDecodeAhead::Wait() noexcept {
    const CancellationOff waitToTheEnd;
    // Decode throws nothing, so get() only hands over what it returned.
    return m_decoded.get();
}

RgbaPicture PictureDecodeAhead::Take(int& failure) {
    Decoded decoded;
    if (m_decoded.valid()) {
        decoded = Wait();
    } else if (!m_bTaken) {
        decoded = Decode(m_csPath);
    } else {
        decoded.failure = kPictureUnreadable;
    }
    m_bTaken = true;
    failure = decoded.failure;
    return decoded.picture;
}

}  // namespace GUI
