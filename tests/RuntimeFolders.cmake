# The tests' runtime folders ($XDG_RUNTIME_DIR), one a test below FOLDER; Qt makes a test's own
# (mode 0700) when the test, or a program it starts, first asks for it.
#   cmake -DSTEP=make -DFOLDER=<folder> -P RuntimeFolders.cmake     before the first test
#   cmake -DSTEP=remove -DFOLDER=<folder> -P RuntimeFolders.cmake   after the last one
# A Qt program that runs without a runtime folder makes /tmp/runtime-<account> (in $TMPDIR where
# that is set) and leaves it there: run through sudo, root's. `make` notes whether that folder of
# the account that runs the suite is there already; `remove` removes FOLDER and fails when the
# folder is there now and was not before.
if(NOT STEP MATCHES "^(make|remove)$" OR NOT FOLDER)
  message(FATAL_ERROR "usage: cmake -DSTEP=make|remove -DFOLDER=<folder> -P RuntimeFolders.cmake")
endif()

execute_process(COMMAND id -un OUTPUT_VARIABLE account OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(temporary /tmp)
if(NOT "$ENV{TMPDIR}" STREQUAL "")
  set(temporary "$ENV{TMPDIR}")
endif()
set(fallback "${temporary}/runtime-${account}")
set(note "${FOLDER}/fallback-before")

if(STEP STREQUAL "make")
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}")
  file(CHMOD "${FOLDER}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  if(EXISTS "${fallback}")
    file(TOUCH "${note}")
    message(STATUS "${fallback} was there before the tests: whether they make it goes unchecked")
  endif()
  return()
endif()

set(before FALSE)
if(EXISTS "${note}")
  set(before TRUE)
endif()
file(REMOVE_RECURSE "${FOLDER}")
if(EXISTS "${fallback}" AND NOT before)
  message(FATAL_ERROR "${fallback} was made while the tests ran: a program ran without a runtime folder "
                      "of its own (XDG_RUNTIME_DIR)")
endif()
