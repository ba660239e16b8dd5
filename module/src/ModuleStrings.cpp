#include "ModuleStrings.h"

// Constant-initialised: the table is complete before any code of the library runs.
constexpr AFX_STRING_RESOURCE kModuleStrings[] = {
    {IDS_SOCKETS_INIT_FAILED, u"网络套接字初始化失败，无法加载登录模块。"},
};
constexpr int kModuleStringCount = static_cast<int>(sizeof(kModuleStrings) / sizeof(kModuleStrings[0]));
