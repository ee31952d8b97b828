# MinGW has no GoogleTest of its own: Debian's libgtest is built for the
# host. Its sources (package googletest) are built here with the
# cross-compiler instead; it names its targets as find_package does.
set(QUELMOTH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for the Windows build")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUELMOTH_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# The tests are listed when CTest runs them, under wine, not while they
# are built: building needs no wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
