// GUI::Window's control-creating operations. Each control is a real CEGUI window of the
// toolkit's scheme. When CEGUI cannot make it, the caller still gets a control, one without
// a CEGUI window whose operations do nothing, so a screen that uses its handles at once never
// meets a null pointer; the failure is in CEGUI's log. When the game's diagnostics hook throws
// while a control is made, nothing of it is left and the exception leaves the call.
#include <QmrGui/Button.h>
#include <QmrGui/CheckBox.h>
#include <QmrGui/Editbox.h>
#include <QmrGui/Msgbox.h>
#include <QmrGui/StaticImage.h>
#include <QmrGui/Window.h>

#include "CeguiText.h"
#include "CheckItems.h"
#include "ControlWindows.h"
#include "EventDispatch.h"
#include "GuiLog.h"
#include "GuiRegistry.h"
#include "ImagesetCatalog.h"
#include "MessageBoxParts.h"
#include "ScreenEntries.h"
#include "StaticImageTexture.h"  // a StaticImage is made here

#include <QmrGui/PlacementTag.h>

#include <CEGUI/Window.h>
#include <CEGUI/widgets/PushButton.h>

#include <memory>
#include <string>

namespace GUI {

namespace {

constexpr int kScaleWithDisplay = 1;

struct Placement {
    DesignRect rect;
    int line = 0;  // of the entry in its file; 0 when it is not there
};

// The placement entry (section, key, file), or a 0 x 0 control at 0,0 when it is missing or
// malformed; the game is told which, where and what the player sees.
Placement PlacementOf(const char* control, const CString& name, const CString& section, const CString& key,
                      const CString& file) {
    EntryUse use;
    use.format = "x,y,width,height (four numbers in 800 x 600 design pixels, width and height not negative)";
    use.consequence = "the " + std::string(control) + " " + name.ToUtf8() + " is placed at 0,0 with no size, " +
                      "so the player cannot see or use it";
    Placement placement;
    const ScreenEntry entry = ReadScreenEntry(file, section, key, use);
    placement.line = entry.line;
    if (entry.found && !ParsePlacementEntry(entry.value.ToUtf8(), placement.rect)) {
        std::string withCommas;
        const std::string why = WhyNotAPlacement(entry.value.ToUtf8(), withCommas);
        ReportMalformedEntry(file, section, key, entry, use, why, withCommas);
    }
    return placement;
}

// Tags `window` with the entry it was placed from (QmrGui/PlacementTag.h).
void TagPlacement(CEGUI::Window* window, const CString& section, const CString& key, const CString& file, int line) {
    window->setUserString(kPlacementTag, ToCeguiString(file + u"\n" + section + u"\n" + key + u"\n") +
                                             CEGUI::String(std::to_string(line).c_str()));
}

template <typename Control>
Control* Register(Window* owner, CEGUI::Window* window, ControlKind kind) {
    try {
        return static_cast<Control*>(
            GuiRegistry::Instance().AddControl(owner, std::make_unique<Control>(window), kind));
    } catch (...) {
        if (window) DestroyUnheldWindow(window);  // out of memory: no window without its control
        throw;
    }
}

// "imageset/image<suffix>" when that image exists, else "".
CEGUI::String ImageName(const CString& imageset, const CString& image, const char16_t* suffix) {
    return ImagesetCatalog::Instance().Resolve(imageset, image + suffix);
}

// Normal image "<imageset>/<image>"; hover "<image>Hover" and pushed "<image>Pushed" when the
// imageset has them, else the one before.
void SetButtonImages(CEGUI::Window* button, const CString& imageset, const CString& image) {
    if (imageset.IsEmpty() || image.IsEmpty()) return;
    const CEGUI::String normal = ImagesetCatalog::Instance().Resolve(imageset, image, true);
    if (normal.empty()) {
        LogGuiFailure("button " + CeguiToUtf8(button->getName()),
                      "no image " + (imageset + u"/" + image).ToUtf8() + "; the button has no image");
        return;
    }
    CEGUI::String hover = ImageName(imageset, image, u"Hover");
    if (hover.empty()) hover = normal;
    CEGUI::String pushed = ImageName(imageset, image, u"Pushed");
    if (pushed.empty()) pushed = hover;
    button->setProperty("NormalImage", normal);
    button->setProperty("HoverImage", hover);
    button->setProperty("PushedImage", pushed);
}

}  // namespace

StaticImage* Window::AddStaticImageGui(CString name, float x, float y, float width, float height) {
    CEGUI::Window* window = GuardedGuiCall<CEGUI::Window*>("AddStaticImageGui " + name.ToUtf8(), nullptr, [&] {
        return CreateControlWindow(this, "QmrGui/StaticImage", ToCeguiString(name), DesignRect{x, y, width, height},
                                   true);
    });
    return Register<StaticImage>(this, window, ControlKind::StaticImage);
}

Button* Window::AddButtonGui(CString name, CString imageset, CString image, CString section, CString key, CString file,
                             int flags) {
    const Placement placement = PlacementOf("button", name, section, key, file);
    CEGUI::Window* window = GuardedGuiCall<CEGUI::Window*>("AddButtonGui " + name.ToUtf8(), nullptr, [&] {
        CEGUI::Window* button = CreateControlWindow(this, kImageButtonWindowType, ToCeguiString(name), placement.rect,
                                                    (flags & kScaleWithDisplay) != 0);
        return SetUpOrDestroy(button, [&] {
            TagPlacement(button, section, key, file, placement.line);
            button->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&QueueButtonClick));
            GuardedGuiAction("images of " + name.ToUtf8(), [&] { SetButtonImages(button, imageset, image); });
        });
    });
    return Register<Button>(this, window, ControlKind::Button);
}

