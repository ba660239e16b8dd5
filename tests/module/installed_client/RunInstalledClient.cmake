# cmake -P: installs the build BUILD_DIR into a fresh prefix under WORK_DIR, checks the install
# layout and the pkg-config files, builds the clients in CLIENT_SOURCE_DIR against the prefix
# alone and runs them in a working directory holding the default login screen.
foreach(var BUILD_DIR CLIENT_SOURCE_DIR WORK_DIR ASSETS_DIR CXX_COMPILER DOCS_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

function(expect condition message)
  if(NOT ${condition})
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# ---- layout ----
file(GLOB _libdirs LIST_DIRECTORIES true ${prefix}/lib ${prefix}/lib64 ${prefix}/lib/*-linux-gnu)
foreach(dir ${_libdirs})
  if(EXISTS ${dir}/libTevranoLogin.so.1.0.0.1)
    set(libdir ${dir})
  endif()
endforeach()
expect(libdir "libTevranoLogin.so.1.0.0.1 is not installed")
foreach(link libTevranoLogin.so.1 libTevranoLogin.so)
  expect("IS_SYMLINK;${libdir}/${link}" "${link} is not a symlink")
endforeach()
file(READ_SYMLINK ${libdir}/libTevranoLogin.so.1 _target)
expect("_target;STREQUAL;libTevranoLogin.so.1.0.0.1" "libTevranoLogin.so.1 points at ${_target}")
# The look and the default screen, under the data folder.
set(datadir ${prefix}/share/TevranoLogin)
foreach(file gui/QmrGui.scheme gui/QmrGui.looknfeel gui/QmrGui.font screen/CLogin.ini screen/CLogonIni.ini
             screen/LogonImages.png screen/Background/login.jpg)
  expect("EXISTS;${datadir}/${file}" "share/TevranoLogin/${file} is not installed")
endforeach()
# The message catalogs, under the data folder's locale tree.
expect("EXISTS;${prefix}/share/locale/en/LC_MESSAGES/TevranoLogin.mo" "the English catalog is not installed")
foreach(file libTevranoLoader.a libTevranoLoginSdl2Input.a libTevranoLoginOgreTextures.a
             cmake/TevranoLogin/TevranoLoginConfig.cmake
             cmake/TevranoLogin/TevranoLoginConfigVersion.cmake cmake/TevranoLogin/TevranoLoginTargets.cmake
             pkgconfig/TevranoLogin.pc pkgconfig/TevranoLoginLoader.pc pkgconfig/TevranoLoginSdl2Input.pc
             pkgconfig/TevranoLoginOgreTextures.pc)
  expect("EXISTS;${libdir}/${file}" "${file} is not installed")
endforeach()

# The public headers: the facade, the exported toolkit types and the platform types they need.
set(include_root ${prefix}/include/TevranoLogin)
file(GLOB_RECURSE _installed RELATIVE ${include_root} ${include_root}/*)
list(SORT _installed)
set(_expected
  QmrGui/ClientInput.h QmrGui/ClientTextInput.h QmrGui/DescriptionRecords.h QmrGui/Diagnostics.h QmrGui/GuiDisplayBox.h QmrGui/GuiEditBox.h
  QmrGui/GuiEvents.h QmrGui/GuiExpress.h QmrGui/GuiMaterial.h QmrGui/GuiNode.h QmrGui/GuiOverlay.h
  QmrGui/GuiParticleSystem.h QmrGui/GuiScrollBox.h QmrGui/Language.h QmrGui/GuiSoundControl.h QmrGui/GuiSpeak.h QmrGui/OgreTextureUpload.h
  QmrGui/ResourceSetup.h QmrGui/Sdl2Input.h QmrGui/SettingsKeyAudit.h QmrGui/Size.h QmrGui/TextureUpload.h QmrGui/UDim.h
  QmrGui/UVector2.h QmrGui/Window.h
  TevranoLogin/GuiLogin.h TevranoLogin/ModuleInfo.h
  platform/CString.h platform/Collections.h platform/Export.h platform/Loader.h
  platform/MessageBox.h platform/WinTypes.h)
list(SORT _expected)
expect("_installed;STREQUAL;_expected" "installed headers differ:\n  ${_installed}\nexpected\n  ${_expected}")

# ---- pkg-config ----
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
run(${PKG_CONFIG} --modversion TevranoLogin)
string(STRIP "${run_output}" _pc_version)
expect("_pc_version;STREQUAL;1.0.0.1" "pkg-config version is ${_pc_version}")
run(${PKG_CONFIG} --cflags --libs TevranoLogin)
string(STRIP "${run_output}" _pc_flags)
separate_arguments(_pc_flags UNIX_COMMAND "${_pc_flags}")
file(MAKE_DIRECTORY ${WORK_DIR}/pc)
file(WRITE ${WORK_DIR}/pc/pc_client.cpp
  "#include <TevranoLogin/GuiLogin.h>\n#include <TevranoLogin/ModuleInfo.h>\n#include <cstdio>\n"
  "int main() { CGuiLogin login; std::printf(\"%s %s\", TevranoLoginInternalName(), TevranoLoginVersion());\n"
  "  return login.GetUserNameW().IsEmpty() ? 0 : 1; }\n")
# A sanitized library needs clients built with the same runtime.
separate_arguments(_sanitize UNIX_COMMAND "${SANITIZE_FLAGS}")
# C++17 and the run path come from the .pc file.
run(${CXX_COMPILER} ${_sanitize} ${WORK_DIR}/pc/pc_client.cpp -o ${WORK_DIR}/pc/pc_client ${_pc_flags})
run(${WORK_DIR}/pc/pc_client)
expect("run_output;STREQUAL;TevranoLogin.dll 1.0.0.1" "the pkg-config client printed '${run_output}'")
# The SDL2 backend through pkg-config too: its static library brings SDL2 and CEGUI along.
run(${PKG_CONFIG} --cflags --libs TevranoLoginSdl2Input)
string(STRIP "${run_output}" _pc_sdl2_flags)
separate_arguments(_pc_sdl2_flags UNIX_COMMAND "${_pc_sdl2_flags}")
run(${CXX_COMPILER} ${_sanitize} ${CLIENT_SOURCE_DIR}/sdl2_client.cpp -o ${WORK_DIR}/pc/pc_sdl2_client ${_pc_sdl2_flags})
run(${WORK_DIR}/pc/pc_sdl2_client)
# The OGRE texture backend through pkg-config: OGRE and CEGUI's OgreRenderer come along; the
# program bootstraps CEGUI's NullRenderer itself. It writes CEGUI.log where it runs.
run(${PKG_CONFIG} --cflags --libs TevranoLoginOgreTextures CEGUI-0-NULL)
string(STRIP "${run_output}" _pc_ogre_flags)
separate_arguments(_pc_ogre_flags UNIX_COMMAND "${_pc_ogre_flags}")
run(${CXX_COMPILER} ${_sanitize} ${CLIENT_SOURCE_DIR}/ogre_client.cpp -o ${WORK_DIR}/pc/pc_ogre_client ${_pc_ogre_flags})
run(${WORK_DIR}/pc/pc_ogre_client WORKING_DIRECTORY ${WORK_DIR}/pc)

# A game whose PKG_CONFIG_PATH is relative (a build script run from its own folder) gets an
# absolute run path still: its program runs from any folder.
file(RELATIVE_PATH _relative_pc_path ${WORK_DIR} ${libdir}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} ${_relative_pc_path})
run(${PKG_CONFIG} --cflags --libs TevranoLogin WORKING_DIRECTORY ${WORK_DIR})
string(STRIP "${run_output}" _pc_relative_flags)
string(REGEX MATCHALL "-rpath,[^ ]*" _rpaths "${_pc_relative_flags}")
expect("_rpaths" "pkg-config gives no run path: ${_pc_relative_flags}")
foreach(rpath ${_rpaths})
  string(REPLACE "-rpath," "" rpath "${rpath}")
  expect("IS_ABSOLUTE;${rpath}" "a relative PKG_CONFIG_PATH gives the relative run path ${rpath}")
endforeach()
separate_arguments(_pc_relative_flags UNIX_COMMAND "${_pc_relative_flags}")
run(${CXX_COMPILER} ${_sanitize} pc/pc_client.cpp -o pc/pc_relative_client ${_pc_relative_flags}
    WORKING_DIRECTORY ${WORK_DIR})
run(${WORK_DIR}/pc/pc_relative_client WORKING_DIRECTORY ${WORK_DIR}/pc)
expect("run_output;STREQUAL;TevranoLogin.dll 1.0.0.1" "the relative-path pkg-config client printed '${run_output}'")
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
foreach(var lookdir screendir localedir)
  run(${PKG_CONFIG} --variable=${var} TevranoLogin)
  string(STRIP "${run_output}" _pc_${var})
endforeach()
expect("EXISTS;${_pc_localedir}/en/LC_MESSAGES/TevranoLogin.mo" "pkg-config's localedir ${_pc_localedir} holds no English catalog")
expect("EXISTS;${_pc_lookdir}/QmrGui.scheme" "pkg-config's lookdir ${_pc_lookdir} holds no QmrGui.scheme")
expect("EXISTS;${_pc_screendir}/CLogin.ini" "pkg-config's screendir ${_pc_screendir} holds no CLogin.ini")

# ---- the CMake package ----
run(${CMAKE_COMMAND} -S ${CLIENT_SOURCE_DIR} -B ${WORK_DIR}/build
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel 4)

# The game's folder holds the installed default screen and nothing from the source tree; the
# client names no look or font folder.
# Arguments after the prefix go to the client.
function(run_installed_client client run_dir expected_prefix)
  file(MAKE_DIRECTORY ${run_dir})
  file(COPY ${expected_prefix}/share/TevranoLogin/screen/ DESTINATION ${run_dir})
  execute_process(COMMAND ${client} ${ARGN}
    WORKING_DIRECTORY ${run_dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${client}:\n${out}${err}")
  expect("rc;EQUAL;0" "${client} failed (${rc})")
  file(REAL_PATH ${expected_prefix} _real_prefix)
  string(REPLACE "${prefix}" "${expected_prefix}" _libdir "${libdir}")
  # The library as the loader found it: a pkg-config run path may spell the folder with "..".
  string(REGEX MATCH "library: ([^\n]*)\n" _library_line "${out}")
  expect("_library_line" "${client} printed no library line")
  file(REAL_PATH "${CMAKE_MATCH_1}" _loaded)
  file(REAL_PATH "${_libdir}/libTevranoLogin.so.1" _installed_library)
  expect("_loaded;STREQUAL;_installed_library" "${client} loaded ${CMAKE_MATCH_1}, not ${_libdir}/libTevranoLogin.so.1")
  foreach(line "look: ${_real_prefix}/share/TevranoLogin/gui/" "screen: ${_real_prefix}/share/TevranoLogin/screen/"
               "catalogs: ${_real_prefix}/share/locale/")
    string(FIND "${out}" "${line}\n" _at)
    expect("_at;GREATER;-1" "${client} did not print '${line}'")
  endforeach()
endfunction()
run_installed_client(${WORK_DIR}/build/installed_client ${WORK_DIR}/run ${prefix})

# The same game built through pkg-config alone: the package's flags beside CEGUI's own (CEGUI's
# .pc gives -I, not -isystem, so its headers warn: no -Werror here).
run(${PKG_CONFIG} --cflags --libs TevranoLogin CEGUI-0 CEGUI-0-NULL)
string(STRIP "${run_output}" _pc_client_flags)
separate_arguments(_pc_client_flags UNIX_COMMAND "${_pc_client_flags}")
run(${CXX_COMPILER} ${_sanitize} ${CLIENT_SOURCE_DIR}/main.cpp -o ${WORK_DIR}/pc/pc_installed_client
    ${_pc_client_flags} -ldl)
run_installed_client(${WORK_DIR}/pc/pc_installed_client ${WORK_DIR}/run-pc ${prefix})

# A prefix moved whole still finds its look and screen beside its library.
set(moved ${WORK_DIR}/moved-prefix)
file(RENAME ${prefix} ${moved})
string(REPLACE "${prefix}" "${moved}" _moved_libdir "${libdir}")
set(ENV{LD_LIBRARY_PATH} ${_moved_libdir})
run_installed_client(${WORK_DIR}/build/installed_client ${WORK_DIR}/run-moved ${moved})
unset(ENV{LD_LIBRARY_PATH})
# Its pkg-config files name the prefix they were installed to; one variable names the moved
# one, run path included, and leaves the other packages' flags as they are.
set(ENV{PKG_CONFIG_PATH} ${_moved_libdir}/pkgconfig)
run(${PKG_CONFIG} --define-variable=tevranologin_prefix=${moved} --cflags --libs TevranoLogin CEGUI-0 CEGUI-0-NULL)
string(STRIP "${run_output}" _pc_moved_flags)
separate_arguments(_pc_moved_flags UNIX_COMMAND "${_pc_moved_flags}")
run(${CXX_COMPILER} ${_sanitize} ${CLIENT_SOURCE_DIR}/main.cpp -o ${WORK_DIR}/pc/pc_moved_client ${_pc_moved_flags} -ldl)
run_installed_client(${WORK_DIR}/pc/pc_moved_client ${WORK_DIR}/run-pc-moved ${moved})
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
file(RENAME ${moved} ${prefix})

# The installed look with files missing or broken: the look folder is still found, each file
# falls back on its own (the scheme on the built-in one, the font on fontconfig's) and is
# reported, and the screen works. Each case, "name|files broken|files reported" (">" cuts a
# file in half), breaks a copy of the prefix.
set(_look_cases
  "scheme-missing|QmrGui.scheme|QmrGui.scheme"
  "looknfeel-missing|QmrGui.looknfeel|QmrGui.scheme"
  "font-missing|QmrGui.font|QmrGui.font"
  "all-missing|QmrGui.scheme,QmrGui.looknfeel,QmrGui.font|QmrGui.scheme,QmrGui.font"
  "scheme-cut|>QmrGui.scheme|QmrGui.scheme")
foreach(_case ${_look_cases})
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _name)
  list(GET _parts 1 _break)
  list(GET _parts 2 _reported)
  string(REPLACE "," ";" _break "${_break}")
  string(REPLACE "," ";" _reported "${_reported}")
  set(_case_prefix ${WORK_DIR}/look-${_name}/prefix)
  file(COPY ${prefix}/ DESTINATION ${_case_prefix})
  set(_gui ${_case_prefix}/share/TevranoLogin/gui)
  foreach(_file ${_break})
    if(_file MATCHES "^>(.*)")
      # Cut in the middle: a file that is there and does not parse.
      file(READ ${_gui}/${CMAKE_MATCH_1} _text)
      string(LENGTH "${_text}" _length)
      math(EXPR _half "${_length} / 2")
      string(SUBSTRING "${_text}" 0 ${_half} _text)
      file(WRITE ${_gui}/${CMAKE_MATCH_1} "${_text}")
    else()
      file(REMOVE ${_gui}/${_file})
    endif()
  endforeach()
  string(REPLACE "${prefix}" "${_case_prefix}" _case_libdir "${libdir}")
  set(ENV{LD_LIBRARY_PATH} ${_case_libdir})
  run_installed_client(${WORK_DIR}/build/installed_client ${WORK_DIR}/look-${_name}/run ${_case_prefix} ${_reported})
  unset(ENV{LD_LIBRARY_PATH})
endforeach()

# A run-time load searches as dlopen does; the prefix is not a system folder.
set(ENV{LD_LIBRARY_PATH} ${libdir})
execute_process(COMMAND ${WORK_DIR}/build/installed_launcher
  WORKING_DIRECTORY ${WORK_DIR}/run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
unset(ENV{LD_LIBRARY_PATH})
message(STATUS "installed_launcher:\n${out}${err}")
expect("rc;EQUAL;0" "installed_launcher failed (${rc})")
expect("out;STREQUAL;loaded TevranoLogin.dll 1.0.0.1\n" "installed_launcher printed '${out}'")

# The SDL2 backend's program, linked from the package alone, leaves a quit event to the game.
execute_process(COMMAND ${WORK_DIR}/build/installed_sdl2_client RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("rc;EQUAL;0" "installed_sdl2_client failed (${rc}): ${out}${err}")
# The OGRE texture backend's program, linked from the package alone, refuses a System that is
# not on the OgreRenderer.
execute_process(COMMAND ${WORK_DIR}/build/installed_ogre_client
  WORKING_DIRECTORY ${WORK_DIR}/run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("rc;EQUAL;0" "installed_ogre_client failed (${rc}): ${out}${err}")

# A game on OgreBites::ApplicationContext, from the package alone, on an Xvfb of its own: its
# pollEvents() override hands SDL's events to the SDL2 backend. Its class Game is the snippet in
# docs/client-input.md, word for word. OGRE writes its settings and log under HOME; the GL
# driver's and OGRE's plugins' allocations at exit are not leak-checked (as for the checker's
# rendering), the module's are by the clients above.
file(READ ${CLIENT_SOURCE_DIR}/ogrebites_client.cpp _ogrebites_source)
file(READ ${DOCS_DIR}/client-input.md _client_input_doc)
string(REGEX MATCH "// ---- the game's context[^\n]*\n(.*)// ---- end of the game's context" _ "${_ogrebites_source}")
set(_snippet "${CMAKE_MATCH_1}")
string(FIND "${_client_input_doc}" "${_snippet}" _snippet_at)
expect("_snippet_at;GREATER;-1" "docs/client-input.md does not show ogrebites_client.cpp's class Game as it is:\n${_snippet}")
file(MAKE_DIRECTORY ${WORK_DIR}/ogrebites-home)
file(COPY ${prefix}/share/TevranoLogin/screen/ DESTINATION ${WORK_DIR}/run-ogrebites)
set(_ogrebites_env HOME=${WORK_DIR}/ogrebites-home)
if(SANITIZE_FLAGS)
  list(APPEND _ogrebites_env ASAN_OPTIONS=detect_leaks=0)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${_ogrebites_env}
    bash ${CLIENT_SOURCE_DIR}/with-xvfb.sh ${WORK_DIR}/build/installed_ogrebites_client
  WORKING_DIRECTORY ${WORK_DIR}/run-ogrebites RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(ok|FAILED): [^\n]*" _ogrebites_lines "${out}")
string(REPLACE ";" "\n" _ogrebites_lines "${_ogrebites_lines}")
message(STATUS "installed_ogrebites_client:\n${_ogrebites_lines}")
expect("rc;EQUAL;0" "installed_ogrebites_client failed (${rc}):\n${out}\n${err}")
