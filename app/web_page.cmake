# The browser's page: one folder that any static web server can serve as
# it is: the page, its scripts, style, manifest and icons, the game's
# quelmoth.js and quelmoth.wasm, and the service worker that keeps them all
# for offline play.
set(QUELMOTH_PAGE_DIR ${PROJECT_SOURCE_DIR}/platform/web/page)
set(QUELMOTH_PAGE_SOURCES
  index.html
  quelmoth.css
  manifest.webmanifest
  quelmoth_page.js
  blinker.js
  file_bar.js
  key_queue.js
  key_sources.js
  offline.js
  saved_store.js
  screen_painter.js
  screen_text.js
  tone.js
  touch_keys.js
  upload_name.js
)
list(TRANSFORM QUELMOTH_PAGE_SOURCES PREPEND ${QUELMOTH_PAGE_DIR}/ OUTPUT_VARIABLE QUELMOTH_PAGE_PATHS)
# Every file the page loads, as the service worker lists them.
set(QUELMOTH_PAGE_FILES ${QUELMOTH_PAGE_SOURCES} icon-192.png icon-512.png quelmoth.js quelmoth.wasm)
set(QUELMOTH_WEB_DIR ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the page is put together")
find_program(QUELMOTH_NODE NAMES nodejs node REQUIRED)

function(quelmoth_web_page target folder)
  add_executable(${target} web_main.cpp web_size_notice.cpp)
  # The terminal's small-window notice, which the page shows too.
  target_link_libraries(${target} PRIVATE front_end platform_web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME quelmoth RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_link_options(${target} PRIVATE
    # read_key, delay_ms and the tone suspend the game and hand the tab back
    # to the browser until a key or a timer wakes it
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE
    -sEXPORT_NAME=createQuelmoth
    -sENVIRONMENT=web
    -sINITIAL_MEMORY=4MB
    -sTOTAL_STACK=256KB
  )
  # The page's own files beside the game's, the icons and the stamped
  # service worker: again whenever one of them or the game changes.
  set(page_outputs ${QUELMOTH_PAGE_FILES})
  list(TRANSFORM page_outputs PREPEND ${folder}/)
  list(FILTER page_outputs EXCLUDE REGEX "/quelmoth\\.(js|wasm)$")
  list(JOIN QUELMOTH_PAGE_FILES "," files)
  # The licences go along: the game's, and the PC font's, whose licence
  # asks every copy of the font to carry it.
  add_custom_command(OUTPUT ${page_outputs} ${folder}/service_worker.js ${folder}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${QUELMOTH_PAGE_PATHS} ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${folder}/LICENSE.txt
    COMMAND ${QUELMOTH_NODE} ${PROJECT_SOURCE_DIR}/platform/web/make_page_icons.mjs ${folder}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DTEMPLATE=${QUELMOTH_PAGE_DIR}/service_worker.js
            -DFILES=${files} -DQUELMOTH_GAME_VERSION=${PROJECT_VERSION}
            -P ${PROJECT_SOURCE_DIR}/platform/web/stamp_service_worker.cmake
    DEPENDS ${target} ${QUELMOTH_PAGE_PATHS} ${QUELMOTH_PAGE_DIR}/service_worker.js ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/platform/web/make_page_icons.mjs ${PROJECT_SOURCE_DIR}/platform/web/stamp_service_worker.cmake
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${folder}/service_worker.js)
endfunction()

quelmoth_web_page(quelmoth_web ${QUELMOTH_WEB_DIR})
# Test-only: every pause passes at once, so a test plays the intro in a moment.
quelmoth_web_page(quelmoth_web_fastclock ${QUELMOTH_WEB_DIR}-fastclock)
target_compile_definitions(quelmoth_web_fastclock PRIVATE QUELMOTH_FAST_CLOCK)