Editbox* Window::AddEditboxGui(CString name, CString /*imageset*/, CString /*image*/, CString section, CString key,
                               CString file, int flags) {
    const Placement placement = PlacementOf("edit box", name, section, key, file);
    CEGUI::Window* window = GuardedGuiCall<CEGUI::Window*>("AddEditboxGui " + name.ToUtf8(), nullptr, [&] {
        CEGUI::Window* box = CreateControlWindow(this, kEditboxWindowType, ToCeguiString(name), placement.rect,
                                                 (flags & kScaleWithDisplay) != 0);
        return SetUpOrDestroy(box, [&] { TagPlacement(box, section, key, file, placement.line); });
    });
    return Register<Editbox>(this, window, ControlKind::Editbox);
}

CheckBox* Window::AddCheckBoxGui(CString name, CString /*imageset*/, CString /*image*/, CString section, CString key,
                                 CString file, int flags, int count) {
    const Placement placement = PlacementOf("check box", name, section, key, file);
    CEGUI::Window* window = GuardedGuiCall<CEGUI::Window*>("AddCheckBoxGui " + name.ToUtf8(), nullptr, [&] {
        CEGUI::Window* group = CreateControlWindow(this, "QmrGui/CheckGroup", ToCeguiString(name), placement.rect,
                                                   (flags & kScaleWithDisplay) != 0);
        return SetUpOrDestroy(group, [&] {
            TagPlacement(group, section, key, file, placement.line);
            CreateCheckItems(group, count);
        });
    });
    return Register<CheckBox>(this, window, ControlKind::CheckBox);
}

Msgbox* Window::AddMsgBoxGui(CString name, float x, float y, float width, float height) {
    CEGUI::Window* okButton = nullptr;
    CEGUI::Window* window = GuardedGuiCall<CEGUI::Window*>("AddMsgBoxGui " + name.ToUtf8(), nullptr, [&] {
        CEGUI::Window* box =
            CreateControlWindow(this, "QmrGui/MessageBox", ToCeguiString(name), DesignRect{x, y, width, height}, true);
        return SetUpOrDestroy(box, [&] { okButton = CreateMessageBoxParts(box); });
    });
    Msgbox* box = Register<Msgbox>(this, window, ControlKind::Msgbox);
    box->m_OkButton.AttachCeguiWindow(okButton);
    return box;
}

}  // namespace GUI
