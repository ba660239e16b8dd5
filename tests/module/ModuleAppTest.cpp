// The application object in-process: its message map, its string table and a start-up with
// the socket layer available.
#include "ModuleStrings.h"
#include "TevranoLoginApp.h"

#include <platform/MessageBox.h>

#include <gtest/gtest.h>

namespace {
int s_notices = 0;
// The hook is a plain function that is handed no context, so the count has to be a static.
void CountNotice(const WCHAR*, UINT) { ++s_notices; }

bool IsEndOfMap(const AFX_MSGMAP_ENTRY& e) {
    return e.nMessage == 0 && e.nCode == 0 && e.nID == 0 && e.nLastID == 0 && e.nSig == 0;
}

// Follows the chain from the application's own map to CWinApp's and on to no base at all. Both
// maps start with the end entry, so neither handles a message.
TEST(TevranoLoginApp, HasAnEmptyMessageMapChainedToCWinAppsRoot) {
    CTevranoLoginApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.m_pszAppName, nullptr);
    const AFX_MSGMAP* map = app.GetMessageMap();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map, CWinApp::GetThisMessageMap());
    EXPECT_TRUE(IsEndOfMap(map->lpEntries[0]));
    ASSERT_NE(map->pfnGetBaseMap, nullptr);
    const AFX_MSGMAP* base = map->pfnGetBaseMap();
    EXPECT_EQ(base, CWinApp::GetThisMessageMap());
    EXPECT_EQ(base->pfnGetBaseMap, nullptr);
    EXPECT_TRUE(IsEndOfMap(base->lpEntries[0]));
}

TEST(TevranoLoginApp, CarriesString101AndNoOther) {
    // The table is set outside the application object and would outlast this test, so it is taken
    // away again at the end.
    AfxSetResourceStrings(kModuleStrings, kModuleStringCount);
    CString text;
    EXPECT_TRUE(AfxLoadString(IDS_SOCKETS_INIT_FAILED, text));
    EXPECT_EQ(IDS_SOCKETS_INIT_FAILED, 101u);
    EXPECT_EQ(text.ToUtf8(), "网络套接字初始化失败，无法加载登录模块。");
    EXPECT_EQ(kModuleStringCount, 1);
    // `text` still holds string 101 here, so the next two checks also show that a failed load
    // clears it.
    EXPECT_FALSE(AfxLoadString(102, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(AfxMessageBox(102u), 0);
    AfxSetResourceStrings(nullptr, 0);
}

TEST(TevranoLoginApp, StartsWithoutANoticeWhenSocketsAreAvailable) {
    AfxSetResourceStrings(kModuleStrings, kModuleStringCount);
    // The hook is in place before start-up and stays through ExitInstance, so a notice from either
    // would be counted.
    const AFX_MESSAGEBOX_HOOK previous = AfxSetMessageBoxHook(&CountNotice);
    s_notices = 0;
    CTevranoLoginApp app;
    EXPECT_EQ(app.InitInstance(), TRUE);
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(s_notices, 0);
    AfxSetMessageBoxHook(previous);
    AfxSetResourceStrings(nullptr, 0);
}
}  // namespace
