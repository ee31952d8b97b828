# quelmoth_front_end(NAME COMPILER PLATFORM_FOLDERS PROGRAMS TESTS
# NATIVE_SUITE_TESTS): one row of cmake/front_ends.cmake. Rows of this
# configure's compiler add their folders to QUELMOTH_PLATFORM_FOLDERS,
# their programs' files to QUELMOTH_PROGRAMS and their tests to
# QUELMOTH_FRONT_END_TESTS; in a native configure the other rows add what
# its suite runs of them to QUELMOTH_OTHER_BUILD_TESTS.

if(EMSCRIPTEN)
  set(QUELMOTH_COMPILER emscripten)
elseif(MINGW)
  set(QUELMOTH_COMPILER mingw)
else()
  set(QUELMOTH_COMPILER native)
endif()

set(QUELMOTH_FRONT_ENDS_FILE ${CMAKE_BINARY_DIR}/front_ends.txt)
file(WRITE ${QUELMOTH_FRONT_ENDS_FILE} "# name compiler platform-folders programs tests native-suite-tests\n")

function(quelmoth_front_end name compiler folders programs tests native_suite_tests)
  string(REPLACE ";" "," folder_list "${folders}")
  file(APPEND ${QUELMOTH_FRONT_ENDS_FILE}
    "${name} ${compiler} ${folder_list} app/${programs} ${tests} ${native_suite_tests}\n")
  if(NOT compiler STREQUAL QUELMOTH_COMPILER)
    if(QUELMOTH_COMPILER STREQUAL "native" AND NOT native_suite_tests STREQUAL "-")
      set(QUELMOTH_OTHER_BUILD_TESTS ${QUELMOTH_OTHER_BUILD_TESTS} ${native_suite_tests} PARENT_SCOPE)
    endif()
    return()
  endif()
  set(all_folders ${QUELMOTH_PLATFORM_FOLDERS} ${folders})
  list(REMOVE_DUPLICATES all_folders)
  set(QUELMOTH_PLATFORM_FOLDERS ${all_folders} PARENT_SCOPE)
  set(QUELMOTH_PROGRAMS ${QUELMOTH_PROGRAMS} ${programs} PARENT_SCOPE)
  if(NOT tests STREQUAL "-")
    set(QUELMOTH_FRONT_END_TESTS ${QUELMOTH_FRONT_END_TESTS} ${tests} PARENT_SCOPE)
  endif()
endfunction()

set(QUELMOTH_PLATFORM_FOLDERS "")
set(QUELMOTH_PROGRAMS "")
set(QUELMOTH_FRONT_END_TESTS "")
set(QUELMOTH_OTHER_BUILD_TESTS "")
include(${CMAKE_CURRENT_LIST_DIR}/front_ends.cmake)
