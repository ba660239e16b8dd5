// libFuzzer entry for the reader of the screen's message catalogs (.mo): any bytes either give
// a catalog whose translations are valid UTF-8, or are refused with a reason and leave the
// catalog empty; nothing is read outside the input.
#include <QmrGuiText/MessageCatalog.h>

#include <platform/CString.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

const char* const kTexts[] = {"请输入账号", "请输入密码", "请稍后", "连接超时", "确定", "OK", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GUI::MessageCatalog catalog;
    std::string why;
    if (!GUI::MessageCatalog::Parse(bytes, catalog, why)) {
        Require(!why.empty() && catalog.Size() == 0);
        return 0;
    }
    for (const char* text : kTexts) {
        const std::string* translated = catalog.Find(text);
        if (!translated) continue;
        Require(!translated->empty() && *text != '\0');
        Require(CString::FromUtf8(*translated).ToUtf8() == *translated);  // valid UTF-8 survives both ways
    }
    return 0;
}
