/*
 * Inspects a built window tree for layout mistakes and returns them as problems. Collect walks the
 * tree and keeps the windows whose placement tag tells which file, section, key and line placed
 * them; CheckLayout sorts these and tests each for size, for staying inside the 800 x 600 design
 * and for overlap with those before it. The background picture's shape is checked last and needs
 * no tag. The rectangles are compared with design coordinates directly, so the tree must be laid
 * out at 800 x 600 before it comes here.
 */
#include "LayoutChecks.h"

#include "GameFileName.h"

#include <QmrGui/PlacementTag.h>

#include <CEGUI/Image.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/Window.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <sstream>

namespace screen_check {

namespace {

constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 600.0f;
// Placements are whole pixels; float arithmetic on their scale parts may miss by a hair.
constexpr float kSlack = 0.01f;
// The login screen's background picture and the control that shows it.
constexpr const char* kBackgroundFile = ".\\Background\\login.jpg";
constexpr const char* kBackgroundWindow = "background.pBackground";

// The window pointer is borrowed from the tree, so a PlacedControl must not outlive it.
struct PlacedControl {
    CEGUI::Window* window = nullptr;
    std::string name;
    std::string file;  // as the screen names it
    std::string section;
    std::string key;
    int line = 0;
    CEGUI::Rectf rect;  // display pixels = design pixels here
};

std::string Utf8(const CEGUI::String& text) { return std::string(text.c_str()); }

// Rounds to two decimals, and %g drops trailing zeros, so 12.004 prints as "12" and 12.5 as
// "12.5". That hides float noise in the lines offered to the user.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(std::round(value * 100.0f) / 100.0f));
    return text;
}

std::string RectText(const CEGUI::Rectf& r) {
    return Number(r.left()) + "," + Number(r.top()) + "," + Number(r.getWidth()) + "," + Number(r.getHeight());
}

// The tag is four lines of text: file, section, key and line number. False means there is no tag
// or it is cut short; the control may then be partly filled and must be dropped.
bool ReadTag(CEGUI::Window* window, PlacedControl& control) {
    if (!window->isUserStringDefined(GUI::kPlacementTag)) return false;
    std::istringstream parts(Utf8(window->getUserString(GUI::kPlacementTag)));
    std::string line;
    if (!std::getline(parts, control.file) || !std::getline(parts, control.section) ||
        !std::getline(parts, control.key) || !std::getline(parts, line)) {
        return false;
    }
    control.window = window;
    control.name = Utf8(window->getName());
    control.line = std::atoi(line.c_str());
    // Unclipped, because a clipped rectangle would end at the parent's edge and hide the very
    // overhang CheckInsideDesign looks for.
    control.rect = window->getUnclippedOuterRect().get();
    return true;
}

// Goes on into the children even when the window itself has no tag, so placed controls inside
// untagged containers are found.
void Collect(CEGUI::Window* window, std::vector<PlacedControl>& out) {
    PlacedControl control;
    if (ReadTag(window, control)) out.push_back(control);
    for (std::size_t i = 0; i < window->getChildCount(); ++i) Collect(window->getChildAtIdx(i), out);
}

std::string EntryName(const PlacedControl& c) { return "[" + c.section + "] " + c.key; }

Problem ProblemAt(const PlacedControl& c, const char* kind) {
    Problem p;
    p.file = GameFileName(c.file);
    p.line = c.line;
    p.kind = kind;
    return p;
}

void CheckInsideDesign(const PlacedControl& c, Problems& problems) {
    const CEGUI::Rectf& r = c.rect;
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f) return;  // nothing to see, told elsewhere
    const bool inside = r.left() >= -kSlack && r.top() >= -kSlack && r.right() <= kDesignWidth + kSlack &&
                        r.bottom() <= kDesignHeight + kSlack;
    if (inside) return;
    Problem p = ProblemAt(c, "outside-design");
    p.problem = EntryName(c) + ": the control " + c.name + " reaches outside the 800 x 600 design";
    p.found = RectText(r) + " (right edge " + Number(r.right()) + ", bottom edge " + Number(r.bottom()) + ")";
    p.expected = "x >= 0, y >= 0, x + width <= 800, y + height <= 600";
    // Suggests the nearest position that fits: a control at x 700 with width 200 ends at 900 and
    // is moved to 600. One wider than 800 would make the upper limit negative, so max holds it at
    // 0; such a control has to shrink as well.
    const float x = std::clamp(r.left(), 0.0f, std::max(0.0f, kDesignWidth - r.getWidth()));
    const float y = std::clamp(r.top(), 0.0f, std::max(0.0f, kDesignHeight - r.getHeight()));
    p.fix = "move or shrink it, e.g. " + c.key + "=" + Number(x) + "," + Number(y) + "," + Number(r.getWidth()) + "," +
            Number(r.getHeight());
    problems.push_back(std::move(p));
}

// Covers just the rectangles CheckInsideDesign passes over, so a control gets one of the two
// findings, not both.
void CheckNoSize(const PlacedControl& c, Problems& problems) {
    if (c.rect.getWidth() > 0.0f && c.rect.getHeight() > 0.0f) return;
    Problem p = ProblemAt(c, "no-size");
    p.problem = EntryName(c) + ": the control " + c.name + " has no size and will not show";
    p.found = RectText(c.rect);
    p.expected = "x,y,width,height with width and height above 0";
    p.fix = "give " + c.key + " a width and a height in design pixels";
    problems.push_back(std::move(p));
}

