# The terminal's front end, tested in its own native build: its devices,
# the real terminal's code on a real emulator, and the game itself in a
# pseudo-terminal.

# The real disk and child processes of the store's suite and the
# end-to-end tests.
add_library(posix_test_support STATIC
  support/child_process.cpp
  support/disk_folder.cpp
  support/hidden_terminal_names.cpp
)
target_link_libraries(posix_test_support PUBLIC test_fakes GTest::gtest)
target_link_libraries(test_support INTERFACE posix_test_support)

# The release histories name the version themselves; an upstream tarball
# comes without debian/.
if(EXISTS ${PROJECT_SOURCE_DIR}/debian/changelog)
  add_test(NAME ReleaseNotes.NameTheProjectVersion COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION}
    -DSOURCE=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/release_notes_version.cmake)
endif()

if(QUELMOTH_ALSA)
  quelmoth_test(speaker_test speaker_choice_test.cpp alsa_speaker_test.cpp LIBS speakers)
else()
  quelmoth_test(speaker_test speaker_choice_test.cpp without_alsa_test.cpp LIBS speakers)
endif()
quelmoth_test(key_decoder_test key_decoder_test.cpp LIBS terminal_input)
# The browser page's key table is plain C++, so it is tested in the native build.
quelmoth_test(browser_keys_test browser_keys_test.cpp ${PROJECT_SOURCE_DIR}/platform/web/browser_keys.cpp
  LIBS terminal_input)
# So are the Windows console's key table, display and file names; the key
# table is held against the terminal's decoder here.
set(WINDOWS_PLAIN ${PROJECT_SOURCE_DIR}/platform/windows)
quelmoth_test(windows_plain_test windows/windows_console_keys_test.cpp windows/windows_console_display_test.cpp
  windows/saved_file_names_test.cpp ${WINDOWS_PLAIN}/windows_console_keys.cpp ${WINDOWS_PLAIN}/windows_console_display.cpp
  ${WINDOWS_PLAIN}/saved_file_names.cpp LIBS terminal_input)
quelmoth_test(posix_store_test posix_file_store_test.cpp posix_file_store_kill_test.cpp in_place_write_test.cpp
  LIBS posix_store)

# A real terminal emulator, for the writer's tests and the end-to-end harness.
find_library(VTERM_LIBRARY vterm REQUIRED)
add_library(vterm_terminal STATIC support/vterm_terminal.cpp)
target_link_libraries(vterm_terminal PUBLIC console ${VTERM_LIBRARY})

quelmoth_test(terminal_writer_contract_test terminal_writer_contract_test.cpp LIBS terminal_tty vterm_terminal)
quelmoth_test(terminal_writer_test terminal_writer_bytes_test.cpp sgr_change_test.cpp cursor_moves_test.cpp
  LIBS terminal_tty vterm_terminal)

# The game itself in a pseudo-terminal, as shipped and as its twin whose
# pauses pass at once (app/). In a cross build the tests start each
# through a script that runs it under the emulator, since a program of
# another architecture starts only that way here (binfmt_misc may be
# missing, as in a container): screen, a shell or a pipe start the script
# as they would start the program.
set(QUELMOTH_BINARY $<TARGET_FILE:quelmoth>)
set(QUELMOTH_FAST_BINARY $<TARGET_FILE:quelmoth_fastclock>)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(emulator_arguments ${CMAKE_CROSSCOMPILING_EMULATOR})
  list(POP_FRONT emulator_arguments emulator_name)
  find_program(QUELMOTH_EMULATOR ${emulator_name} REQUIRED)
  set(emulator_command "'${QUELMOTH_EMULATOR}'")
  foreach(argument ${emulator_arguments})
    string(APPEND emulator_command " '${argument}'")
  endforeach()
  foreach(program quelmoth quelmoth_fastclock)
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/emulated/${program}
      CONTENT "#!/bin/sh\nexec ${emulator_command} '$<TARGET_FILE:${program}>' \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  set(QUELMOTH_BINARY ${CMAKE_CURRENT_BINARY_DIR}/emulated/quelmoth)
  set(QUELMOTH_FAST_BINARY ${CMAKE_CURRENT_BINARY_DIR}/emulated/quelmoth_fastclock)
endif()
add_library(pty_harness STATIC e2e/pty_harness.cpp e2e/sleeping_calls.cpp)
target_link_libraries(pty_harness PUBLIC console terminal_tty vterm_terminal util GTest::gtest)
quelmoth_test(e2e_test e2e/smoke_test.cpp e2e/play_test.cpp e2e/arguments_test.cpp e2e/type_ahead_test.cpp
  LIBS pty_harness)
