# The desktop window's front end, tested in the native build: its key
# table against the terminal's decoder, its cells against the font, its
# fit in a window, and its display on SDL's window-less video driver; then
# the game itself in a window of an X server of its own (Xvfb).
quelmoth_test(sdl_devices_test sdl/sdl_keys_test.cpp sdl/pc_text_cell_test.cpp sdl/window_fit_test.cpp
  sdl/window_display_test.cpp sdl/sdl_speaker_test.cpp LIBS platform_sdl terminal_input)

# The game in a window: X servers of the tests' own for all of them (a
# CTest fixture), the test twin on it, XTest's keys by xdotool and the
# window's size and pixels by Xlib.
find_program(XVFB_PROGRAM Xvfb REQUIRED)
find_program(XDOTOOL_PROGRAM xdotool REQUIRED)
find_package(X11 REQUIRED)
set(XVFB_STATE ${CMAKE_CURRENT_BINARY_DIR}/xvfb-state)
add_test(NAME WindowXServer.Start COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sdl/xvfb_fixture start ${XVFB_STATE})
add_test(NAME WindowXServer.Stop COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sdl/xvfb_fixture stop ${XVFB_STATE})
set_tests_properties(WindowXServer.Start PROPERTIES FIXTURES_SETUP window_x_server)
set_tests_properties(WindowXServer.Stop PROPERTIES FIXTURES_CLEANUP window_x_server)

# The harness that starts the game in a window, for these tests and the
# benchmark.
add_library(window_game_harness STATIC sdl/window_game.cpp sdl/x_window.cpp)
target_link_libraries(window_game_harness PUBLIC platform_sdl X11::X11)
target_compile_definitions(window_game_harness PRIVATE
  QUELMOTH_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/sdl/leaks_of_system_libraries.supp")

add_executable(window_game_test sdl/window_game_test.cpp)
target_link_libraries(window_game_test PRIVATE test_support window_game_harness GTest::gtest_main)
target_compile_definitions(window_game_test PRIVATE QUELMOTH_SDL_FAST_BINARY="$<TARGET_FILE:quelmoth-sdl_fastclock>")
add_dependencies(window_game_test quelmoth-sdl_fastclock)
# One game at a time: the windows open in the same place, and a window
# under another has no pixels of its own to look at.
gtest_discover_tests(window_game_test DISCOVERY_TIMEOUT 60 PROPERTIES FIXTURES_REQUIRED window_x_server
  RESOURCE_LOCK window_x_server ENVIRONMENT QUELMOTH_XVFB_STATE=${XVFB_STATE})

# The shipped program with its real clock, on the third X server, which no
# other test uses: its intro takes over a minute, so it is one entry that
# runs beside the rest.
add_executable(window_real_clock_test sdl/window_real_clock_test.cpp)
target_link_libraries(window_real_clock_test PRIVATE test_support window_game_harness GTest::gtest_main)
target_compile_definitions(window_real_clock_test PRIVATE QUELMOTH_SDL_BINARY="$<TARGET_FILE:quelmoth-sdl>")
add_dependencies(window_real_clock_test quelmoth-sdl)
add_test(NAME WindowRealClock COMMAND window_real_clock_test)
set_tests_properties(WindowRealClock PROPERTIES FIXTURES_REQUIRED window_x_server COST 80
  ENVIRONMENT QUELMOTH_XVFB_STATE=${XVFB_STATE})