void CheckOverlap(const PlacedControl& earlier, const PlacedControl& later, Problems& problems) {
    // Only siblings are compared, since a child normally lies on top of its parent.
    if (earlier.window->getParent() != later.window->getParent()) return;
    const CEGUI::Rectf common = earlier.rect.getIntersection(later.rect);
    // Controls that merely touch are fine: one ending at x 200 and one starting there share a
    // width of 0. The slack keeps rounding from turning that into an overlap.
    if (common.getWidth() <= kSlack || common.getHeight() <= kSlack) return;
    // The finding is filed under the later control's line; the earlier one is named in the text.
    Problem p = ProblemAt(later, "overlap");
    p.problem = EntryName(later) + ": the control " + later.name + " overlaps " + earlier.name + " (" +
                EntryName(earlier) + (earlier.line > 0 ? ", line " + std::to_string(earlier.line) : std::string()) +
                ") by " + Number(common.getWidth()) + " x " + Number(common.getHeight()) + " pixels";
    p.found = later.key + "=" + RectText(later.rect) + " against " + earlier.key + "=" + RectText(earlier.rect);
    p.expected = "controls that do not overlap";
    p.fix = "move " + later.key + " or " + earlier.key + " apart, or make one smaller";
    problems.push_back(std::move(p));
}

// Both sides must be above 0, which the caller has checked, or the division by the common divisor
// could fail. 1024 x 768 shares 256 and gives "4:3"; 1366 x 768 shares only 2, and as 683:384
// tells a reader little it becomes "1.78:1".
std::string AspectText(int width, int height) {
    const int common = std::gcd(width, height);
    const int across = width / common;
    const int down = height / common;
    if (across <= 32 && down <= 32) return std::to_string(across) + ":" + std::to_string(down);
    return Number(static_cast<float>(width) / static_cast<float>(height)) + ":1";
}

// The background is drawn over the whole 4:3 design area: a picture of another shape is drawn
// out of shape, with everything painted into it (the labels beside the fields).
void CheckBackgroundShape(CEGUI::Window* root, Problems& problems) {
    const CEGUI::Window* background = root->getChildRecursive(kBackgroundWindow);
    if (!background) return;
    const CEGUI::String image = background->getProperty("Image");
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (image.empty() || !images.isDefined(image)) return;  // no picture: told by the toolkit
    const CEGUI::Sizef size = images.get(image).getRenderedSize();
    const int width = static_cast<int>(std::lround(size.d_width));
    // The test below lets small rounding pass: 1366 x 1024 gives 4098 against 4096, a difference
    // of 2, and counts as 4:3.
    const int height = static_cast<int>(std::lround(size.d_height));
    // Within a pixel of 4:3 in height.
    if (width <= 0 || height <= 0 || std::abs(3 * width - 4 * height) < 4) return;
    // How far each side is scaled to fill the design. A 1920 x 1080 picture gives 0.42 across and
    // 0.56 down, a ratio of 0.75, so a painted circle shows three quarters as wide as it is high.
    const float across = kDesignWidth / static_cast<float>(width);
    const float down = kDesignHeight / static_cast<float>(height);
    // No line is set, since the finding is about the picture and not about an entry in a settings
    // file.
    Problem p;
    p.file = GameFileName(kBackgroundFile);
    p.kind = "background-aspect";
    p.problem = p.file + " is " + std::to_string(width) + " x " + std::to_string(height) +
                ", not 4:3: the screen draws it out of shape over the 4:3 design area, drawn at " + Number(across) +
                " x " + Number(down) + " (across x down) in the 800 x 600 design, so what is painted in it is " +
                Number(across / down) + " times as wide as painted";
    p.found = std::to_string(width) + " x " + std::to_string(height) + " pixels (" + AspectText(width, height) + ")";
    p.expected = "a 4:3 picture: 800 x 600 or a multiple of it";
    p.fix =
        "paint the background at 800 x 600 or a 4:3 multiple (1600 x 1200 is sharp at 1920 x 1080), "
        "the labels at their design positions times that factor";
    problems.push_back(std::move(p));
}

}  // namespace

// A null root gives an empty list, the same as a layout without findings.
Problems CheckLayout(CEGUI::Window* root) {
    Problems problems;
    if (!root) return problems;
    std::vector<PlacedControl> controls;
    Collect(root, controls);
    // Sorting by file and line makes "earlier" and "later" in the overlap texts follow the order
    // in the file rather than the order of the window tree.
    std::sort(controls.begin(), controls.end(), [](const PlacedControl& a, const PlacedControl& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    for (std::size_t i = 0; i < controls.size(); ++i) {
        CheckNoSize(controls[i], problems);
        CheckInsideDesign(controls[i], problems);
        // With j below i each pair is compared once, and the control further down the sorted list
        // is the one reported.
        for (std::size_t j = 0; j < i; ++j) CheckOverlap(controls[j], controls[i], problems);
    }
    CheckBackgroundShape(root, problems);
    return problems;
}

}  // namespace screen_check
