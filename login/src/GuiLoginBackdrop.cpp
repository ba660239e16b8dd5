// The window beside the screen's 800 x 600 design: what the settings file asks of it, in its
// optional section [Backdrop] (docs/ini-format.md). Without the section the toolkit shows a
// blurred, darkened copy of the background there, opaque.
#include "GuiLoginInternal.h"
#include "OpaquePixels.h"

#include <QmrGui/Diagnostics.h>
#include <QmrGui/StaticImage.h>
#include <QmrIniProcDetail/IniEntryLookup.h>

#include <charconv>
#include <cstddef>
#include <new>
#include <string>

namespace {

constexpr int kBitsPerPixel = 32;

// The game hears of an opacity that is not a number from 0 to 1; the backdrop stays opaque.
void ReportMalformedOpacity(const CString& file, const IniProc::EntryLookup& entry) {
    const std::string name = file.ToUtf8();
    const std::string found = "Opacity=" + CString(entry.value).ToUtf8();
    const std::string message = name + ":" + std::to_string(entry.line) + ": [Backdrop] " + found +
                                " is not a number from 0 to 1: the window beside the screen stays opaque; write " +
                                "Opacity=1 (the game's scene hidden), 0 (shown) or a number between";
    GUI::Diagnostic diagnostic;
    diagnostic.kind = GUI::DiagnosticKind::EntryMalformed;
    diagnostic.file = name.c_str();
    diagnostic.line = entry.line;
    diagnostic.found = found.c_str();
    diagnostic.expected = "Opacity=a number from 0 to 1";
    diagnostic.message = message.c_str();
    GUI::ReportDiagnostic(diagnostic);
}

// "0", "1", "0.5", ".25": a plain decimal number from 0 to 1, read the same in every locale.
bool ReadOpacity(const std::u16string& text, float& opacity) {
    std::string ascii;
    for (const char16_t c : text) {
        if (c > 0x7F) return false;
        ascii += static_cast<char>(c);
    }
    float value = 0.0f;
    const char* end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !(value >= 0.0f && value <= 1.0f)) return false;
    opacity = value;
    return true;
}

}  // namespace

void CGuiLoginInternal::LoadBackdrop(GUI::StaticImage* image) {
    if (!image) return;
    const CString picture = GuiGetValueFromIni(u"Backdrop", u"Picture", m_csLoginIni);
    if (!picture.IsEmpty()) {
        char* pixels = nullptr;
        int width = 0;
        int height = 0;
        int channels = 0;
        // A picture that cannot be decoded is told to the game by the decoder; the copy stays.
        SetImageToMemory(picture, &pixels, width, height, channels);
        if (pixels && width > 0 && height > 0) {
            // Opaque, as the background is: the game's scene never shows through the picture.
            TevranoLogin::MakePixelsOpaque(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            image->SetBackdropFromData(pixels, width, height, kBitsPerPixel, false);
        }
        ::operator delete(pixels);
    }

    const IniProc::EntryLookup opacity = IniProc::LookUpEntry(m_csLoginIni, u"Backdrop", u"Opacity");
    if (opacity.status != IniProc::EntryStatus::Found || opacity.value.empty()) return;
    float value = 1.0f;
    if (ReadOpacity(opacity.value, value)) {
        image->SetBackdropOpacity(value);
    } else {
        ReportMalformedOpacity(m_csLoginIni, opacity);
    }
}
