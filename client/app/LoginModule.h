#pragma once
// The login module, "TevranoLogin.dll", loaded through the platform's LoadLibraryW-style
// loader. Its start-up may refuse the load (no socket layer); the notice it shows then reaches
// the client's notice hook and the client stops with that reason.
#include <platform/Loader.h>

class LoginModule {
public:
    LoginModule() = default;
    ~LoginModule();
    LoginModule(const LoginModule&) = delete;
    LoginModule& operator=(const LoginModule&) = delete;

    // False, after saying why on stderr, when the module cannot be loaded.
    bool Load();

private:
    HMODULE m_hModule = nullptr;
};
