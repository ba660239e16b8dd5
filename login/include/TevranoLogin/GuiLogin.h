#pragma once
// CGuiLogin: the login screen as a game client sees it. A client derives from it, overrides the
// callbacks it cares about, builds the screen with Create and drives it through the operations
// below. Everything runs on the client's GUI thread; results are int codes, never exceptions
// (only the client's own: of its callbacks and its diagnostics hook). The screen's own messages
// and its OK label are Chinese unless a catalog for the game's language is there
// (QmrGui/Language.h).
#include <platform/CString.h>
#include <platform/Export.h>

class CGuiLoginInternal;

class TEVRANO_API CGuiLogin {
public:
    CGuiLogin();
    CGuiLogin(const CGuiLogin&) = delete;
    CGuiLogin& operator=(const CGuiLogin&) = delete;

    // ---- callbacks (the order is the virtual table's, which clients in other modules use) ----
    virtual void OnQuit();
    // The message box was answered: the id and value given with its text.
    virtual void OnMsgBox(int id, int value);
    // The Exit button was clicked.
    virtual int OnExit();
    // The register button "background.pLogin" was clicked.
    virtual int OnRegister();
    // A login was submitted and the screen now waits; end the wait with SetWaitCursor(true).
    // After ten seconds of the toolkit's clock the screen shows its time-out (连接超时) and does
    // not tell the client: the client stops waiting then too and ignores a later answer, which
    // would otherwise put its own message over the time-out. A window timer of ten seconds set
    // here fires in the same GUI::ClientFramePump as the screen's (docs/client-input.md, "The
    // login's wait and a late answer").
    virtual int OnLogin();
    // Does not unload the screen: call Release first.
    virtual ~CGuiLogin();
    virtual int SaveUserName(int);

    // ---- operations ----
    // Builds the screen (hidden). `root` points to the client's record whose first member is
    // its CEGUI::System pointer. Nothing happens when the screen is already built. All or
    // nothing: when the game's diagnostics hook throws during the build, its exception leaves
    // here with nothing of the screen left. The process's first Create, which also loads the
    // toolkit's look, decodes the background (and asks fontconfig for the font, when the game
    // left it to fontconfig) on two threads of its own meanwhile; both have ended when Create
    // returns, and neither calls CEGUI.
    int Create(void* root);
    // Hides and unloads the screen; Create may build it again.
    int Release();
    int Show(bool show);
    // false begins the wait ("请稍后" and a ten-second time-out, see OnLogin), true ends it.
    // -1 when the screen is not built.
    int SetWaitCursor(bool endWait);
    // Shows `text` in the screen's message box; its answer carries `id` and `value`.
    int MsgBox(CString text, int id, int value);
    int MyMsg(CString text);
    // -1 when the screen is not built.
    int SetDefaultUserName(CString text);
    int SetDefaultPassword(CString text);
    // The texts of the two edit boxes; "" when the screen is not built.
    CString GetUserNameW();
    CString GetPassword();
    // Submits as the Enter button does, when the screen is built.
    void AutoLogin();

private:
    CGuiLoginInternal* m_pInternal = nullptr;  // made by the constructor, never null after it
};
