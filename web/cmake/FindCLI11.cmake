# In the emscripten build, Debian's header-only CLI11 seen through a folder that holds only its
# own headers: the host's /usr/include must never come before emscripten's C library.
zenovar_host_headers(CLI11 CLI11::CLI11 CLI)
