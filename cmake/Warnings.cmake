# Project-wide compile flags, applied to our own targets through game_options.
add_library(game_options INTERFACE)
target_compile_options(game_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(GAME_WERROR)
  target_compile_options(game_options INTERFACE -Werror)
endif()
if(GAME_SANITIZE)
  target_compile_options(game_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(game_options INTERFACE -fsanitize=address,undefined)
endif()
