# Read by cpack before it builds a package.

if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
  message(FATAL_ERROR "The package needs a maintainer: configure with "
                      "-DQUELMOTH_MAINTAINER=\"Your Name <you@example.org>\"")
endif()
