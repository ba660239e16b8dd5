#include "LookLoading.h"

#include "CeguiText.h"
#include "FontDefinition.h"
#include "FontGroupSetup.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"

#include <QmrGui/ResourceSetup.h>
#include <QmrGuiLook/BuiltInLook.h>
#include <QmrGuiLook/SystemFonts.h>

#include <CEGUI/DefaultResourceProvider.h>
#include <CEGUI/Exceptions.h>
#include <CEGUI/Font.h>
#include <CEGUI/FontGlyph.h>
#include <CEGUI/FontManager.h>
#include <CEGUI/SchemeManager.h>
#include <CEGUI/System.h>
#include <CEGUI/WindowFactoryManager.h>
#include <CEGUI/falagard/WidgetLookManager.h>

#include <string>

namespace GUI {

namespace {

const CEGUI::String kSchemeName("QmrGui");
const CEGUI::String kSchemeFile("QmrGui.scheme");
const CEGUI::String kLookNFeelFile("QmrGui.looknfeel");
const CEGUI::String kFontFile("QmrGui.font");
const CEGUI::String kSystemFontResourceGroup("QmrGuiSystemFont");
constexpr float kFontPoints = 14.0f;  // as in the shipped QmrGui.font, for the 800 x 600 design
// Text every screen of ours shows: a font that cannot draw it is no use. A font without
// Chinese is the last resort: it must at least draw what a player types in Latin letters.
const char* const kProbeText = "账号 OK";
const char* const kLatinProbeText = "OK";
const char* const kProbeLatin = "OK";

// The window types the toolkit makes; each is mapped to the look of the same name.
const char* const kWindowTypes[] = {"QmrGui/StaticImage", "QmrGui/ImageButton", "QmrGui/Editbox",
                                    "QmrGui/CheckBox",    "QmrGui/CheckGroup",  "QmrGui/MessageBox",
                                    "QmrGui/MessageText", "QmrGui/OkButton"};

// A scheme that loaded but lacks a window type or its look would leave those controls without
// a window: it counts as not loaded. "" when complete.
std::string MissingPart() {
    for (const char* type : kWindowTypes) {
        if (!CEGUI::WindowFactoryManager::getSingleton().isFalagardMappedType(type)) {
            return std::string("the scheme maps no window type ") + type;
        }
        if (!CEGUI::WidgetLookManager::getSingleton().isWidgetLookAvailable(type)) {
            return std::string("the looknfeel has no WidgetLook ") + type;
        }
    }
    return "";
}

std::string WhatFailed(const std::exception& caught) {
    if (const auto* cegui = dynamic_cast<const CEGUI::Exception*>(&caught)) return CeguiToUtf8(cegui->getMessage());
    return caught.what();
}

// Runs `body`; an exception becomes its message in `failure` and false.
template <typename Body>
bool Attempt(std::string& failure, Body&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& caught) {
        failure = WhatFailed(caught);
    } catch (...) {
        failure = "unknown exception";
    }
    return false;
}

void DestroySchemeQuietly() {
    GuardedGuiAction("unloading a half-loaded scheme", [] {
        if (CEGUI::SchemeManager::getSingleton().isDefined(kSchemeName)) {
            CEGUI::SchemeManager::getSingleton().destroy(kSchemeName);
        }
    });
}

void DestroyFontQuietly() {
    GuardedGuiAction("unloading a font that cannot draw", [] {
        if (CEGUI::FontManager::getSingleton().isDefined(ToolkitFontName())) {
            CEGUI::FontManager::getSingleton().destroy(ToolkitFontName());
        }
    });
}

// The advance of one glyph from its metrics alone. Font::getGlyphData would rasterise the
// whole page of 256 glyphs around it (a fifth of the start-up's instructions for the Latin
// page); the font's own glyph lookup loads that one glyph's metrics and nothing more. The
// lookup is protected in CEGUI::Font: a pointer to it, named through a class derived from it,
// calls it on any font.
struct GlyphMetrics : CEGUI::Font {
    static float Advance(const CEGUI::Font& font, CEGUI::utf32 codepoint) {
        const auto lookup = &GlyphMetrics::findFontGlyph;
        const CEGUI::FontGlyph* glyph = (font.*lookup)(codepoint);
        return glyph ? glyph->getAdvance() : 0.0f;
    }
};

// A font is usable when it has glyphs for the probe text (its character map) and its Latin
// glyphs load with a width (their metrics, which is what measuring them reads). The glyph
// pages are rasterised when text is first drawn.
bool CanDraw(const CEGUI::Font& font, const char* probeText = kProbeText) {
    const CEGUI::String probe = Utf8ToCegui(probeText);
    for (CEGUI::String::size_type i = 0; i < probe.length(); ++i) {
        if (probe[i] != ' ' && !font.isCodepointAvailable(probe[i])) return false;
    }
    float advance = 0.0f;
    for (const char latin : std::string(kProbeLatin))
        advance += GlyphMetrics::Advance(font, static_cast<unsigned char>(latin));
    return advance > 0.0f;
}

bool TryFontDefinition(std::string& failure) {
    const bool loaded = Attempt(failure, [] {
        const FontDefinition font = ReadFontDefinition(kFontFile, kGuiResourceGroup);
        if (font.resourceGroup == kGuiFontResourceGroup) FinishFontGroupSetup();
        if (font.name != ToolkitFontName()) {
            CEGUI_THROW(
                CEGUI::InvalidRequestException("the font definition does not define the font " + ToolkitFontName()));
        }
        CEGUI::FontManager::getSingleton().createFreeTypeFont(font.name, font.size, font.antiAliased, font.filename,
                                                              font.resourceGroup, font.autoScaled,
                                                              font.nativeResolution, CEGUI::XREA_REPLACE);
    });
    if (!loaded) return false;
    if (CanDraw(CEGUI::FontManager::getSingleton().get(ToolkitFontName()))) return true;
    failure = "its font file has no usable glyphs (empty, cut or not a font)";
    DestroyFontQuietly();
    return false;
}

// The group fontconfig's font is loaded from when the font definition failed. The font group
// may point at the very folder whose font was missing or broken (a game's own font folder), so
// on CEGUI's DefaultResourceProvider the fallback has a group of its own at fontconfig's folder.
// Another provider's groups (OGRE's) are the game's to add: there it is the font group, which
// such a game points at fontconfig's folder.
CEGUI::String SystemFontGroup(const FontFile& system) {
    auto* provider = dynamic_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    if (!provider) return kGuiFontResourceGroup;
    provider->setResourceGroupDirectory(kSystemFontResourceGroup, Utf8ToCegui(system.folder));
    return kSystemFontResourceGroup;
}

bool TrySystemFont(std::string& failure) {
    const FontFile& system = SystemCjkFont();
    if (!system.Found()) {
        failure = "fontconfig knows no font at all";
        return false;
    }
    const bool loaded = Attempt(failure, [&] {
        CEGUI::FontManager::getSingleton().createFreeTypeFont(
            ToolkitFontName(), kFontPoints, true, Utf8ToCegui(system.name), SystemFontGroup(system), CEGUI::ASM_Min,
            CEGUI::Sizef(800.0f, 600.0f), CEGUI::XREA_REPLACE);
    });
    if (!loaded) return false;
    const char* probe = system.chinese ? kProbeText : kLatinProbeText;
    if (CanDraw(CEGUI::FontManager::getSingleton().get(ToolkitFontName()), probe)) return true;
    failure = "the font " + system.folder + system.name + " cannot draw text";
    DestroyFontQuietly();
    return false;
}

// The built-in scheme over the look's own QmrGui.looknfeel: a missing or broken scheme does not
// take a whole looknfeel with it. True when that gives every window type its look.
bool TryOwnLookNFeel(CEGUI::SchemeManager& schemes) {
    std::string failure;
    const bool loaded = Attempt(failure, [&] {
        CEGUI::WidgetLookManager::getSingleton().parseLookNFeelSpecificationFromFile(kLookNFeelFile, kGuiResourceGroup);
        schemes.createFromString(BuiltInScheme());
    });
    if (loaded && MissingPart().empty()) return true;
    DestroySchemeQuietly();
    return false;
}

}  // namespace

