// The background picture: decoded by the toolkit, made fully opaque in place, shown by the
// static-image control, and released here (the decoder's buffer is ours).
#include "GuiLoginInternal.h"
#include "OpaquePixels.h"

#include <QmrGui/StaticImage.h>

#include <platform/FileFind.h>

#include <cstddef>
#include <new>

namespace {

constexpr int kBitsPerPixel = 32;

}  // namespace

void CGuiLoginInternal::LoadBackgroundImage(GUI::StaticImage* image, CString path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FindClose(search);

    char* pixels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    SetImageToMemory(path, &pixels, width, height, channels);
    if (!pixels) return;
    if (width > 0 && height > 0 && channels > 0) {
        // Counted in size_t: width x height of a large picture does not fit in an int.
        TevranoLogin::MakePixelsOpaque(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        image->SetImageFromData(pixels, width, height, kBitsPerPixel, false);
    }
    ::operator delete(pixels);
}
