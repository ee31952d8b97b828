# The tests' libraries and tools, each looked for before any is required,
# so that a machine without them is told at once what to install and how
# to build the game without its tests.
find_package(GTest QUIET)
find_library(VTERM_LIBRARY vterm)
find_path(VTERM_INCLUDE_DIR vterm.h)
find_program(LOCALEDEF localedef)
# localedef makes the tests' KOI8-R locale from the sources of `locales`.
find_file(QUELMOTH_RU_LOCALE_SOURCE ru_RU PATHS /usr/share/i18n/locales NO_DEFAULT_PATH)
find_program(SCREEN_PROGRAM screen)
find_program(TMUX_PROGRAM tmux)

set(quelmoth_missing_for_tests)
if(NOT GTest_FOUND)
  list(APPEND quelmoth_missing_for_tests "GoogleTest (libgtest-dev)")
endif()
if(NOT VTERM_LIBRARY OR NOT VTERM_INCLUDE_DIR)
  list(APPEND quelmoth_missing_for_tests "libvterm (libvterm-dev)")
endif()
if(NOT LOCALEDEF OR NOT QUELMOTH_RU_LOCALE_SOURCE)
  list(APPEND quelmoth_missing_for_tests "the locale sources (locales)")
endif()
if(NOT SCREEN_PROGRAM)
  list(APPEND quelmoth_missing_for_tests "GNU screen (screen)")
endif()
if(NOT TMUX_PROGRAM)
  list(APPEND quelmoth_missing_for_tests "tmux")
endif()
if(quelmoth_missing_for_tests)
  list(JOIN quelmoth_missing_for_tests ", " quelmoth_missing_for_tests)
  message(FATAL_ERROR "The tests need ${quelmoth_missing_for_tests}. "
    "scripts/install-deps test installs them; "
    "-DQUELMOTH_TESTS=OFF builds the game without its tests.")
endif()
