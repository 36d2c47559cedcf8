# Project-wide compile flags, applied to our own targets through game_options.
add_library(game_options INTERFACE)
target_compile_options(game_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
# GCC 12's optimiser reports string concatenations such as "k" + std::to_string(i)
# as overlapping copies (a known false positive, gone in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(game_options INTERFACE -Wno-restrict)
endif()
if(GAME_WERROR)
  target_compile_options(game_options INTERFACE -Werror)
endif()
if(GAME_SANITIZE)
  # float-cast-overflow is not part of "undefined": a float converted to an
  # integer it does not fit (a number read from outside) must fail too.
  target_compile_options(game_options INTERFACE
                         -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(game_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(GAME_FUZZ)
  # Coverage feedback for libFuzzer in every library the targets link. Clang
  # 14 cannot emit UBSan's function-type check next to the coverage counters
  # in some coroutines ("Cannot represent a difference across sections"), so
  # that one check is left out of the fuzz build.
  target_compile_options(game_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
