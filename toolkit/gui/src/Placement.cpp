/*
 * Turns placement entries into rectangles in design pixels, explains refused entries and converts
 * rectangles to CEGUI's relative areas. ParsePlacementEntry is the one judge of what is valid:
 * WhyNotAPlacement rewrites an entry with commas and runs it through the same parser before
 * suggesting it.
 */
#include "Placement.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace GUI {

namespace {

// One number followed by `separator` (or the end of the text when separator is '\0').
bool ReadNumber(const char*& cursor, char separator, float& value) {
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(cursor, &end);
    // Refuses text without a number, overflow, infinity, NaN and anything beyond a million either
    // way; `value` is then untouched.
    if (end == cursor || errno == ERANGE || !std::isfinite(parsed) || std::fabs(parsed) > 1.0e6) return false;
    cursor = end;
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    // For the last number the separator is the terminator, so "1,2,3,4,5" fails at the fourth
    // comma.
    if (*cursor != separator) return false;
    if (separator != '\0') ++cursor;
    value = static_cast<float>(parsed);
    return true;
}

}  // namespace

bool ParsePlacementEntry(const std::string& entry, DesignRect& out) {
    // Filled locally so that a failure halfway leaves `out` as it was.
    DesignRect rect;
    const char* cursor = entry.c_str();
    if (!ReadNumber(cursor, ',', rect.x) || !ReadNumber(cursor, ',', rect.y) || !ReadNumber(cursor, ',', rect.width) ||
        !ReadNumber(cursor, '\0', rect.height)) {
        return false;
    }
    if (rect.width < 0.0f || rect.height < 0.0f) return false;
    out = rect;
    return true;
}

std::string WhyNotAPlacement(const std::string& entry, std::string& withCommas) {
    withCommas.clear();
    const std::string kSeparators = " \t,;:|/";
    std::string numbers;
    std::string others;  // the separators used that are not commas or blanks
    bool blanksOnly = true;
    int count = 0;
    std::size_t at = 0;
    while (at < entry.size()) {
        const std::size_t start = entry.find_first_not_of(kSeparators, at);
        if (start == std::string::npos) break;
        // Notes each separator before the next number: "130;186;200;32" gives others ";" and
        // numbers "130,186,200,32".
        for (std::size_t i = at; i < start; ++i) {
            const char c = entry[i];
            if (c != ' ' && c != '\t') blanksOnly = false;
            if (c != ',' && c != ' ' && c != '\t' && others.find(c) == std::string::npos) others += c;
        }
        // With no separator left, find_first_of gives npos, the largest size_t, so min picks the
        // end of the entry.
        const std::size_t end = std::min(entry.find_first_of(kSeparators, start), entry.size());
        numbers += (count ? "," : "") + entry.substr(start, end - start);
        ++count;
        at = end;
    }
    DesignRect rect;
    // The advice is given only if commas alone would cure the entry. "1,2 3,4" mixes commas and
    // blanks, leaving `others` empty and blanksOnly false, so it gets the general answer.
    const bool commasHelp = count == 4 && (!others.empty() || blanksOnly) && ParsePlacementEntry(numbers, rect);
    if (!commasHelp) return "is not four numbers x,y,width,height";
    withCommas = numbers;
    if (others.empty()) return "separates its numbers with blanks only (use commas)";
    std::string named;
    for (const char c : others) named += std::string(named.empty() ? "" : " and ") + "'" + c + "'";
    return "separates its numbers with " + named + " (use commas)";
}

std::string PixelText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// URect wants right and bottom edges, hence the sums: x 200 with width 400 becomes 0.25 to 0.75 of
// the parent.
CEGUI::URect ToUnifiedArea(const DesignRect& rect) {
    return CEGUI::URect(CEGUI::UDim(rect.x / kDesignWidth, 0.0f), CEGUI::UDim(rect.y / kDesignHeight, 0.0f),
                        CEGUI::UDim((rect.x + rect.width) / kDesignWidth, 0.0f),
                        CEGUI::UDim((rect.y + rect.height) / kDesignHeight, 0.0f));
}

}  // namespace GUI
