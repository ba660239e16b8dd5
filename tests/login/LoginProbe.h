#pragma once
// The tests' view of the screen object behind a facade: its fields, and the listener through
// which the toolkit calls it (to deliver events the toolkit itself never produces).
#include <TevranoLogin/GuiLogin.h>

#include "GuiLoginInternal.h"

#include <QmrGui/StaticImage.h>
#include <QmrGui/Window.h>

#include <array>

// The facade's private pointer to its screen, reached without a hook in the shipped header
// (LoginProbe.cpp defines it).
CGuiLoginInternal* CGuiLogin::*LoginInternalMember();

class CGuiLoginProbe {
public:
    static CGuiLoginInternal& Screen(CGuiLogin& login) { return *(login.*LoginInternalMember()); }
    static bool IsCreated(CGuiLogin& login) { return Screen(login).m_bCreated; }
    static bool IsShown(CGuiLogin& login) { return Screen(login).m_bShown; }
    static void* Root(CGuiLogin& login) { return Screen(login).m_pRoot; }
    static CEGUI::System* System(CGuiLogin& login) { return Screen(login).m_pSystem; }
    static const CString& ClickSound(CGuiLogin& login) { return Screen(login).m_csClickSound; }
    static const CString& LoginIni(CGuiLogin& login) { return Screen(login).m_csLoginIni; }
    static const CString& LogonIni(CGuiLogin& login) { return Screen(login).m_csLogonIni; }
    static CGuiLogin* Owner(CGuiLogin& login) { return Screen(login).m_pOwner; }
    // The ten control handles, in the order of the fields.
    static std::array<const void*, 10> Controls(CGuiLogin& login) {
        const CGuiLoginInternal& s = Screen(login);
        return {s.m_pRealBack,    s.m_pBackground, s.m_pTextBack,     s.m_pEnterButton,   s.m_pExitButton,
                s.m_pLoginButton, s.m_pNameEdit,   s.m_pPasswordEdit, s.m_pSaveNameCheck, s.m_pMsgBox};
    }
    // The CEGUI window of the screen's top control "background.pRealBack", from its own handle:
    // with two screens built, each screen's controls are found under its own.
    static CEGUI::Window* TopWindow(CGuiLogin& login) { return Screen(login).m_pRealBack->GetCeguiWindow(); }
    // The screen as the toolkit's listener sees it.
    static GUI::Window& Listener(CGuiLogin& login) { return Screen(login); }
};
