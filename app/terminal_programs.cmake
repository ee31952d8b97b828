# The game in a terminal, and the same program with a clock whose pauses
# pass at once, for the end-to-end tests and the benchmark; never installed.
add_executable(quelmoth main.cpp)
target_link_libraries(quelmoth PRIVATE app front_end terminal_tty speakers posix_store)

if(QUELMOTH_TESTS)
  add_executable(quelmoth_fastclock main.cpp)
  target_compile_definitions(quelmoth_fastclock PRIVATE QUELMOTH_FAST_CLOCK)
  target_link_libraries(quelmoth_fastclock PRIVATE app front_end terminal_tty speakers posix_store)
endif()
