# The game in a desktop window, quelmoth-sdl, and its fast-clock twin for
# the tests.
add_executable(quelmoth-sdl sdl_main.cpp)
target_link_libraries(quelmoth-sdl PRIVATE app front_end platform_sdl posix_store terminal_charset)

if(QUELMOTH_TESTS)
  add_executable(quelmoth-sdl_fastclock sdl_main.cpp)
  target_compile_definitions(quelmoth-sdl_fastclock PRIVATE QUELMOTH_FAST_CLOCK)
  target_link_libraries(quelmoth-sdl_fastclock PRIVATE app front_end platform_sdl posix_store terminal_charset)
endif()
