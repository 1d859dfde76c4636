#pragma once
// The baseline of the sprite comparison: a plain SDL2 loop drawing the same field from the
// same atlas with one SDL_RenderCopyF (SDL_RenderCopyExF when turned) per sprite, on a
// software renderer into memory or
// on a window's accelerated renderer (no vsync).

#include <SDL.h>

#include "SpriteField.h"

class RawSdlStage {
 public:
  explicit RawSdlStage(bool windowed);
  ~RawSdlStage();
  RawSdlStage(const RawSdlStage&) = delete;
  RawSdlStage& operator=(const RawSdlStage&) = delete;
  bool ready() const { return atlas_ != nullptr; }
  void drawFrame(const SpriteField& field);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* atlas_ = nullptr;
};
