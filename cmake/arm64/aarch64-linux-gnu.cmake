# Cross-building the game and its tests for 64-bit ARM Linux with Debian's
# cross compiler and the arm64 libraries of multiarch (libasound2-dev:arm64,
# libvterm-dev:arm64; scripts/install-deps arm64):
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/arm64/aarch64-linux-gnu.cmake
# The programs and the tests run here under qemu-user, on the arm64 C and
# C++ libraries of multiarch (libc6:arm64, libstdc++6:arm64), whose loader
# is /lib/ld-linux-aarch64.so.1. Not on the cross compiler's copies (qemu's
# -L /usr/aarch64-linux-gnu): its loader would take the multiarch libc.so.6
# of another build, and the two disagree on their private data (a thread's
# start spins for ever).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(arm64_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${arm64_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${arm64_triplet}-g++)
# The arm64 libraries lie beside the host's in /usr/lib/aarch64-linux-gnu,
# where the cross compiler and find_library look for this architecture;
# programs (screen, localedef) are the host's.
set(CMAKE_LIBRARY_ARCHITECTURE ${arm64_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config reads the arm64 modules alone, so the host's ALSA is never found.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${arm64_triplet}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# CTest and gtest_discover_tests run the test programs through qemu-user;
# the tests start the game's programs the same way (tests/terminal_tests.cmake).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
