#include "Placement.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace GUI {

namespace {

// One number followed by `separator` (or the end of the text when separator is '\0').
bool ReadNumber(const char*& cursor, char separator, float& value) {
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(cursor, &end);
    if (end == cursor || errno == ERANGE || !std::isfinite(parsed) || std::fabs(parsed) > 1.0e6) return false;
    cursor = end;
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    if (*cursor != separator) return false;
    if (separator != '\0') ++cursor;
    value = static_cast<float>(parsed);
    return true;
}

}  // namespace

bool ParsePlacementEntry(const std::string& entry, DesignRect& out) {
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

CEGUI::URect ToUnifiedArea(const DesignRect& rect) {
    return CEGUI::URect(CEGUI::UDim(rect.x / kDesignWidth, 0.0f), CEGUI::UDim(rect.y / kDesignHeight, 0.0f),
                        CEGUI::UDim((rect.x + rect.width) / kDesignWidth, 0.0f),
                        CEGUI::UDim((rect.y + rect.height) / kDesignHeight, 0.0f));
}

}  // namespace GUI
