# Libraries are globbed from their folders so that adding a file needs no
# CMake edit; CONFIGURE_DEPENDS re-globs on every build.
function(game_glob_sources out)
  set(result "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The standard library's headers (and, for the tests, the test framework's;
# beyond the engine and the platform layer, the JSON library's) parsed once per
# target instead of once per source file. They never change between builds, so
# an edit of a project header still rebuilds only the files that include it.
option(GAME_PRECOMPILED_HEADERS "Precompile the standard and test framework headers" ON)
set(GAME_PCH_STD <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <set>
                 <string> <string_view> <unordered_map> <utility> <vector>)
# The game's sources (its libraries and tests) nearly all include the engine's
# component and engine and the studio SDK's facade: their precompiled header
# holds these too (an edit of one rebuilds the target, as it would anyway). A
# build with GAME_PRECOMPILED_HEADERS off checks that each source includes them.
set(GAME_PCH_GAME "${CMAKE_SOURCE_DIR}/engine/scene/Component.h"
                  "${CMAKE_SOURCE_DIR}/engine/app/Engine.h"
                  "${CMAKE_SOURCE_DIR}/sdk/Vevivediv/Vevivediv.h")
function(game_precompile_headers)
  if(NOT GAME_PRECOMPILED_HEADERS)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    set(headers ${GAME_PCH_STD})
    if(target MATCHES "_tests$" OR target STREQUAL "test_support")
      list(APPEND headers <gtest/gtest.h>)
    endif()
    if(NOT target MATCHES "^(engine|platform)")
      list(APPEND headers <nlohmann/json.hpp>)
    endif()
    if(target MATCHES "^game_" OR target STREQUAL "test_support")
      list(APPEND headers ${GAME_PCH_GAME})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()

# The test programs compile their sources in batches (a unity build): a batch
# parses the shared fixtures and headers once and generates their inline code
# once. Sources are batched in their listed (folder) order, so neighbours that
# share a fixture land together. A source that cannot share a unit with its
# neighbours sets SKIP_UNITY_BUILD_INCLUSION.
option(GAME_UNITY_BUILD "Compile the test programs' sources in batches" ON)
set(GAME_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")
function(game_unity_build)
  if(NOT GAME_UNITY_BUILD)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                                 UNITY_BUILD_BATCH_SIZE ${GAME_UNITY_BATCH_SIZE})
      # GCC takes every source after a batch's first for a header and warns
      # that its test classes derive from the file's anonymous-namespace
      # fixtures, which in a source is the usual form.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()
