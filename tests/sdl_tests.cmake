# The desktop window's front end, tested in the native build: its key
# table against the terminal's decoder, its cells against the font, its
# fit in a window, and its display on SDL's window-less video driver; then
# the game itself in a window of an X server of its own (Xvfb).
quelmoth_test(sdl_devices_test sdl/sdl_keys_test.cpp sdl/pc_text_cell_test.cpp sdl/window_fit_test.cpp
  sdl/window_display_test.cpp LIBS platform_sdl terminal_input)
