# The Windows build (cmake/windows/mingw-w64.cmake): programs that need
# only the DLLs every Windows has. The C++ runtime, GCC's support library
# and the POSIX threads library under std::thread are linked in, so no
# libstdc++-6.dll, libgcc_s_seh-1.dll or libwinpthread-1.dll goes along.
add_link_options(-static)
# Two builds of one commit give the same program: no link time in the PE
# header (scripts/windows strips with the commit's time in its place), and
# no build folder's path in what the compiler writes down of the sources.
add_link_options(LINKER:--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
# The wide-character Windows API, Windows 7 and later, and windows.h
# without its min and max macros or the rarely used parts.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# The players' zip's README (scripts/windows packs it) names this version.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${PROJECT_BINARY_DIR}/players/README.txt @ONLY)
