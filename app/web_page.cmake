# The browser's page: one folder that any static web server can serve as
# it is: the page, its script and style, the game's quelmoth.js and quelmoth.wasm.
set(QUELMOTH_PAGE_FILES
  ${PROJECT_SOURCE_DIR}/platform/web/page/index.html
  ${PROJECT_SOURCE_DIR}/platform/web/page/quelmoth.css
  ${PROJECT_SOURCE_DIR}/platform/web/page/quelmoth_page.js
)
set(QUELMOTH_WEB_DIR ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the page is put together")

function(quelmoth_web_page target folder)
  add_executable(${target} web_main.cpp)
  target_link_libraries(${target} PRIVATE play platform_web)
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
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${QUELMOTH_PAGE_FILES} ${folder}
    VERBATIM)
endfunction()

quelmoth_web_page(quelmoth_web ${QUELMOTH_WEB_DIR})
# Test-only: every pause passes at once, so a test plays the intro in a moment.
quelmoth_web_page(quelmoth_web_fastclock ${QUELMOTH_WEB_DIR}-fastclock)
target_compile_definitions(quelmoth_web_fastclock PRIVATE QUELMOTH_FAST_CLOCK)
