# The game's front ends, one row each: the compiler that builds it (native,
# mingw for Windows, emscripten for the browser), its device folders under
# platform/, the file in app/ that makes its programs of them, and its own
# tests under tests/, a file to include or a folder ("-": none in its own
# build; the native suite drives it). A configure builds the rows of its
# compiler.
# scripts/check-layers and scripts/check-tidy read the table from
# front_ends.txt, which every configure writes into its build tree.
#
#                  name      compiler    platform folders           programs                tests
quelmoth_front_end(terminal  native      "terminal;speakers;posix"  terminal_programs.cmake terminal_tests.cmake)
quelmoth_front_end(windows   mingw       "windows"                  windows_programs.cmake  windows)
quelmoth_front_end(web       emscripten  "web"                      web_page.cmake          -)