target_compile_definitions(e2e_test PRIVATE QUELMOTH_FAST_BINARY="${QUELMOTH_FAST_BINARY}"
                                            QUELMOTH_BINARY="${QUELMOTH_BINARY}")
add_dependencies(e2e_test quelmoth_fastclock quelmoth)
# The shipped binary with its real clock: its intro takes over a minute, so
# the suite shares one run of the game and is one CTest entry.
add_executable(real_clock_test e2e/real_clock_test.cpp)
target_link_libraries(real_clock_test PRIVATE pty_harness GTest::gtest_main)
target_compile_definitions(real_clock_test PRIVATE QUELMOTH_BINARY="${QUELMOTH_BINARY}")
add_dependencies(real_clock_test quelmoth)
add_test(NAME RealClock COMMAND real_clock_test)
set_tests_properties(RealClock PROPERTIES COST 75)

# A KOI8-R locale for the charset test, made in the build tree so that no
# system locale is needed (the sources come with the package `locales`).
find_program(LOCALEDEF localedef REQUIRED)
set(TEST_LOCALES ${CMAKE_CURRENT_BINARY_DIR}/locales)
add_custom_command(OUTPUT ${TEST_LOCALES}/ru_RU.KOI8-R/LC_CTYPE
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TEST_LOCALES}
  COMMAND ${LOCALEDEF} --quiet -i ru_RU -f KOI8-R ${TEST_LOCALES}/ru_RU.KOI8-R
  COMMENT "Making the ru_RU.KOI8-R locale for the tests")
add_custom_target(test_locales DEPENDS ${TEST_LOCALES}/ru_RU.KOI8-R/LC_CTYPE)

# GNU screen, for the game on a terminal without background-colour erase,
# also inside tmux.
find_program(SCREEN_PROGRAM screen REQUIRED)
find_program(TMUX_PROGRAM tmux REQUIRED)

quelmoth_test(terminal_behaviour_test e2e/terminal_behaviour_test.cpp e2e/shared_description_test.cpp LIBS pty_harness)
target_compile_definitions(terminal_behaviour_test PRIVATE
  QUELMOTH_SCREEN="${SCREEN_PROGRAM}"
  QUELMOTH_TMUX="${TMUX_PROGRAM}"
  QUELMOTH_FAST_BINARY="${QUELMOTH_FAST_BINARY}"
  QUELMOTH_BINARY="${QUELMOTH_BINARY}"
  QUELMOTH_TEST_LOCALES="${TEST_LOCALES}"
  QUELMOTH_NOISY_ALSA_CONFIG="${CMAKE_CURRENT_SOURCE_DIR}/e2e/noisy_sound_library.conf")
add_dependencies(terminal_behaviour_test quelmoth_fastclock quelmoth test_locales)

quelmoth_test(tty_test quiet_standard_error_test.cpp signal_watch_test.cpp terminal_session_wait_test.cpp
  LIBS terminal_tty util)
quelmoth_test(terminal_session_test terminal_charset_test.cpp color_depth_test.cpp terminal_writer_small_test.cpp
  e2e/terminal_colours_test.cpp LIBS terminal_tty vterm_terminal util)
include(fuzz/checks.cmake)
quelmoth_test(fuzz_regression_test fuzz_regression_test.cpp LIBS fuzz_checks)
target_compile_definitions(fuzz_regression_test PRIVATE QUELMOTH_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus")

# The Linux build's variants, each built by its own tools beside this one.
if(QUELMOTH_OTHER_BUILDS)
  # The Linux build without ALSA, with clang and libc++, with POSIX alone
  # and for arm64: the game is built in each, and what it links checked; the
  # plain POSIX and the arm64 builds run their native tests too.
  foreach(variant without_alsa clang_libcxx plain_posix arm64)
    add_test(NAME BuildVariant.${variant} COMMAND ${CMAKE_COMMAND} -DVARIANT=${variant} -DSOURCE=${PROJECT_SOURCE_DIR}
      -DBINARY=${CMAKE_BINARY_DIR}/variant-${variant} -DJOBS=${OTHER_BUILD_JOBS} -P ${CMAKE_CURRENT_SOURCE_DIR}/build_variant.cmake)
    set_tests_properties(BuildVariant.${variant} PROPERTIES TIMEOUT 1200 PROCESSORS ${OTHER_BUILD_JOBS} COST 30)
  endforeach()
  # The plain build runs its tests as well, the real-clock game among them.
  set_tests_properties(BuildVariant.plain_posix PROPERTIES COST 120)
  # The arm64 build compiles GoogleTest too, and its tests run emulated.
  set_tests_properties(BuildVariant.arm64 PROPERTIES COST 240)
endif()
