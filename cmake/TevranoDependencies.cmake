# Third-party libraries, found once for the whole tree. Their headers are SYSTEM includes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CEGUI REQUIRED IMPORTED_TARGET CEGUI-0)
pkg_check_modules(CEGUI_NULL REQUIRED IMPORTED_TARGET CEGUI-0-NULL)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# SDL2: the toolkit's input backend (backends/sdl2) and the sample client's window.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Xlib: the SDL2 backend reads a masked box's characters from X key events (XLookupString).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
find_package(OGRE 1.12 REQUIRED CONFIG)
# CEGUI's OgreRenderer: the toolkit's OGRE texture backend (backends/ogre) and the sample client.
pkg_check_modules(CEGUI_OGRE REQUIRED IMPORTED_TARGET CEGUI-0-OGRE)
find_package(Threads REQUIRED)

foreach(t PkgConfig::CEGUI PkgConfig::CEGUI_NULL PkgConfig::TURBOJPEG PkgConfig::LIBPNG PkgConfig::LIBDEFLATE PkgConfig::SDL2
         PkgConfig::CEGUI_OGRE)
  get_target_property(_inc ${t} INTERFACE_INCLUDE_DIRECTORIES)
  if(_inc)
    set_target_properties(${t} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_inc}")
  endif()
endforeach()
get_target_property(_ogre_inc OgreMain INTERFACE_INCLUDE_DIRECTORIES)
if(_ogre_inc)
  set_target_properties(OgreMain PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_ogre_inc}")
endif()

# OGRE's headers only: the toolkit's value types and records need Ogre::Vector2 and
# Ogre::MaterialPtr, not the engine.
add_library(TevranoOgreHeaders INTERFACE)
target_include_directories(TevranoOgreHeaders SYSTEM INTERFACE ${_ogre_inc})
