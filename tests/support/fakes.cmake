# The fake devices, the game on them and the screen read back, without a
# test framework: the tests, the fuzz targets and the benchmark share them.
# Only a build with tests, fuzzing or benchmarks includes this file, so a
# package build compiles none of it.
if(NOT TARGET test_fakes)
  add_library(test_fakes STATIC
    ${CMAKE_CURRENT_LIST_DIR}/fake_devices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_text.cpp
  )
  target_link_libraries(test_fakes PUBLIC game console model)
  # Fakes need no coverage: libFuzzer steers by the game's.
  if(QUELMOTH_FUZZ)
    target_compile_options(test_fakes PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endif()
