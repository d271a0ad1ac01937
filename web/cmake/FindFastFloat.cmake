# In the emscripten build, Debian's header-only fast_float seen through a folder that holds only
# its own headers: the host's /usr/include must never come before emscripten's C library.
zenovar_host_headers(FastFloat FastFloat::fast_float fast_float)
