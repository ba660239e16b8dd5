#include "LayoutChecks.h"

#include "GameFileName.h"

#include <QmrGui/PlacementTag.h>

#include <CEGUI/Window.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace screen_check {

namespace {

constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 600.0f;
// Placements are whole pixels; float arithmetic on their scale parts may miss by a hair.
constexpr float kSlack = 0.01f;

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

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(std::round(value * 100.0f) / 100.0f));
    return text;
}

std::string RectText(const CEGUI::Rectf& r) {
    return Number(r.left()) + "," + Number(r.top()) + "," + Number(r.getWidth()) + "," + Number(r.getHeight());
}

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
    control.rect = window->getUnclippedOuterRect().get();
    return true;
}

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
    const float x = std::clamp(r.left(), 0.0f, std::max(0.0f, kDesignWidth - r.getWidth()));
    const float y = std::clamp(r.top(), 0.0f, std::max(0.0f, kDesignHeight - r.getHeight()));
    p.fix = "move or shrink it, e.g. " + c.key + "=" + Number(x) + "," + Number(y) + "," + Number(r.getWidth()) + "," +
            Number(r.getHeight());
    problems.push_back(std::move(p));
}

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
    if (earlier.window->getParent() != later.window->getParent()) return;
    const CEGUI::Rectf common = earlier.rect.getIntersection(later.rect);
    if (common.getWidth() <= kSlack || common.getHeight() <= kSlack) return;
    Problem p = ProblemAt(later, "overlap");
    p.problem = EntryName(later) + ": the control " + later.name + " overlaps " + earlier.name + " (" +
                EntryName(earlier) + (earlier.line > 0 ? ", line " + std::to_string(earlier.line) : std::string()) +
                ") by " + Number(common.getWidth()) + " x " + Number(common.getHeight()) + " pixels";
    p.found = later.key + "=" + RectText(later.rect) + " against " + earlier.key + "=" + RectText(earlier.rect);
    p.expected = "controls that do not overlap";
    p.fix = "move " + later.key + " or " + earlier.key + " apart, or make one smaller";
    problems.push_back(std::move(p));
}

}  // namespace

Problems CheckLayout(CEGUI::Window* root) {
    Problems problems;
    if (!root) return problems;
    std::vector<PlacedControl> controls;
    Collect(root, controls);
    std::sort(controls.begin(), controls.end(), [](const PlacedControl& a, const PlacedControl& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    for (std::size_t i = 0; i < controls.size(); ++i) {
        CheckNoSize(controls[i], problems);
        CheckInsideDesign(controls[i], problems);
        for (std::size_t j = 0; j < i; ++j) CheckOverlap(controls[j], controls[i], problems);
    }
    return problems;
}

}  // namespace screen_check
