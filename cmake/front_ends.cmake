# The game's front ends, one row each: the compiler that builds it (native,
# mingw for Windows, emscripten for the browser), its device folders under
# platform/, the file in app/ that makes its programs of them, its tests in
# its own build (a file or a folder under tests/), and the file under
# tests/ with what the native build's suite runs of it ("-": none). A
# configure builds the rows of its compiler; the native suite also builds
# and tests the other rows (QUELMOTH_OTHER_BUILDS). scripts/check-layers
# and scripts/check-tidy read the table from front_ends.txt, which every
# configure writes into its build tree.
#
#                  name      compiler    platform folders           programs                own tests             native suite's
quelmoth_front_end(terminal  native      "terminal;speakers;posix"  terminal_programs.cmake terminal_tests.cmake  -)
quelmoth_front_end(windows   mingw       "windows"                  windows_programs.cmake  windows               windows_build_tests.cmake)
quelmoth_front_end(web       emscripten  "web"                      web_page.cmake          -                     web_page_tests.cmake)
# The desktop window on SDL 2, in a native build where SDL 2 is found
# (-DQUELMOTH_SDL=OFF builds without it); its saved games go through the
# terminal's POSIX store. Without SDL its row names no compiler, so no
# configure builds it.
option(QUELMOTH_SDL "The game in a desktop window too, quelmoth-sdl, where SDL 2 is found" ON)
set(sdl_compiler none)
if(QUELMOTH_SDL AND QUELMOTH_COMPILER STREQUAL "native")
  find_package(SDL2 CONFIG QUIET)
  if(TARGET SDL2::SDL2)
    set(sdl_compiler native)
  endif()
endif()
quelmoth_front_end(sdl       ${sdl_compiler} "sdl"                sdl_programs.cmake      sdl_tests.cmake       -)
