# The Windows console's program, quelmoth.exe, and its fast-clock twin for
# the tests, cross-built by MinGW (scripts/windows).
add_executable(quelmoth windows_main.cpp)
target_link_libraries(quelmoth PRIVATE app front_end platform_windows)

if(QUELMOTH_TESTS)
  add_executable(quelmoth_fastclock windows_main.cpp)
  target_compile_definitions(quelmoth_fastclock PRIVATE QUELMOTH_FAST_CLOCK)
  target_link_libraries(quelmoth_fastclock PRIVATE app front_end platform_windows)
endif()
