# cmake -P: installs the build BUILD_DIR into a fresh prefix under WORK_DIR, moves the prefix
# elsewhere whole, and runs the installed TevranoLoginCheck from there on the installed default
# screen (clean: status 0, nothing printed), on a broken copy of it (status 1, the problem) and
# as the renderer (a picture).
foreach(var BUILD_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/installed
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${err}")
endif()
# A prefix moved whole still finds its look and its library.
file(RENAME ${WORK_DIR}/installed ${WORK_DIR}/moved)
set(checker ${WORK_DIR}/moved/bin/TevranoLoginCheck)
set(screen ${WORK_DIR}/moved/share/TevranoLogin/screen)
if(NOT EXISTS ${checker} OR NOT EXISTS ${screen}/CLogin.ini)
  message(FATAL_ERROR "no ${checker} or no default screen in ${screen}")
endif()

execute_process(COMMAND ${checker} ${screen} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "the installed default screen is not clean (${rc}):\n${out}${err}")
endif()

file(COPY ${screen}/ DESTINATION ${WORK_DIR}/game)
file(READ ${WORK_DIR}/game/CLogin.ini ini)
string(REGEX REPLACE "Exit=[0-9,]+" "Exit=380,484,126,34" ini "${ini}")
file(WRITE ${WORK_DIR}/game/CLogin.ini "${ini}")
execute_process(COMMAND ${checker} ${WORK_DIR}/game RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out MATCHES "^CLogin.ini:14: \\[Logon\\] Exit: the control background.pExit overlaps")
  message(FATAL_ERROR "the overlap was not found (${rc}):\n${out}${err}")
endif()

execute_process(COMMAND ${checker} ${screen} --render ${WORK_DIR}/screen.png --size 1000x500
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK_DIR}/screen.png)
  message(FATAL_ERROR "the installed renderer made no picture (${rc}):\n${out}${err}")
endif()
# The English catalog installed beside the library, from the moved prefix.
execute_process(COMMAND ${checker} ${screen} --language en RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed checker finds no English catalog (${rc}):\n${out}${err}")
endif()
message(STATUS "installed checker: clean default screen, overlap found, picture made, English catalog found")
