# Installing the game and building its Debian package.
#
#   cmake --install build --prefix /usr/local
#   cpack --config build/CPackConfig.cmake -B build/package
#
# Three install components:
#   program         the program in CMAKE_INSTALL_BINDIR (bin/ unless told
#                   otherwise) and the licence: what `cmake --install` adds
#                   to the manual pages;
#   manual          the manual pages in section 6, English and Russian;
#   debian_package  what only the package has: the program in /usr/games,
#                   as Debian's policy puts games, stripped as dh_strip
#                   does, and /usr/share/doc/quelmoth with the copyright
#                   file and the changelog. `cmake --install` leaves it out.
# The package is made of `manual` and `debian_package`. The test-only build
# of the game (its pauses pass at once) is never installed.

include(GNUInstallDirs)

set(QUELMOTH_MAINTAINER "" CACHE STRING
  "Maintainer of the Debian package, as \"Name <address>\"; cpack needs it")

install(TARGETS quelmoth RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)

set(quelmoth_debian_docs share/doc/quelmoth)
install(TARGETS quelmoth RUNTIME DESTINATION games COMPONENT debian_package EXCLUDE_FROM_ALL)
# Stripped here rather than by CPACK_STRIP_FILES, whose plain `strip`
# keeps the .comment section naming every compiler that touched the
# program, which the package does not need.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/quelmoth\" COMMAND_ERROR_IS_FATAL ANY)"
  COMPONENT debian_package EXCLUDE_FROM_ALL)

# The copyright file in Debian's machine-readable format, made from LICENSE
# so the two cannot drift apart: its notice line gives the Copyright field,
# and the permission text below it, indented as the format wants, the
# licence paragraph (Debian calls the MIT licence Expat).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" quelmoth_license)
if(NOT quelmoth_license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDERS' followed by the permission text")
endif()
set(quelmoth_copyright "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" quelmoth_license_text)
string(REPLACE "\n\n" "\n.\n" quelmoth_license_text "${quelmoth_license_text}")
string(REPLACE "\n" "\n " quelmoth_license_text " ${quelmoth_license_text}")
configure_file(packaging/debian/copyright.in packaging/copyright @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright"
  DESTINATION ${quelmoth_debian_docs} COMPONENT debian_package EXCLUDE_FROM_ALL)

# The changelog's entries are signed by whoever builds the package.
configure_file(packaging/debian/changelog.in packaging/changelog @ONLY)

# Manual pages and the changelog ship compressed, as Debian wants them; man
# reads them either way. gzip -n leaves out the name and time, so a rebuild
# gives the same bytes. Each entry: source|compressed name|destination|component.
find_program(QUELMOTH_GZIP gzip REQUIRED)
set(quelmoth_compressed_files
  "${CMAKE_CURRENT_SOURCE_DIR}/doc/quelmoth.6|man/quelmoth.6|${CMAKE_INSTALL_MANDIR}/man6|manual"
  "${CMAKE_CURRENT_SOURCE_DIR}/doc/ru/quelmoth.6|man/ru/quelmoth.6|${CMAKE_INSTALL_MANDIR}/ru/man6|manual"
  "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog|doc/changelog|${quelmoth_debian_docs}|debian_package"
)
set(quelmoth_compressed_outputs)
foreach(entry IN LISTS quelmoth_compressed_files)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 name)
  list(GET entry 2 destination)
  list(GET entry 3 component)
  set(copy "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}")
  set(output "${copy}.gz")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${copy}"
    COMMAND ${QUELMOTH_GZIP} -n -9 -f "${copy}"
    DEPENDS "${source}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND quelmoth_compressed_outputs "${output}")
  if(component STREQUAL "debian_package")
    install(FILES "${output}" DESTINATION "${destination}" COMPONENT ${component} EXCLUDE_FROM_ALL)
  else()
    install(FILES "${output}" DESTINATION "${destination}" COMPONENT ${component})
  endif()
endforeach()
add_custom_target(compressed_files ALL DEPENDS ${quelmoth_compressed_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelmoth)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arms trading game for the 80x25 PC colour text screen, in Russian")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUELMOTH_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Checks made when cpack runs, such as that a maintainer is set.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack_checks.cmake")

# One package made of the components it wants, not the whole install.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL manual debian_package)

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
