#include "LoginModule.h"

#include <iostream>

namespace {

void ShowModuleNotice(const WCHAR* text, UINT) {
    std::cerr << "[client] the login module says: " << CString(text).ToUtf8() << '\n';
}

}  // namespace

LoginModule::~LoginModule() {
    if (m_hModule) FreeLibrary(m_hModule);
}

bool LoginModule::Load() {
    AfxSetMessageBoxHook(ShowModuleNotice);
    m_hModule = LoadLibraryW(u"TevranoLogin.dll");
    if (m_hModule) {
        using VersionFunction = const char* (*)();
        const auto version = reinterpret_cast<VersionFunction>(GetProcAddress(m_hModule, "TevranoLoginVersion"));
        std::cerr << "[client] login module TevranoLogin.dll " << (version ? version() : "(no version)") << " loaded\n";
        return true;
    }
    std::cerr << "[client] cannot load the login module " << AfxLibraryFileName(u"TevranoLogin.dll") << " (error "
              << GetLastError() << "): " << AfxGetLoaderErrorText() << '\n';
    return false;
}
