/*
 * Reads a decimal integer after optional white space and one sign, stopping at the first other
 * character; null or no digits gives 0.
 */
#include <platform/Wtoi.h>

#include <climits>

namespace {
bool IsWhiteSpace(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }
}  // namespace

int _wtoi(const WCHAR* text) {
    if (!text) return 0;
    while (IsWhiteSpace(*text)) ++text;
    bool negative = false;
    if (*text == u'+' || *text == u'-') negative = (*text++ == u'-');
    long long value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        // Digits past 2147483648 are skipped, so value never exceeds 21474836489 and the clamps
        // below still work.
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (*text - u'0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
