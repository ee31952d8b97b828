# The hardening flags distributions build their programs with, for the
# optimised build types (_FORTIFY_SOURCE does nothing without optimisation).
# Sanitizer builds go without: AddressSanitizer checks memory itself and its
# interceptors do not mix with the fortified libc calls. A packager who
# passes the distribution's own flags may turn this off. The browser's
# build goes without too: WebAssembly keeps return addresses and the call
# stack out of the memory a program can write, and Emscripten's libc has
# no stack guard to link.
option(QUELMOTH_HARDENING "Build the optimised build types with the usual hardening flags" ON)

if(QUELMOTH_HARDENING AND NOT QUELMOTH_SANITIZE AND NOT EMSCRIPTEN)
  include(CheckCXXCompilerFlag)
  include(CheckCXXSourceCompiles)

  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  # Level 3 where the compiler can size objects at run time (GCC 12,
  # clang); glibc falls back to level 2 elsewhere. Undefined first, since
  # some compilers define a level of their own.
  add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
  set(guard_flags -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  if(WIN32)
    # Windows probes each page of a large stack frame already (__chkstk),
    # and MinGW's GCC 12 stops with an internal error on this flag.
    list(REMOVE_ITEM guard_flags -fstack-clash-protection)
  endif()
  foreach(flag ${guard_flags})
    string(MAKE_C_IDENTIFIER "QUELMOTH_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      add_compile_options("$<${optimised}:${flag}>")
    endif()
  endforeach()
  if(MINGW)
    # MinGW's fortified functions and stack guard live in libssp, linked
    # in whole like the rest of the runtime. A Windows program has no
    # relocation table to make read-only (MinGW's linker refuses -z relro
    # and -z now); it loads at a random address, above 4 GB, with no code
    # run from its data: the GNU linker's defaults for PE, asked for here
    # all the same.
    link_libraries(ssp)
    add_link_options("$<${optimised}:LINKER:--dynamicbase,--high-entropy-va,--nxcompat>")
  endif()
  # The rest is for ELF programs.
  if(WIN32)
    return()
  endif()
  # Relocations resolved at start and their table read-only afterwards.
  add_link_options("$<${optimised}:LINKER:-z,relro,-z,now>")

  # Position-independent executables, so the program loads at a random
  # address. Most distributions' compilers make them by default; elsewhere
  # every object is built for one, the libraries too, since they are linked
  # into the programs. (CMake's POSITION_INDEPENDENT_CODE would build the
  # libraries with -fPIC, whose thread-local variables go through
  # __tls_get_addr and make the program need the dynamic loader by name.)
  check_cxx_source_compiles("#ifndef __PIE__
#error not a position-independent executable
#endif
int main() {}" QUELMOTH_COMPILER_MAKES_PIE)
  if(NOT QUELMOTH_COMPILER_MAKES_PIE)
    add_compile_options("$<${optimised}:-fPIE>")
    add_link_options("$<$<AND:${optimised},$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:-pie>")
  endif()
endif()
