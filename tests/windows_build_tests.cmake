# The Windows build, cross-built by MinGW, its own tests run under wine
# in a fresh prefix (scripts/windows --test; twice as many at a time as
# it compiles files, since a test there mostly waits for wine); then
# quelmoth_fastclock.exe played under wine in a pseudo-terminal.
add_test(NAME WindowsBuild.UnderWine COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows --into ${OTHER_BUILDS}
  --jobs ${OTHER_BUILD_JOBS} --test)
set_tests_properties(WindowsBuild.UnderWine PROPERTIES TIMEOUT 3600 FIXTURES_SETUP windows_build
  PROCESSORS ${OTHER_BUILD_JOBS} COST 200)
# What the players get: quelmoth.exe's icon, version and manifest read
# back; the zip built a second time, the same bytes.
add_test(NAME WindowsBuild.ProgramResources COMMAND ${CMAKE_COMMAND} -DEXE=${OTHER_BUILDS}/windows/quelmoth.exe
  -DVERSION=${PROJECT_VERSION} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/windows-resources
  -P ${CMAKE_CURRENT_SOURCE_DIR}/windows_exe_resources.cmake)
set_tests_properties(WindowsBuild.ProgramResources PROPERTIES FIXTURES_REQUIRED windows_build)
add_test(NAME WindowsBuild.ZipIsReproducible COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
  -DFIRST=${OTHER_BUILDS}/windows -DSECOND=${OTHER_BUILDS}/windows-again -DJOBS=${OTHER_BUILD_JOBS}
  -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip_reproducible.cmake)
set_tests_properties(WindowsBuild.ZipIsReproducible PROPERTIES FIXTURES_REQUIRED windows_build TIMEOUT 1200
  PROCESSORS ${OTHER_BUILD_JOBS} COST 20)
add_executable(windows_exe_test e2e/windows_exe_test.cpp)
target_link_libraries(windows_exe_test PRIVATE pty_harness GTest::gtest_main)
target_compile_definitions(windows_exe_test PRIVATE
  QUELMOTH_WINE_RUN="${PROJECT_SOURCE_DIR}/cmake/windows/wine-run"
  QUELMOTH_WINDOWS_FAST_EXE="${OTHER_BUILDS}/windows/quelmoth_fastclock.exe"
  QUELMOTH_WINDOWS_EXE="${OTHER_BUILDS}/windows/quelmoth.exe"
  QUELMOTH_TERMINAL_FAST_BINARY="$<TARGET_FILE:quelmoth_fastclock>")
# The terminal build's twin, whose screens the Windows console's are held against.
add_dependencies(windows_exe_test quelmoth_fastclock)
set(WINE_PREFIX_ENVIRONMENT WINEPREFIX=${OTHER_BUILDS}/wine-prefix)
gtest_discover_tests(windows_exe_test DISCOVERY_TIMEOUT 60 PROPERTIES FIXTURES_REQUIRED windows_wineserver
  ENVIRONMENT ${WINE_PREFIX_ENVIRONMENT})
# One wineserver for these games, from the first to the last, once the
# build is there.
set(WINE_RUN ${PROJECT_SOURCE_DIR}/cmake/windows/wine-run)
add_test(NAME WindowsExe.WineServerStarts COMMAND ${WINE_RUN} --serve)
set_tests_properties(WindowsExe.WineServerStarts PROPERTIES ENVIRONMENT ${WINE_PREFIX_ENVIRONMENT}
  FIXTURES_SETUP windows_wineserver FIXTURES_REQUIRED windows_build)
add_test(NAME WindowsExe.WineServerEnds COMMAND ${WINE_RUN} --stop)
set_tests_properties(WindowsExe.WineServerEnds PROPERTIES ENVIRONMENT ${WINE_PREFIX_ENVIRONMENT}
  FIXTURES_CLEANUP windows_wineserver)

# The fast twin's tone, recorded under wine: a prefix of its own whose
# sound driver is ALSA, made afresh, and ALSA's default device writing
# into a WAV file.
set(TONE_RECORDING ${CMAKE_CURRENT_BINARY_DIR}/windows_fast_tone.wav)
configure_file(windows/tone_to_file.conf.in ${CMAKE_CURRENT_BINARY_DIR}/windows_fast_tone.conf @ONLY)
set(ALSA_PREFIX_ENVIRONMENT WINEPREFIX=${OTHER_BUILDS}/wine-prefix-alsa WINE_RUN_AUDIO=alsa)
add_test(NAME WindowsExeTone.FreshPrefixWithAlsa COMMAND ${WINE_RUN} --boot)
set_tests_properties(WindowsExeTone.FreshPrefixWithAlsa PROPERTIES ENVIRONMENT "${ALSA_PREFIX_ENVIRONMENT}"
  FIXTURES_SETUP windows_alsa_prefix FIXTURES_REQUIRED windows_build)
add_executable(windows_exe_tone_test e2e/windows_exe_tone_test.cpp)
target_link_libraries(windows_exe_tone_test PRIVATE pty_harness GTest::gtest_main)
target_compile_definitions(windows_exe_tone_test PRIVATE QUELMOTH_WINE_RUN="${WINE_RUN}"
  QUELMOTH_WINDOWS_FAST_EXE="${OTHER_BUILDS}/windows/quelmoth_fastclock.exe")
add_test(NAME WindowsExeTone.RecordedFromTheFastTwin COMMAND windows_exe_tone_test)
set_tests_properties(WindowsExeTone.RecordedFromTheFastTwin PROPERTIES FIXTURES_REQUIRED "windows_build;windows_alsa_prefix"
  ENVIRONMENT "${ALSA_PREFIX_ENVIRONMENT};QUELMOTH_ALSA_CONFIG=${CMAKE_CURRENT_BINARY_DIR}/windows_fast_tone.conf;QUELMOTH_TONE_RECORDING=${TONE_RECORDING}")
