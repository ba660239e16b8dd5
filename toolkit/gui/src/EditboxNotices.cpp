// The notice label beside an edit box: made by GUI::Editbox::SetNotices, shown and hidden by
// UpdateEditboxNotices as the warnings for its box come and go.
#include "EditboxNotices.h"

#include <QmrGui/Editbox.h>

#include "CeguiText.h"
#include "Composition.h"
#include "ControlWindows.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "GuiRegistry.h"
#include "ScreenEntries.h"
#include "TextInputFocus.h"

#include <QmrIniProcDetail/IniEntryLookup.h>

#include <CEGUI/Font.h>
#include <CEGUI/FontManager.h>
#include <CEGUI/Window.h>
#include <CEGUI/falagard/WidgetLookManager.h>

#include <algorithm>

#include <memory>
#include <sstream>
#include <string>

namespace GUI {

namespace {

const CEGUI::String kNoticeWindowType("QmrGui/Notice");
// Where the label's bottom edge was placed; it grows below that only while its text needs it.
const CEGUI::String kPlacedBottom("QmrGuiPlacedBottom");

struct NoticePlace {
    DesignRect rect;
    float points = 0.0f;  // the font's size in the design; 0: the box's font
};

// "x,y,width,height" or "x,y,width,height,points", points between 4 and 200.
bool ParseNoticeEntry(const std::string& value, NoticePlace& out) {
    NoticePlace place;
    std::string rect = value;
    const std::size_t fifth = [&value] {
        std::size_t at = std::string::npos;
        int commas = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] == ',' && ++commas == 4) at = i;
        }
        return commas == 4 ? at : std::string::npos;
    }();
    if (fifth != std::string::npos) {
        std::istringstream points(value.substr(fifth + 1));
        points >> place.points;
        std::string rest;
        if (points.fail() || (points >> rest) || !(place.points >= 4.0f && place.points <= 200.0f)) return false;
        rect = value.substr(0, fifth);
    }
    if (!ParsePlacementEntry(rect, place.rect)) return false;
    out = place;
    return true;
}

// The optional entry, or `fallback` (silently when the key is not there; with a diagnostic
// when it is there but not a place).
NoticePlace NoticePlaceOf(const CString& section, const CString& key, const CString& file, const DesignRect& fallback) {
    NoticePlace place;
    place.rect = fallback;
    if (key.IsEmpty()) return place;
    const IniProc::EntryLookup lookup = IniProc::LookUpEntry(file, section, key);
    if (lookup.status != IniProc::EntryStatus::Found) return place;
    ScreenEntry entry;
    entry.found = true;
    entry.value = CString(lookup.value);
    entry.line = lookup.line;
    if (ParseNoticeEntry(entry.value.ToUtf8(), place)) return place;
    EntryUse use;
    use.format = "x,y,width,height or x,y,width,height,points (design pixels; points the font size, 4 to 200)";
    use.consequence = "the notice beside the box is shown at its usual place";
    ReportMalformedEntry(file, section, key, entry, use, "is not a notice's place");
    place.rect = fallback;
    place.points = 0.0f;
    return place;
}

// The protected resource group of a CEGUI font, read through a class derived from it.
struct FontGroup : CEGUI::Font {
    static const CEGUI::String& Of(const CEGUI::Font& font) { return font.*(&FontGroup::d_resourceGroup); }
};

// The toolkit's font at `points` (scaled with the design as it is); its own name when that
// font cannot be made.
CEGUI::String NoticeFont(float points) {
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    const CEGUI::String name = ToolkitFontName() + "/" + CEGUI::String(std::to_string(points).c_str());
    if (fonts.isDefined(name)) return name;
    if (!fonts.isDefined(ToolkitFontName())) return ToolkitFontName();
    const CEGUI::Font& base = fonts.get(ToolkitFontName());
    return GuardedGuiCall("a notice's font", ToolkitFontName(), [&] {
        fonts.createFreeTypeFont(name, points, true, base.getFileName(), FontGroup::Of(base), base.getAutoScaled(),
                                 base.getNativeResolution(), CEGUI::XREA_RETURN);
        return name;
    });
}

