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
