// An explicit instantiation may name a private member; this one, made once in the test program,
// defines the function that hands out the facade's pointer to its screen.
#include "LoginProbe.h"

template <CGuiLoginInternal* CGuiLogin::*Member>
struct ExposeInternal {
    friend CGuiLoginInternal* CGuiLogin::*LoginInternalMember() { return Member; }
};

template struct ExposeInternal<&CGuiLogin::m_pInternal>;

// A friend defined in a class template is made only where it is used: used here, it is made here.
[[gnu::used]] static CGuiLoginInternal* CGuiLogin::* (*const kMadeHere)() = &LoginInternalMember;
