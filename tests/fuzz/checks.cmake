# The properties the fuzz targets hold the game to, as a library that the
# fuzz targets and the regression tests share.
if(NOT TARGET fuzz_checks)
  add_library(fuzz_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/game_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_decoder_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/number_rule_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_number.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_saved_game.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saved_game_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_writer_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typed_charset_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whole_game_check.cpp
  )
  include(${CMAKE_CURRENT_LIST_DIR}/../support/fakes.cmake)
  # The writer's bytes go into a real terminal emulator, as in the writer's tests.
  if(NOT TARGET vterm_terminal)
    find_library(VTERM_LIBRARY vterm REQUIRED)
    add_library(vterm_terminal STATIC ${CMAKE_CURRENT_LIST_DIR}/../support/vterm_terminal.cpp)
    target_link_libraries(vterm_terminal PUBLIC console ${VTERM_LIBRARY})
    if(QUELMOTH_FUZZ)
      target_compile_options(vterm_terminal PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
  endif()
  target_link_libraries(fuzz_checks PUBLIC play trade save terminal_input terminal_output terminal_charset
    test_fakes vterm_terminal)
endif()
# The checks themselves need no coverage: libFuzzer steers by the game's.
if(QUELMOTH_FUZZ)
  target_compile_options(fuzz_checks PRIVATE -fno-sanitize=fuzzer-no-link)
endif()
