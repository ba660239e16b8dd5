#pragma once
// A picture file decoded on a thread of its own while the GUI thread builds the rest of a
// screen: begun with the file's Windows-style path, taken once (waiting for the decode if it is
// not done), and dropped unused otherwise; either way the thread has ended when Take or the
// destructor returns. The decoder itself reports nothing, so everything a caller reports about
// the picture still happens on the GUI thread when it takes it.
#include <QmrGuiPicture/RgbaPicture.h>
#include <platform/CString.h>

#include <future>

namespace GUI {

class PictureDecodeAhead {
public:
    explicit PictureDecodeAhead(CString path);
    // Waits for a decode still running; frees a picture nobody took.
    ~PictureDecodeAhead();
    PictureDecodeAhead(const PictureDecodeAhead&) = delete;
    PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;

    const CString& Path() const { return m_csPath; }
    // The decoded picture (the caller's from here) and the decoder's failure code, as
    // DecodePictureFile gives them; once (a second Take gives no picture, kPictureUnreadable).
    // Decodes here and now when no thread could be had.
    RgbaPicture Take(int& failure);

private:
    struct Decoded {
        RgbaPicture picture;
        int failure = 0;
    };
    static Decoded Decode(const CString& path) noexcept;
    Decoded Wait() noexcept;

    CString m_csPath;
    std::future<Decoded> m_decoded;
    bool m_bTaken = false;
};

}  // namespace GUI
