# Builds the game alone in a variant of the Linux build and checks what the
# program links; CTest runs it (tests/CMakeLists.txt):
#   cmake -DVARIANT=without_alsa|clang_libcxx|plain_posix|arm64 -DSOURCE=<tree> -DBINARY=<folder> [-DJOBS=<n>] -P build_variant.cmake
# JOBS: compile at most that many files at a time (without it, one per
# processor this runs on).
# The full test suite passes in the first two too; building the program
# shows that the variant still builds, at a fraction of the time. The plain
# POSIX build runs its native tests as well: its store, signal pipe and
# speakers take roads of their own. The arm64 build, by Debian's cross
# compiler, runs its native tests under qemu-user, the end-to-end ones
# included: a 64-bit ARM with another system-call table, an unsigned char
# and a weaker memory order than this machine's.
if(VARIANT STREQUAL "without_alsa")
  set(options -DQUELMOTH_ALSA=OFF)
  set(environment)
  set(must_need "")
  set(must_not_need "libasound")
elseif(VARIANT STREQUAL "clang_libcxx")
  set(options -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++)
  set(environment CC=clang CXX=clang++)
  set(must_need "libc\\+\\+\\.so")
  set(must_not_need "libstdc\\+\\+")
elseif(VARIANT STREQUAL "plain_posix")
  set(options -DQUELMOTH_PLAIN_POSIX=ON -DQUELMOTH_OTHER_BUILDS=OFF)
  set(with_tests ON)
  set(environment)
  set(must_need "")
  set(must_not_need "libasound")
  # Linux's calls that the plain build must do without.
  set(must_not_import "pipe2|fsetxattr|flistxattr|fgetxattr|getxattr|listxattr|snd_pcm_open")
elseif(VARIANT STREQUAL "arm64")
  set(options -DCMAKE_TOOLCHAIN_FILE=${SOURCE}/cmake/arm64/aarch64-linux-gnu.cmake -DQUELMOTH_OTHER_BUILDS=OFF)
  set(with_tests ON)
  set(environment)
  set(must_need "libasound")
  set(must_not_need "")
  set(machine "AArch64")
  # What qemu-user cannot do for an ending by signal, which the native
  # suite covers: after a guest's death by a signal that dumps core
  # (SIGQUIT, Ctrl-\) qemu prints a line of its own on the terminal, after
  # the game's restore (and waits on a terminal that does not read), and it
  # has no host signal left for the guest's SIGRTMAX.
  set(tests_the_emulator_cannot_pass
    "CtrlBackslash|Sigrtmax|WayOutWithOutputBlocked.EveryEndingSignalEndsTheGamePromptly")
else()
  message(FATAL_ERROR "no variant '${VARIANT}'")
endif()

if(NOT DEFINED with_tests)
  set(with_tests OFF)
endif()

# nproc counts the processors of this process's affinity (taskset), where
# CMake's own count is all the machine's.
execute_process(COMMAND nproc OUTPUT_VARIABLE processors OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT JOBS OR JOBS GREATER processors)
  set(JOBS ${processors})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                        ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -DCMAKE_BUILD_TYPE=Release -DQUELMOTH_TESTS=${with_tests} ${options}
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT failed)
  if(with_tests)
    set(target all)
  else()
    set(target quelmoth)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target ${target} -j ${JOBS}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
endif()
if(failed)
  message(FATAL_ERROR "the ${VARIANT} build failed:\n${log}")
endif()

if(machine)
  execute_process(COMMAND readelf -h ${BINARY}/app/quelmoth OUTPUT_VARIABLE header)
  if(NOT header MATCHES "Machine: +${machine}")
    message(FATAL_ERROR "${VARIANT}: quelmoth is not a program for ${machine}")
  endif()
endif()
execute_process(COMMAND readelf -d ${BINARY}/app/quelmoth OUTPUT_VARIABLE dynamic)
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
message("${VARIANT}: quelmoth needs ${needed}")
if(must_need AND NOT needed MATCHES "${must_need}")
  message(FATAL_ERROR "${VARIANT}: quelmoth does not link ${must_need}")
endif()
if(must_not_need AND needed MATCHES "${must_not_need}")
  message(FATAL_ERROR "${VARIANT}: quelmoth links ${must_not_need}")
endif()

if(must_not_import)
  execute_process(COMMAND nm -D --undefined-only ${BINARY}/app/quelmoth RESULT_VARIABLE failed OUTPUT_VARIABLE imports)
  if(failed)
    message(FATAL_ERROR "${VARIANT}: nm cannot read quelmoth's imports")
  endif()
  string(REGEX MATCHALL "U (${must_not_import})[@\n]" imported "${imports}")
  string(REGEX REPLACE "U |[@\n]" "" imported "${imported}")
  if(imported)
    message(FATAL_ERROR "${VARIANT}: quelmoth imports ${imported}")
  endif()
endif()
if(with_tests)
  set(exclusion)
  if(tests_the_emulator_cannot_pass)
    set(exclusion -E "${tests_the_emulator_cannot_pass}")
  endif()
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BINARY} --output-on-failure -j ${JOBS} ${exclusion}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(failed)
    message(FATAL_ERROR "${VARIANT}: its tests failed:\n${log}")
  endif()
  string(REGEX MATCH "[0-9]+% tests passed[^\n]*" summary "${log}")
  message("${VARIANT}: ${summary}")
endif()
