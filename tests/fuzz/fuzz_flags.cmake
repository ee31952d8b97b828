# The fuzz configuration: clang, coverage for libFuzzer on every library,
# AddressSanitizer and UndefinedBehaviorSanitizer; the unit tests belong to
# the ordinary build. A value silently cut to fewer bits also stops the
# run: every 16-bit wrap-around in the game is meant, and written out as a
# conversion (model/int16.h).
if(QUELMOTH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUELMOTH_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(QUELMOTH_SANITIZE ON)
  set(QUELMOTH_TESTS OFF)
  add_compile_options(-fsanitize=fuzzer-no-link,implicit-integer-truncation)
endif()
