#pragma once
// GUI::GuiMaterial: a material applied to a screen element: its texture, scrolling and tint.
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

struct TEVRANO_API GuiMaterial {
    std::int32_t m_iId = 0;
    std::int32_t m_iOwnerId = 0;
    CString m_csName;
    CString m_csTexture;
    std::int32_t m_iBlendMode = 0;
    float m_fScrollU = 0.0f;
    float m_fScrollV = 0.0f;
    float m_fScaleU = 0.0f;
    float m_fScaleV = 0.0f;
    Ogre::MaterialPtr m_pMaterial;  // shared with every other reference to the material
    std::uint32_t m_uColour = 0;
    std::uint32_t m_uFlags = 0;
};

}  // namespace GUI
