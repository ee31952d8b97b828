# Installing the game and building its Debian package.
#
#   cmake --install build --prefix /usr/local
#   cpack --config build/CPackConfig.cmake -B build/package
#
# Both use the same rules: the program in bin/, the manual pages in
# section 6, English and Russian. The test-only build of the game (its
# pauses pass at once) is never installed.

include(GNUInstallDirs)

install(TARGETS quelmoth RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages ship compressed, as Debian wants them; man reads them either
# way. gzip -n leaves out the name and time, so a rebuild gives the same bytes.
find_program(QUELMOTH_GZIP gzip REQUIRED)
set(quelmoth_manual_pages
  "doc/quelmoth.6|${CMAKE_INSTALL_MANDIR}/man6"
  "doc/ru/quelmoth.6|${CMAKE_INSTALL_MANDIR}/ru/man6"
)
set(quelmoth_compressed_pages)
foreach(entry IN LISTS quelmoth_manual_pages)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 destination)
  set(copy "${CMAKE_CURRENT_BINARY_DIR}/${source}")
  set(output "${copy}.gz")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/${source}" "${copy}"
    COMMAND ${QUELMOTH_GZIP} -n -9 -f "${copy}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${source}"
    COMMENT "Compressing the manual page ${source}"
    VERBATIM)
  list(APPEND quelmoth_compressed_pages "${output}")
  install(FILES "${output}" DESTINATION "${destination}")
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${quelmoth_compressed_pages})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelmoth)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arms trading game for the 80x25 PC colour text screen, in Russian")
set(CPACK_PACKAGE_CONTACT "Quelmoth maintainers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the libraries the program is linked with (the C++
# runtime, ALSA for the tone), read by dpkg-shlibdeps, not from a list kept
# by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"An arms business on the 80x25 PC colour text screen, with all its texts
in Russian. Every day the market quotes prices for pistols, rifles,
machine guns and the raw materials elerium 115 and metal. Buy, sell, turn
raw materials into weapons, move on to the next day, save your holdings
to a small text file and load them again.
.
It runs in any terminal of at least 80x25 and looks like the PC text-mode
program it is: code page 866 glyphs, the PC's 16 colours, blinking. The
tone plays through ALSA, which also reaches PipeWire and PulseAudio.")

include(CPack)
