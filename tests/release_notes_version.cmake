# Fails when a release history that has to name each version itself, the
# Debian changelog's newest entry (dpkg reads the package's version there)
# or the AppStream metadata's newest release, names another version than
# the project's.
#   cmake -DVERSION=<the project's version> -DSOURCE=<the tree> -P release_notes_version.cmake
set(problems "")

# "quelmoth (1.01-1) unstable; ...": the upstream version is what stands
# between an epoch's colon and the last hyphen.
file(STRINGS "${SOURCE}/debian/changelog" entry LIMIT_COUNT 1)
if(NOT entry MATCHES "^quelmoth \\(([0-9]+:)?(.+)-[^-]+\\) ")
  string(APPEND problems "debian/changelog: no version in its first line '${entry}'\n")
elseif(NOT CMAKE_MATCH_2 STREQUAL VERSION)
  string(APPEND problems "debian/changelog: the newest entry is ${CMAKE_MATCH_2}, the project is ${VERSION}\n")
endif()

# The releases stand newest first, in the window's and the terminal's.
foreach(metainfo packaging/org.quelmoth.quelmoth.metainfo.xml packaging/org.quelmoth.quelmoth.terminal.metainfo.xml)
  file(STRINGS "${SOURCE}/${metainfo}" release REGEX "<release " LIMIT_COUNT 1)
  if(NOT release MATCHES "version=\"([^\"]+)\"")
    string(APPEND problems "${metainfo}: no release\n")
  elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND problems "${metainfo}: the newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
message(STATUS "debian/changelog and the AppStream metadata name ${VERSION}")
