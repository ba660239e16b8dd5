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
    if (m_hModule) return true;
    std::cerr << "[client] cannot load the login module " << AfxLibraryFileName(u"TevranoLogin.dll") << " (error "
              << GetLastError() << "): " << AfxGetLoaderErrorText() << '\n';
    return false;
}
