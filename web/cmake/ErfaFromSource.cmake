# ERFA for the browser build: compiled with emscripten from Debian's source package of erfa,
# which tools/setup unpacks into the user's cache (ZENOVAR_ERFA_SOURCE names another folder).
# The library's own version file needs its configure step and nothing here asks for it.
if(NOT ZENOVAR_ERFA_SOURCE)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache $ENV{XDG_CACHE_HOME})
  else()
    set(cache $ENV{HOME}/.cache)
  endif()
  file(GLOB unpacked LIST_DIRECTORIES true ${cache}/zenovar/erfa-source/erfa-*)
  list(SORT unpacked)
  list(POP_BACK unpacked ZENOVAR_ERFA_SOURCE)
endif()
if(NOT ZENOVAR_ERFA_SOURCE OR NOT EXISTS ${ZENOVAR_ERFA_SOURCE}/src/erfa.h)
  message(FATAL_ERROR "ERFA's source is not unpacked (looked for erfa-*/src/erfa.h in the cache's "
                      "zenovar/erfa-source): run tools/setup")
endif()
# ERFA is C: the only C of the project.
enable_language(C)
file(GLOB erfa_sources ${ZENOVAR_ERFA_SOURCE}/src/*.c)
list(FILTER erfa_sources EXCLUDE REGEX "/(erfaversion|t_erfa_c)\\.c$")
add_library(zenovar_erfa STATIC ${erfa_sources})
target_include_directories(zenovar_erfa SYSTEM PUBLIC ${ZENOVAR_ERFA_SOURCE}/src)
target_compile_options(zenovar_erfa PRIVATE -w)
