// The least program that opens the game's window: SDL's video, a window of
// the size the game picks on this display, the same renderer, a clear and a
// present every frame at 60 frames a second, until asked to quit. The window
// benchmark measures it beside the game.
//
//   bare_window [--software]   prints "first frame at <unix ms>" once drawn

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/app/WindowFit.h"

namespace {

long long UnixMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const bool software = argc > 1 && std::strcmp(argv[1], "--software") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect usable{0, 0, 1080, 1920};
  SDL_GetDisplayUsableBounds(0, &usable);
  const engine::WindowSize size = engine::FitWindowToDisplay(usable.w, usable.h, 1080, 1920);
  SDL_Window* window = SDL_CreateWindow("BoardGame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.width, size.height, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1,
                                  software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
             : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return 1;
  }
  bool first = true;
  for (bool running = true; running;) {
    const Uint64 frameStart = SDL_GetTicks64();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (first) {
      std::printf("first frame at %lld\n", UnixMs());
      std::fflush(stdout);
      first = false;
    }
    const Uint64 spent = SDL_GetTicks64() - frameStart;
    if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
