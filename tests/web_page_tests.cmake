# The browser's page, built by Emscripten and driven in headless Chromium
# (tests/web); scripts/install-deps brings both. One build and npm's
# modules for all, then each file of tests/web a test of its own.
add_test(NAME WebPage.Build COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-web --into ${OTHER_BUILDS}
  --jobs ${OTHER_BUILD_JOBS} --prepare)
set_tests_properties(WebPage.Build PROPERTIES TIMEOUT 1800 FIXTURES_SETUP web_page
  PROCESSORS ${OTHER_BUILD_JOBS} COST 100)
file(GLOB web_test_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.test.mjs)
foreach(file ${web_test_files})
  get_filename_component(name ${file} NAME)
  string(REGEX REPLACE "\\.test\\.mjs$" "" name ${name})
  add_test(NAME WebPage.${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-web --into ${OTHER_BUILDS}
    --no-prepare ${file})
  set_tests_properties(WebPage.${name} PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED web_page)
endforeach()
# The real clock's intro and tone, and the idle page's measurements.
set_tests_properties(WebPage.real_clock PROPERTIES COST 70)
set_tests_properties(WebPage.idle_processor PROPERTIES COST 50)
