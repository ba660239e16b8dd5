#pragma once
// GUI::GuiOverlay: a 2-D overlay element: its place, look and material.
// A plain description record: data only, copied and assigned field by field in declaration
// order (the compiler-generated operations do exactly that). Strings are owned and copied by
// value; the material reference is shared (a copy raises its use count by one, an
// assignment first lets go of the target's former material). Plain fields start at zero.
#include <platform/CString.h>
#include <platform/Export.h>

#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>

#include <cstdint>

namespace GUI {

struct TEVRANO_API GuiOverlay {
    std::int32_t m_iId = 0;
    std::int32_t m_iParentId = 0;
    CString m_csName;
    CString m_csTemplate;
    std::int32_t m_iMetricsMode = 0;
    float m_fLeft = 0.0f;
    float m_fTop = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    float m_fAlpha = 0.0f;
    std::uint8_t m_byVisible = 0;
    std::int32_t m_iZOrder = 0;
    std::uint32_t m_uColour = 0;
    Ogre::MaterialPtr m_pMaterial;  // shared with every other reference to the material
    std::int32_t m_iHorzAlign = 0;
    std::int32_t m_iVertAlign = 0;
    std::uint32_t m_uFlags = 0;
    std::int32_t m_iEffectId = 0;
    std::uint32_t m_uUserData = 0;
};

}  // namespace GUI
