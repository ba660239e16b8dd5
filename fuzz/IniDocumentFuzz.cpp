// libFuzzer entry for the settings-file reader and writer: any bytes parse, an untouched
// document writes back byte-identical, a written value reads back exactly after a fresh
// parse, and removed keys and sections are gone after one.
#include <QmrIniProcDetail/IniDocument.h>
#include <QmrIniProcDetail/IniNameRules.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using IniProc::IniDocument;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// The section, key and value to write come from the input's first bytes, so the fuzzer can
// steer them into names that exist in the rest of the input.
std::u16string TakeText(std::string_view& input) {
    if (input.empty()) return u"k";
    const std::size_t length = static_cast<unsigned char>(input.front()) % 8;
    input.remove_prefix(1);
    const std::string_view part = input.substr(0, length);
    input.remove_prefix(part.size());
    return std::u16string(part.begin(), part.end());
}

// What was removed is gone after a fresh parse, and the file still reads in its own encoding
// (a removal never leaves bytes at the start that look like a BOM: what follows a removed
// section is the next section's header).
void CheckGone(const IniDocument& document, std::u16string_view section, std::u16string_view key) {
    const IniDocument reread = IniDocument::Parse(document.Serialize());
    Require(reread.Encoding() == document.Encoding());
    Require(!reread.FindValue(section, key).has_value());
}

void CheckWrite(std::string_view fileBytes, const std::u16string& section, const std::u16string& key,
                const std::u16string& value) {
    const std::u16string_view sectionName = IniProc::TrimBlanks(section);
    const std::u16string_view keyName = IniProc::TrimBlanks(key);
    if (!IniProc::IsWritableSectionName(sectionName) || !IniProc::IsWritableKey(keyName) ||
        !IniProc::IsWritableValue(value)) {
        return;
    }
    IniDocument document = IniDocument::Parse(fileBytes);
    document.SetValue(sectionName, keyName, value);
    const std::string written = document.Serialize();
    const IniDocument reread = IniDocument::Parse(written);
    Require(reread.Encoding() == document.Encoding());
    const auto found = reread.FindValue(sectionName, keyName);
    Require(found.has_value() && *found == value);

    IniDocument removed = IniDocument::Parse(written);
    removed.RemoveKey(sectionName, keyName);
    CheckGone(removed, sectionName, keyName);
    removed.RemoveSection(sectionName);
    CheckGone(removed, sectionName, u"k");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view fileBytes(reinterpret_cast<const char*>(data), size);
    const IniDocument untouched = IniDocument::Parse(fileBytes);
    Require(untouched.Serialize() == fileBytes);

    // The same bytes, read from the front once more for the section, key and value to write.
    std::string_view writeRequest = fileBytes;
    const std::u16string section = TakeText(writeRequest);
    const std::u16string key = TakeText(writeRequest);
    const std::u16string value = TakeText(writeRequest);
    CheckWrite(fileBytes, section, key, value);
    CheckWrite(fileBytes, u"SaveName", u"csName", u" \"\u5F20\u4E09\" ");
    return 0;
}
