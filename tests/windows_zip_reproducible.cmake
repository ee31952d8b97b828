# Builds quelmoth.exe and the players' zip a second time from the same
# tree, into a folder of its own, without the tests (scripts/windows
# --zip-only), and fails unless that zip is byte for byte the first
# build's. The second build runs later, elsewhere and configured otherwise,
# so a time, a path or a test's setting that reached the zip shows.
#   cmake -DSOURCE=<the tree> -DFIRST=<the first build's windows/ folder>
#         -DSECOND=<a folder for the second> -DJOBS=<compile jobs>
#         -DVERSION=<the project's version> -P windows_zip_reproducible.cmake
file(REMOVE_RECURSE "${SECOND}")
execute_process(COMMAND ${SOURCE}/scripts/windows --into ${SECOND} --jobs ${JOBS} --zip-only RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the second build failed")
endif()
set(zip quelmoth-${VERSION}-windows.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIRST}/${zip} ${SECOND}/windows/${zip}
  RESULT_VARIABLE differs)
if(differs)
  # What differs, member by member: sizes, times, CRCs.
  execute_process(COMMAND unzip -v ${FIRST}/${zip})
  execute_process(COMMAND unzip -v ${SECOND}/windows/${zip})
  message(FATAL_ERROR "two builds of one tree gave different zips: ${FIRST}/${zip} and ${SECOND}/windows/${zip}")
endif()
file(SIZE ${FIRST}/${zip} bytes)
message(STATUS "${zip}: the same ${bytes} bytes from both builds")
