# Prints the tone's start latency on the sound device, when there is one.
add_executable(tone_latency_bench ${CMAKE_CURRENT_LIST_DIR}/tone_latency.cpp)
target_link_libraries(tone_latency_bench PRIVATE console_terminal)
