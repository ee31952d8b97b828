# The tone's devices: ALSA, the Linux console's speaker, the terminal bell.
if(NOT TARGET console_terminal)
  add_library(console_terminal STATIC)
  target_link_libraries(console_terminal PUBLIC console)
endif()
target_sources(console_terminal PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/alsa_speaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_bell_speaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/speaker_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/square_wave.cpp
)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
find_package(Threads REQUIRED)
target_link_libraries(console_terminal PRIVATE PkgConfig::ALSA Threads::Threads)