bool LoadToolkitScheme() {
    CEGUI::SchemeManager& schemes = CEGUI::SchemeManager::getSingleton();
    if (schemes.isDefined(kSchemeName)) return true;
    std::string failure;
    if (Attempt(failure, [&] { schemes.createFromFile(kSchemeFile, kGuiResourceGroup); })) {
        failure = MissingPart();
        if (failure.empty()) return true;
    }
    // A scheme whose looknfeel failed is left defined but half loaded.
    DestroySchemeQuietly();
    const bool ownLookNFeel = TryOwnLookNFeel(schemes);
    std::string builtInFailure;
    const bool builtIn =
        ownLookNFeel || Attempt(builtInFailure, [&] {
            CEGUI::WidgetLookManager::getSingleton().parseLookNFeelSpecificationFromString(BuiltInLookNFeel());
            schemes.createFromString(BuiltInScheme());
        });
    GuiProblem problem;
    problem.kind = DiagnosticKind::LookUnavailable;
    problem.file = "QmrGui.scheme";
    problem.found = failure;
    problem.expected = "a CEGUI scheme and its looknfeel (QmrGui.looknfeel) in the resource group QmrGui";
    if (ownLookNFeel) {
        problem.message =
            "the game's scheme could not be loaded: the screen is drawn with the toolkit's built-in scheme over the "
            "game's QmrGui.looknfeel and works as usual; reinstall QmrGui.scheme or fix it";
    } else if (builtIn) {
        problem.message =
            "the game's look could not be loaded: the screen is drawn with the toolkit's built-in look and works as "
            "usual; reinstall QmrGui.scheme and QmrGui.looknfeel or fix the file named in 'found'";
    } else {
        DestroySchemeQuietly();
        problem.message = "no look could be loaded, not even the built-in one (" + builtInFailure +
                          "): the player sees the background but no fields or buttons; reinstall the toolkit's look";
    }
    ReportGuiProblem(problem);
    return builtIn;
}