// What the notice of `box` says now: its warnings that hold, one a line.
CString NoticeText(const Editbox& box, const CEGUI::Window* keyboardBox) {
    CString text;
    const CEGUI::Window* window = box.GetCeguiWindow();
    if (!window || window != keyboardBox) return text;
    if (InputMethodRefusedIn(window)) text += box.InputMethodNotice();
    if (GuiRegistry::Instance().CapsLockOn() && !box.CapsLockNotice().IsEmpty()) {
        if (!text.IsEmpty()) text += u"\n";
        text += box.CapsLockNotice();
    }
    return text;
}

// The height the label's text takes, wrapped as its look draws it.
float TextHeightOf(const CEGUI::Window& notice) {
    const CEGUI::WidgetLookFeel& look = CEGUI::WidgetLookManager::getSingleton().getWidgetLook(notice.getLookNFeel());
    float height = 0.0f;
    for (auto text = look.getImagerySection("text").getTextComponentIterator(); !text.isAtEnd(); ++text)
        height = std::max(height, text.getCurrentValue().getVerticalTextExtent(notice));
    return height;
}

// The label as placed, taller only when its warnings take more lines than that holds (a text
// of another language, two warnings at once), so no line of them is cut off.
void FitNoticeHeight(CEGUI::Window& notice) {
    if (!notice.isUserStringDefined(kPlacedBottom) || !notice.getParent()) return;
    CEGUI::URect area = notice.getArea();
    area.d_max.d_y = CEGUI::PropertyHelper<CEGUI::UDim>::fromString(notice.getUserString(kPlacedBottom));
    notice.setArea(area);
    const float placed = notice.getPixelSize().d_height;
    const float parent = notice.getParent()->getPixelSize().d_height;
    const float needed = TextHeightOf(notice);
    if (needed <= placed || !(parent > 0.0f)) return;
    area.d_max.d_y += CEGUI::UDim((needed - placed) / parent, 0.0f);
    notice.setArea(area);
}

}  // namespace

int Editbox::SetNotices(CString capsLock, CString inputMethod, CString section, CString key, CString file, float x,
                        float y, float width, float height) {
    m_csCapsLock = capsLock;
    m_csInputMethod = inputMethod;
    TextInputMayHaveChanged();
    if (m_pNotice) return 0;
    CEGUI::Window* box = GetCeguiWindow();
    GuiRegistry& registry = GuiRegistry::Instance();
    const ControlRecord* record = registry.FindByCegui(box);
    if (!box || !box->getParent() || !record) return -1;
    Window* owner = record->owner;
    const NoticePlace place = NoticePlaceOf(section, key, file, DesignRect{x, y, width, height});
    CEGUI::Window* window = GuardedGuiCall<CEGUI::Window*>("SetNotices " + CeguiToUtf8(box->getName()), nullptr, [&] {
        CEGUI::Window* notice =
            CreateControlWindow(owner, kNoticeWindowType, box->getName() + ".Notice", place.rect, true);
        return SetUpOrDestroy(notice, [&] {
            if (place.points > 0.0f) notice->setFont(NoticeFont(place.points));
            notice->setMousePassThroughEnabled(true);
            notice->setUserString(kPlacedBottom,
                                  CEGUI::PropertyHelper<CEGUI::UDim>::toString(notice->getArea().d_max.d_y));
            box->getParent()->addChild(notice);  // beside the box, hidden until a warning holds
        });
    });
    if (!window) return -1;
    m_pNotice = registry.AddControl(owner, std::make_unique<WindowCommon>(window), ControlKind::Notice);
    return 0;
}

void UpdateEditboxNotices(const CEGUI::Window* keyboardBox) {
    GuiRegistry::Instance().ForEachControlOfKind(ControlKind::Editbox, [keyboardBox](const ControlRecord& record) {
        const auto& box = static_cast<const Editbox&>(*record.control);
        WindowCommon* notice = box.GetNotice();
        CEGUI::Window* window = notice ? notice->GetCeguiWindow() : nullptr;
        if (!window) return;
        const CString text = NoticeText(box, keyboardBox);
        GuardedGuiAction("a notice", [&] {
            const CEGUI::String shown = ToCeguiString(text);
            if (window->getText() != shown) window->setText(shown);
            if (!text.IsEmpty()) FitNoticeHeight(*window);
        });
        if (text.IsEmpty() == window->isVisible()) {
            if (text.IsEmpty()) {
                notice->Hide();
            } else {
                notice->Show();
            }
        }
    });
}

}  // namespace GUI
