# The Windows console's program, quelmoth.exe, and its fast-clock twin for
# the tests, cross-built by MinGW (scripts/windows).

# Their resources (packaging/windows/quelmoth.rc.in): the game's icon, made
# here from the PNGs of packaging/icons; the version and the copyright,
# from project() and LICENSE; the manifest.
enable_language(RC)
find_program(ICOTOOL icotool REQUIRED)
set(QUELMOTH_ICO ${CMAKE_CURRENT_BINARY_DIR}/quelmoth.ico)
set(icon_pngs "")
set(icon_arguments "")
foreach(size 16 24 32 48 64 128 256)
  set(png ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/apps/org.quelmoth.quelmoth.png)
  list(APPEND icon_pngs ${png})
  # The large ones stay PNG inside the icon, as Windows Vista and later
  # read them, a fraction of their bitmaps' size; the small ones become
  # bitmaps, which every reader of icons knows.
  if(size GREATER_EQUAL 128)
    list(APPEND icon_arguments --raw=${png})
  else()
    list(APPEND icon_arguments ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${QUELMOTH_ICO}
  COMMAND ${ICOTOOL} --create --output=${QUELMOTH_ICO} ${icon_arguments}
  DEPENDS ${icon_pngs} VERBATIM)

set(QUELMOTH_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/quelmoth.manifest)
# A version resource has four 16-bit numbers: 1.01 is 1,1,0,0.
set(version_numbers "")
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  math(EXPR number "${number}")
  list(APPEND version_numbers ${number})
endforeach()
string(REPLACE ";" "," QUELMOTH_VERSION_NUMBERS "${version_numbers}")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QUELMOTH_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quelmoth.rc.in ${CMAKE_CURRENT_BINARY_DIR}/quelmoth.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/quelmoth.rc PROPERTIES
  OBJECT_DEPENDS "${QUELMOTH_ICO};${QUELMOTH_MANIFEST}")

add_executable(quelmoth windows_main.cpp ${CMAKE_CURRENT_BINARY_DIR}/quelmoth.rc)
target_link_libraries(quelmoth PRIVATE app front_end platform_windows)

if(QUELMOTH_TESTS)
  # The same resources, so it runs as the shipped program does.
  add_executable(quelmoth_fastclock windows_main.cpp ${CMAKE_CURRENT_BINARY_DIR}/quelmoth.rc)
  target_compile_definitions(quelmoth_fastclock PRIVATE QUELMOTH_FAST_CLOCK)
  target_link_libraries(quelmoth_fastclock PRIVATE app front_end platform_windows)
endif()
