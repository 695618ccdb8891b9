# Installs the build under a staging folder (DESTDIR) and checks the program's menu entry there:
# its text as the menus read it, the program its Exec line names, and desktop-file-validate's
# verdict where that tool is installed. The prefix holds characters that Exec must quote.
#   cmake -DBUILD=<build folder> -DSTAGE=<scratch folder> -DAPPLICATIONS=<entry folder> -P MenuEntry.cmake
set(prefix "/opt/青岚 书屋 $shop \"1\"")
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}" ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The install failed (${result}):\n${output}")
endif()

set(entry "${STAGE}${APPLICATIONS}/qinglan-bookshop.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "No menu entry at ${entry}")
endif()
file(READ "${entry}" text)
set(expected [=[[Desktop Entry]
Type=Application
Name=青岚书屋图书管理系统
Exec="/opt/青岚 书屋 \\$shop \\"1\\"/QLSW"
Icon=accessories-dictionary
Terminal=false
Categories=Office;
]=])
if(NOT text STREQUAL expected)
  message(FATAL_ERROR "The menu entry reads\n${text}\nin place of\n${expected}")
endif()
if(NOT EXISTS "${STAGE}${prefix}/QLSW")
  message(FATAL_ERROR "The program that Exec names is not installed: ${STAGE}${prefix}/QLSW")
endif()

find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND "${validate}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate (${result}):\n${output}")
  endif()
else()
  message(STATUS "desktop-file-validate (package desktop-file-utils) is not installed: the entry is not validated")
endif()
file(REMOVE_RECURSE "${STAGE}")
