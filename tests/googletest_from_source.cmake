# GoogleTest built from Debian's sources (package googletest) with the
# compiler and standard library of this build, where Debian's libgtest
# does not fit: MinGW's cross-build has none, and Debian's is built for
# libstdc++, which a clang + libc++ build cannot link. It names its targets
# as find_package does.
set(QUELMOTH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, where they are built here")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUELMOTH_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
