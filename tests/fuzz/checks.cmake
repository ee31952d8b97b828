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
    ${CMAKE_CURRENT_LIST_DIR}/whole_game_check.cpp
  )
  include(${CMAKE_CURRENT_LIST_DIR}/../support/fakes.cmake)
  target_link_libraries(fuzz_checks PUBLIC play trade save terminal_input test_fakes)
endif()
# The checks themselves need no coverage: libFuzzer steers by the game's.
if(QUELMOTH_FUZZ)
  target_compile_options(fuzz_checks PRIVATE -fno-sanitize=fuzzer-no-link)
endif()
