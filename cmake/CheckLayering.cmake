# Fails when a source file includes a header of a layer above its own, or of
# another feature peer.
#
# Usage: cmake -DROOT=<source dir> -P CheckLayering.cmake
#
# The game's base folders, lowest first, then the feature peers, then the
# boot. A base folder may include itself and anything listed before it; a peer
# includes the base and itself, never another peer; the boot includes all.
# engine/, platform/ and the studio's analytics SDK (sdk/) never include
# game/, and the engine and the platform never include the SDK.
cmake_minimum_required(VERSION 3.25)
set(GAME_LAYERS
    core                 # configuration, documents, player state, the hub and its interfaces
    ui
    backend
    analytics/Integration
    rewards)
set(GAME_PEERS board city social events tournaments shop)
list(LENGTH GAME_LAYERS peerLayer)
list(APPEND GAME_LAYERS ${GAME_PEERS} boot)

# Inside the engine, folders that sit below the rest of it, each with the
# folders it may include: the scene model knows neither the frame loop nor the
# engine's systems, and the image type lies under the platform layer too.
set(ENGINE_FLOORS "engine/scene:engine/core,engine/routine,engine/scene"
                  "engine/image:engine/core,engine/image")

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# The layer of a path under game/, or -1: its index in GAME_LAYERS, except
# that the peers all stand on one level (`peerLayer`) and `peer` names which.
function(game_layer_of path out peer)
  set(index 0)
  set(found -1)
  set(foundPeer "")
  foreach(layer IN LISTS GAME_LAYERS)
    string(LENGTH "${layer}/" len)
    string(SUBSTRING "${path}/" 0 ${len} head)
    if(head STREQUAL "${layer}/")
      set(found ${index})
      set(foundPeer "")
      if(layer IN_LIST GAME_PEERS)
        set(found ${peerLayer})
        set(foundPeer ${layer})
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
  set(${peer} "${foundPeer}" PARENT_SCOPE)
endfunction()

set(errors "")
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/game/*.h" "${ROOT}/game/*.cpp"
     "${ROOT}/game/*.inc" "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/platform/*.h"
     "${ROOT}/platform/*.cpp" "${ROOT}/sdk/*.h" "${ROOT}/sdk/*.cpp")
foreach(file IN LISTS sources)
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  if(file MATCHES "^game/(.*)$")
    game_layer_of("${CMAKE_MATCH_1}" own ownPeer)
    if(own EQUAL -1)
      string(APPEND errors "${file}: its folder is not in the list of layers\n")
      continue()
    endif()
  endif()
  set(floorAllowed "")
  foreach(floor IN LISTS ENGINE_FLOORS)
    string(REPLACE ":" ";" parts "${floor}")
    list(GET parts 0 floorDir)
    list(GET parts 1 allowed)
    string(FIND "${file}" "${floorDir}/" at)
    if(at EQUAL 0)
      string(REPLACE "," ";" floorAllowed "${allowed}")
    endif()
  endforeach()
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" target "${line}")
    if(floorAllowed)
      set(inside FALSE)
      foreach(dir IN LISTS floorAllowed)
        string(FIND "${target}" "${dir}/" at)
        if(at EQUAL 0)
          set(inside TRUE)
        endif()
      endforeach()
      if(NOT inside)
        string(APPEND errors "${file}: includes ${target}, outside ${floorAllowed}\n")
      endif()
    endif()
    if(file MATCHES "^(engine|platform|sdk)/" AND target MATCHES "^game/")
      string(APPEND errors "${file}: includes ${target}, above the engine, platform and SDK\n")
    elseif(file MATCHES "^(engine|platform)/" AND target MATCHES "^sdk/")
      string(APPEND errors "${file}: includes ${target}, the SDK above the engine and platform\n")
    elseif(file MATCHES "^game/" AND target MATCHES "^game/(.*)$")
      game_layer_of("${CMAKE_MATCH_1}" theirs theirPeer)
      if(theirs GREATER own)
        string(APPEND errors "${file}: includes ${target}, which lies above it\n")
      elseif(ownPeer AND theirPeer AND NOT ownPeer STREQUAL theirPeer)
        string(APPEND errors "${file}: includes ${target}, of another feature peer\n")
      endif()
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes that point the wrong way:\n${errors}")
endif()
message(STATUS "Layering: every include points down")
