# The headers each installed target hands its clients, declared once. Every entry is a source
# path below the project; the part after its `include/` folder is where it lands under
# include/TevranoLogin when installed, and where in-tree clients of the target find it: the
# target's build interface is a folder of links to exactly these files, so an in-tree client
# (the sample client, the module's tests) compiles against what an installed client gets.
# Adding a public header is one line here.

# The loader a client links to load the library at run time.
set(TEVRANO_LOADER_PUBLIC_HEADERS
  platform/include/platform/Export.h
  platform/include/platform/WinTypes.h
  platform/include/platform/CString.h
  platform/include/platform/MessageBox.h
  platform/include/platform/Loader.h)

# The library: the facade, the library's own facts, the toolkit's exported header types and the
# platform types they are written with. Nothing of the screen's or the toolkit's inside; the
# listener base (QmrGui/Window.h) names the toolkit's controls only as opaque forward
# declarations, which is all a client sees of them.
set(TEVRANO_LOGIN_PUBLIC_HEADERS
  login/include/TevranoLogin/GuiLogin.h
  module/include/TevranoLogin/ModuleInfo.h
  platform/include/platform/Export.h
  platform/include/platform/WinTypes.h
  platform/include/platform/CString.h
  platform/include/platform/Collections.h
  platform/include/platform/MessageBox.h
  platform/include/platform/Loader.h
  toolkit/include/QmrGui/Window.h
  toolkit/include/QmrGui/GuiEvents.h
  toolkit/include/QmrGui/UDim.h
  toolkit/include/QmrGui/UVector2.h
  toolkit/include/QmrGui/Size.h
  toolkit/include/QmrGui/ClientInput.h
  toolkit/include/QmrGui/ClientTextInput.h
  toolkit/include/QmrGui/ResourceSetup.h
  toolkit/include/QmrGui/Diagnostics.h
  toolkit/include/QmrGui/SettingsKeyAudit.h
  toolkit/include/QmrGui/TextureUpload.h
  toolkit/include/QmrGui/Language.h
  toolkit/include/QmrGui/DescriptionRecords.h
  toolkit/include/QmrGui/GuiOverlay.h
  toolkit/include/QmrGui/GuiMaterial.h
  toolkit/include/QmrGui/GuiParticleSystem.h
  toolkit/include/QmrGui/GuiNode.h
  toolkit/include/QmrGui/GuiEditBox.h
  toolkit/include/QmrGui/GuiDisplayBox.h
  toolkit/include/QmrGui/GuiScrollBox.h
  toolkit/include/QmrGui/GuiSpeak.h
  toolkit/include/QmrGui/GuiExpress.h
  toolkit/include/QmrGui/GuiSoundControl.h)

# The toolkit's SDL2 input backend, linked beside the library by a game on SDL2.
set(TEVRANO_SDL2_INPUT_PUBLIC_HEADERS
  backends/sdl2/include/QmrGui/Sdl2Input.h)

# The toolkit's OGRE texture upload, linked beside the library by a game on CEGUI's OgreRenderer.
set(TEVRANO_OGRE_TEXTURES_PUBLIC_HEADERS
  backends/ogre/include/QmrGui/OgreTextureUpload.h)

set(TEVRANO_PUBLIC_HEADER_DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/TevranoLogin)

# tevrano_public_headers(target headers...): the target's clients, in the tree and installed,
# see exactly `headers`.
function(tevrano_public_headers target)
  set(_stage ${PROJECT_BINARY_DIR}/public-headers/${target})
  file(REMOVE_RECURSE ${_stage})
  foreach(_header ${ARGN})
    set(_source ${PROJECT_SOURCE_DIR}/${_header})
    if(NOT EXISTS ${_source})
      message(FATAL_ERROR "${target}: public header ${_header} does not exist")
    endif()
    string(REGEX REPLACE "^.*/include/" "" _relative "${_header}")
    get_filename_component(_folder "${_relative}" DIRECTORY)
    file(MAKE_DIRECTORY ${_stage}/${_folder})
    file(CREATE_LINK ${_source} ${_stage}/${_relative} SYMBOLIC)
    install(FILES ${_source} DESTINATION ${TEVRANO_PUBLIC_HEADER_DESTINATION}/${_folder})
  endforeach()
  # A changed list stages the folder anew.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/cmake/TevranoPublicHeaders.cmake)
  target_include_directories(${target} INTERFACE
    $<BUILD_INTERFACE:${_stage}>
    $<INSTALL_INTERFACE:${TEVRANO_PUBLIC_HEADER_DESTINATION}>)
endfunction()
