// The background picture: decoded by the toolkit, made fully opaque in place (unless the decoder
// made it so already: a JPEG always is), shown by the static-image control, and released here
// (the decoder's buffer is ours).
#include "GuiLoginInternal.h"
#include "OpaquePixels.h"

#include <QmrGui/Diagnostics.h>
#include <QmrGui/StaticImage.h>

#include <platform/FileFind.h>
#include <platform/WindowsPath.h>

#include <cstddef>
#include <new>
#include <string>

namespace {

constexpr int kBitsPerPixel = 32;

// The screen goes on without its background; the game hears of it.
void ReportMissingBackground(const CString& path) {
    const std::string file = path.ToUtf8();
    const std::string folder = AbsoluteFolderOf(path);
    const std::string found = "no such file in " + folder;
    const std::string message = file + " is missing from " + folder +
                                ": the screen shows no background picture (the labels painted into it are missing " +
                                "too); put the screen's background JPEG there";
    GUI::Diagnostic diagnostic;
    diagnostic.kind = GUI::DiagnosticKind::FileMissing;
    diagnostic.file = file.c_str();
    diagnostic.found = found.c_str();
    diagnostic.expected = "a JPEG picture";
    diagnostic.message = message.c_str();
    GUI::ReportDiagnostic(diagnostic);
}

}  // namespace

void CGuiLoginInternal::LoadBackgroundImage(GUI::StaticImage* image, CString path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path, &found);
    if (search == INVALID_HANDLE_VALUE) {
        ReportMissingBackground(path);
        return;
    }
    FindClose(search);

    char* pixels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    bool opaque = false;
    SetImageToMemory(path, &pixels, width, height, channels, &opaque);
    if (!pixels) return;
    if (width > 0 && height > 0 && channels > 0) {
        // Counted in size_t: width x height of a large picture does not fit in an int.
        if (!opaque) {
            TevranoLogin::MakePixelsOpaque(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        }
        image->SetImageFromData(pixels, width, height, kBitsPerPixel, false);
    }
    ::operator delete(pixels);
}
