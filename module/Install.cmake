# cmake --install: the library with its SONAME links, the loader, the SDL2 input and OGRE texture backends, the
# public headers under include/TevranoLogin, the CMake package (find_package(TevranoLogin)) and pkg-config files.
include(CMakePackageConfigHelpers)

set(TEVRANO_INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/TevranoLogin)
set(TEVRANO_INSTALL_LOOK_DIR ${CMAKE_INSTALL_DATADIR}/TevranoLogin/gui)
set(TEVRANO_INSTALL_SCREEN_DIR ${CMAKE_INSTALL_DATADIR}/TevranoLogin/screen)
# The message catalogs, LANGUAGE/LC_MESSAGES/TevranoLogin.mo (po/ installs them).
set(TEVRANO_INSTALL_LOCALE_DIR ${CMAKE_INSTALL_LOCALEDIR})

install(TARGETS TevranoLogin TevranoLoader QmrGuiSdl2Input QmrGuiOgreTextures EXPORT TevranoLoginTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The public headers are installed with their targets (cmake/TevranoPublicHeaders.cmake).

install(EXPORT TevranoLoginTargets
  NAMESPACE TevranoLogin::
  DESTINATION ${TEVRANO_INSTALL_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TevranoLoginConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/package/TevranoLoginConfig.cmake
  INSTALL_DESTINATION ${TEVRANO_INSTALL_CMAKE_DIR}
  PATH_VARS TEVRANO_INSTALL_LOOK_DIR TEVRANO_INSTALL_SCREEN_DIR TEVRANO_INSTALL_LOCALE_DIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/package/TevranoLoginConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/package/TevranoLoginConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/package/TevranoLoginConfigVersion.cmake
  DESTINATION ${TEVRANO_INSTALL_CMAKE_DIR})

# pkg-config files name their prefix as an absolute path, resolved when they are installed
# (cmake --install --prefix; DESTDIR left out): a prefix made from ${pcfiledir} is relative
# when the game's PKG_CONFIG_PATH is, and so would be the run path (-Wl,-rpath), searched then
# from wherever the game is started. A prefix moved whole after installing is named again with
# `pkg-config --define-variable=tevranologin_prefix=NEW`, which touches no other package
# (--define-prefix would rewrite the system's .pc files' prefixes too).
set(_pc_files TevranoLogin TevranoLoginLoader TevranoLoginSdl2Input TevranoLoginOgreTextures)
set(TEVRANO_PC_PREFIX "@TEVRANO_PC_INSTALLED_PREFIX@")
foreach(pc ${_pc_files})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/package/${pc}.pc.in @ONLY)
endforeach()
install(CODE "
  get_filename_component(TEVRANO_PC_INSTALLED_PREFIX \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  foreach(pc ${_pc_files})
    configure_file(${CMAKE_CURRENT_BINARY_DIR}/package/\${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/package/installed/\${pc}.pc @ONLY)
  endforeach()")
foreach(pc ${_pc_files})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/installed/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The toolkit's look and the default screen, under the data folder. The library finds them
# beside itself (GUI::InstalledLookFolder, GUI::DefaultScreenFolder); the package names them
# too (TevranoLogin_LOOK_DIR and TevranoLogin_SCREEN_DIR; pkg-config's lookdir and screendir).
install(FILES
    ${PROJECT_SOURCE_DIR}/assets/gui/QmrGui.scheme
    ${PROJECT_SOURCE_DIR}/assets/gui/QmrGui.looknfeel
    ${PROJECT_SOURCE_DIR}/assets/gui/QmrGui.font
  DESTINATION ${TEVRANO_INSTALL_LOOK_DIR})
install(FILES
    ${PROJECT_SOURCE_DIR}/assets/screen/CLogin.ini
    ${PROJECT_SOURCE_DIR}/assets/screen/CLogonIni.ini
    ${PROJECT_SOURCE_DIR}/assets/screen/LogonImages.png
  DESTINATION ${TEVRANO_INSTALL_SCREEN_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/screen/Background/login.jpg
  DESTINATION ${TEVRANO_INSTALL_SCREEN_DIR}/Background)
