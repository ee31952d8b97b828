# Installing the game:
#
#   cmake --install build --prefix /usr/local
#
# lays out the programs in CMAKE_INSTALL_BINDIR (bin/ unless told
# otherwise; Debian's packages give games/), the licence, the manual pages
# in section 6 in English and Russian, and what desktops and software
# centres read: the AppStream metadata of the game in a terminal, and
# where the window's program is built, the menu entry that starts it, the
# icon in the hicolor theme's sizes and its AppStream metadata as the
# desktop application. The Debian packages (debian/) are this install.
# The test-only builds of the game (their pauses pass at once) are never
# installed.

include(GNUInstallDirs)

install(TARGETS quelmoth RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET quelmoth-sdl)
  install(TARGETS quelmoth-sdl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages ship compressed, as distributions want them; man reads them
# either way. Each is its source with the project's version filled in, and
# gzip -n leaves out the name and time, so a rebuild gives the same bytes.
# Each entry: source|compressed name|destination.
find_program(QUELMOTH_GZIP gzip REQUIRED)
set(quelmoth_manual_pages
  "${CMAKE_CURRENT_SOURCE_DIR}/doc/quelmoth.6.in|man/quelmoth.6|${CMAKE_INSTALL_MANDIR}/man6"
  "${CMAKE_CURRENT_SOURCE_DIR}/doc/ru/quelmoth.6.in|man/ru/quelmoth.6|${CMAKE_INSTALL_MANDIR}/ru/man6"
)
if(TARGET quelmoth-sdl)
  list(APPEND quelmoth_manual_pages
    "${CMAKE_CURRENT_SOURCE_DIR}/doc/quelmoth-sdl.6.in|man/quelmoth-sdl.6|${CMAKE_INSTALL_MANDIR}/man6"
    "${CMAKE_CURRENT_SOURCE_DIR}/doc/ru/quelmoth-sdl.6.in|man/ru/quelmoth-sdl.6|${CMAKE_INSTALL_MANDIR}/ru/man6")
endif()
set(quelmoth_compressed_outputs)
foreach(entry IN LISTS quelmoth_manual_pages)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 name)
  list(GET entry 2 destination)
  set(page "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  configure_file("${source}" "${page}" @ONLY)
  set(copy "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}")
  set(output "${copy}.gz")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E copy "${page}" "${copy}"
    COMMAND ${QUELMOTH_GZIP} -n -9 -f "${copy}"
    DEPENDS "${page}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND quelmoth_compressed_outputs "${output}")
  install(FILES "${output}" DESTINATION "${destination}")
endforeach()
add_custom_target(compressed_files ALL DEPENDS ${quelmoth_compressed_outputs})

# The desktop's files, named by the game's AppStream ID. The one menu entry
# starts the window; the game in a terminal is a console application of
# its own, with no entry, so that a player with both programs sees one.
# The icon's PNGs are rendered from its SVG by scripts/render-icons and
# kept in the tree, laid out as the hicolor theme lays them out.
set(quelmoth_id org.quelmoth.quelmoth)
install(FILES packaging/${quelmoth_id}.terminal.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(TARGET quelmoth-sdl)
  install(FILES packaging/${quelmoth_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/${quelmoth_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