bool ToolkitFontLoaded() {
    return GuardedGuiCall("looking for the toolkit's font", false,
                          [] { return CEGUI::FontManager::getSingleton().isDefined(ToolkitFontName()); });
}

bool ToolkitFontFromFontconfig() {
    FontDefinition font;
    std::string failure;
    if (!Attempt(failure, [&] { font = ReadFontDefinition(kFontFile, kGuiResourceGroup); })) return true;
    return font.resourceGroup == kGuiFontResourceGroup || font.name != ToolkitFontName();
}

bool LoadToolkitFont() {
    if (CEGUI::FontManager::getSingleton().isDefined(ToolkitFontName())) return true;
    std::string failure;
    if (TryFontDefinition(failure)) return true;
    std::string systemFailure;
    const bool system = TrySystemFont(systemFailure);
    GuiProblem problem;
    problem.kind = DiagnosticKind::LookUnavailable;
    problem.file = "QmrGui.font";
    problem.found = failure;
    problem.expected = "a CEGUI font definition of the font QmrGui-CJK whose font file FreeType can read";
    if (system && SystemCjkFont().chinese) {
        problem.message = "the screen's font could not be loaded: text is drawn with the system font " +
                          SystemCjkFont().name + " and the screen works as usual; fix QmrGui.font or its font file";
    } else if (system) {
        problem.message =
            "the screen's font could not be loaded and the machine has no font with Chinese glyphs: "
            "text is drawn with " +
            SystemCjkFont().name +
            ", Chinese text shows as blanks and cannot "
            "be typed, Latin letters work; install a CJK font (Debian: fonts-wqy-microhei)";
    } else {
        problem.message = "no font could be loaded (" + systemFailure +
                          "): the player sees the background but no fields or buttons; install a CJK font (Debian: "
                          "fonts-wqy-microhei)";
    }
    ReportGuiProblem(problem);
    return system;
}

}  // namespace GUI
