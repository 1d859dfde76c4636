/*
 * Draws a SpriteField with bare SDL calls, one copy per sprite. The constructor builds a window or
 * a memory surface, a renderer on it and then the atlas texture, each needing the one before. A
 * failure at any step leaves atlas_ null and ready() false; drawFrame() checks nothing itself, so
 * ask ready() first.
 */
#include "RawSdlStage.h"

#include <SDL_image.h>

#include "BenchAtlas.h"

RawSdlStage::RawSdlStage(bool windowed) {
  // Both hints are set before the renderer and the texture exist, since SDL reads them when it
  // creates these.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (windowed) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window_ = SDL_CreateWindow("raw SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(SpriteField::kWidth),
                               static_cast<int>(SpriteField::kHeight), 0);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  } else {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(SpriteField::kWidth),
                                             static_cast<int>(SpriteField::kHeight), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
  }
  if (!renderer_) return;
  if (SDL_Surface* picture = IMG_Load((BenchAtlas::folder() + "/" + BenchAtlas::kFile).c_str())) {
    atlas_ = SDL_CreateTextureFromSurface(renderer_, picture);
    SDL_FreeSurface(picture);
  }
}

RawSdlStage::~RawSdlStage() {
  // The texture goes before its renderer, and the surface or window the renderer draws to goes
  // last.
  if (atlas_) SDL_DestroyTexture(atlas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void RawSdlStage::drawFrame(const SpriteField& field) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const float sx = static_cast<float>(w) / SpriteField::kWidth;
  const float sy = static_cast<float>(h) / SpriteField::kHeight;
  constexpr float half = BenchAtlas::kCell / 2.0f;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const FieldSprite& s : field.sprites()) {
    const engine::Rect cell = BenchAtlas::cell(s.cell);
    const SDL_Rect src{static_cast<int>(cell.origin.x), static_cast<int>(cell.origin.y),
                       BenchAtlas::kCell, BenchAtlas::kCell};
    // Field y grows upwards and SDL's downwards, so y is flipped: a centre at y 600 lands 40
    // design pixels below the top, and taking off half gives the top edge.
    const SDL_FRect dst{(s.x - half) * sx, (SpriteField::kHeight - s.y - half) * sy,
                        BenchAtlas::kCell * sx, BenchAtlas::kCell * sy};
    if (s.angle == 0)
      SDL_RenderCopyF(renderer_, atlas_, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_, atlas_, &src, &dst, s.angle, nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderPresent(renderer_);
}
