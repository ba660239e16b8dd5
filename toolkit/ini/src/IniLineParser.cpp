#include <QmrIniProcDetail/IniLineParser.h>

#include <QmrIniProcDetail/IniValueText.h>

namespace IniProc {

namespace {

ParsedLine Named(LineKind kind, std::u16string_view line, std::u16string_view name, std::size_t valueOffset) {
    ParsedLine parsed;
    parsed.kind = kind;
    parsed.nameOffset = static_cast<std::size_t>(name.data() - line.data());
    parsed.nameLength = name.size();
    parsed.valueOffset = valueOffset;
    return parsed;
}

}  // namespace

ParsedLine ParseLine(std::u16string_view line) {
    const std::u16string_view content = TrimBlanks(line);
    if (content.empty() || content.front() == u';' || content.front() == u'#') return {};

    if (content.front() == u'[') {
        const std::u16string_view inner = content.substr(1);
        const std::size_t close = inner.find(u']');
        const std::u16string_view name = TrimBlanks(inner.substr(0, close));
        return Named(LineKind::Section, line, name, 0);
    }

    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return {};
    const std::u16string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) return {};
    return Named(LineKind::Entry, line, key, equals + 1);
}

}  // namespace IniProc
