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

# The linker: LLVM's lld links the large sanitizer test programs several times
# faster than the default GNU ld. GAME_LINKER names another one (mold, gold,
# bfd); an empty value, or one the compiler cannot use, keeps the default.
set(GAME_LINKER "lld" CACHE STRING "Linker passed as -fuse-ld= (empty: the compiler's default)")
if(GAME_LINKER)
  include(CheckLinkerFlag)
  string(MAKE_C_IDENTIFIER "GAME_LINKER_WORKS_${GAME_LINKER}" linker_check)
  check_linker_flag(CXX "-fuse-ld=${GAME_LINKER}" ${linker_check})
  if(${linker_check})
    target_link_options(game_options INTERFACE "-fuse-ld=${GAME_LINKER}")
  else()
    message(STATUS "The ${GAME_LINKER} linker is not usable here; linking with the default")
  endif()
endif()

# An optimised build keeps only the code and data the program reaches: each
# function and object in a section of its own, and the linker drops the
# sections nothing refers to (unity batches otherwise keep whole files). Less
# code to map and relocate, and what runs lies closer together.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  target_compile_options(game_options INTERFACE -ffunction-sections -fdata-sections)
  target_link_options(game_options INTERFACE -Wl,--gc-sections)
endif()
