// A game on CEGUI's OgreRenderer links the installed OGRE texture backend alone. OGRE cannot
// render here (no display), so what runs is the refusal: without a CEGUI System, and on a
// renderer that is not the OgreRenderer (CEGUI's NullRenderer), GUI::UseOgreTextures installs
// nothing and says so.
#include <QmrGui/OgreTextureUpload.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <cstdio>

int main() {
    int failures = 0;
    if (GUI::UseOgreTextures()) {
        std::printf("FAILED: the OGRE upload installed without a CEGUI System\n");
        ++failures;
    }
    CEGUI::NullRenderer::bootstrapSystem();
    if (GUI::UseOgreTextures()) {
        std::printf("FAILED: the OGRE upload installed on the NullRenderer\n");
        ++failures;
    }
    CEGUI::NullRenderer::destroySystem();
    delete CEGUI::Logger::getSingletonPtr();
    return failures;
}
