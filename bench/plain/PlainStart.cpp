// The baseline of the start-up figures: a plain SDL2 program that does, in pictures only,
// what the game does to its first frame. It opens SDL (a 960 x 640 window on the accelerated
// renderer with vsync, or with --headless a software renderer into memory), loads every
// picture the list file names as a texture, draws each once a frame at its own size, presents
// --frames N frames (default 1) and quits. bench/startup.sh runs it beside the game. usage:
// plain-start [--headless] [--frames N] LIST

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 960, kHeight = 640;

struct Options {
  bool headless = false;
  int frames = 1;
  const char* list = nullptr;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0)
      options.headless = true;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
      options.frames = std::atoi(argv[++i]);
    else
      options.list = argv[i];
  }
  return options.list && options.frames > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: plain-start [--headless] [--frames N] LIST\n");
    return 2;
  }
  std::ifstream list(options.list);
  if (!list) {
    std::fprintf(stderr, "plain-start: cannot read %s\n", options.list);
    return 1;
  }
  SDL_Window* window = nullptr;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (options.headless) {
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window = SDL_CreateWindow("plain SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                              kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                      : nullptr;
  }
  if (!renderer) {
    std::fprintf(stderr, "plain-start: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  std::vector<SDL_Texture*> textures;
  for (std::string path; std::getline(list, path);) {
    if (path.empty()) continue;
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) {
      std::fprintf(stderr, "plain-start: cannot load %s: %s\n", path.c_str(), IMG_GetError());
      continue;
    }
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture))
      textures.push_back(texture);
    SDL_FreeSurface(picture);
  }
  for (int frame = 0; frame < options.frames; ++frame) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (SDL_Texture* texture : textures) {
      SDL_Rect at{0, 0, 0, 0};
      SDL_QueryTexture(texture, nullptr, nullptr, &at.w, &at.h);
      SDL_RenderCopy(renderer, texture, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
  }
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
  if (window) SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
