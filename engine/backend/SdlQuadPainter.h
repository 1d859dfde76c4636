#pragma once
// Draws a frame's quads through SDL's renderer. Each run of quads with one texture and blend
// mode is drawn as one geometry call, every quad cut down to the part of its picture that
// shows anything. The software renderer gets picture rectangles, upright one to one or turned,
// as single copies, which it draws faster; blend modes a renderer lacks are drawn in passes of
// modes it has.

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/backend/SdlTextureTable.h"
#include "engine/core/Backend.h"

namespace engine {

class AxisQuad;
class OpaqueBounds;

class SdlQuadPainter {
 public:
  // `software`: SDL's software renderer, with its short cuts; `offscreen`: drawing into a
  // memory image, where corners go to whole pixels.
  SdlQuadPainter(SDL_Renderer* renderer, SdlTextureTable& textures, bool software, bool offscreen);
  // Clears the output to `clear` and draws `queue`, its `design` coordinates (y up) mapped
  // onto `view` (output pixels, origin top-left).
  void draw(const RenderQueue& queue, Color4B clear, Size design, Rect view);
  FrameStats stats() const { return stats_; }

 private:
  // A software-drawn quad that is a picture rectangle, upright or turned, drawn as one copy.
  struct Copy {
    SDL_Rect source;
    SDL_FRect target;
    double angle;
    SDL_RendererFlip flip;
    SDL_Color color;
  };
  void drawBatch(SDL_Texture* texture, SDL_BlendMode blend);
  // A quarter turn, which SDL's software rectangle path gets wrong.
  static Copy quarterTurn(const AxisQuad& shape, SDL_Texture* texture);
  // A quarter turn, or in a blend that transparent texels leave alone any other turn, which
  // SDL's rotation blitter draws faster than its triangle filler. `exact`: corners not rounded.
  bool turnedCopy(const std::array<SDL_Vertex, 4>& exact, const AxisQuad& shape, BlendMode blend,
                  SDL_Texture* texture, Copy& copy) const;
  // An upright quad drawn one to one as a copy of just the texels that show anything (which
  // the software renderer blits faster than the same rectangle as geometry). False when
  // nothing shows; `copied` tells whether `copy` draws it.
  bool uprightCopy(const AxisQuad& shape, BlendMode blend, OpaqueBounds& bounds, Copy& copy,
                   bool& copied) const;
  void drawCopy(SDL_Texture* texture, SDL_BlendMode blend, const Copy& copy);
  // SDL's blend mode for `blend`; false when this renderer has none and it must be built.
  bool sdlBlend(BlendMode blend, SDL_BlendMode& out) const;
  // A quad in a blend mode the renderer lacks, drawn in passes of modes it has.
  void drawComposed(SdlTextureTable::Entry* entry, BlendMode blend,
                    std::array<SDL_Vertex, 4> corners);
  void drawOne(SDL_Texture* texture, SDL_BlendMode blend, const std::array<SDL_Vertex, 4>& corners);

  SDL_Renderer* renderer_;
  SdlTextureTable& textures_;
  bool software_;
  bool offscreen_;
  std::vector<SDL_Vertex> vertices_;  // the batch being built
  std::vector<int> indices_;
  FrameStats stats_;
};

}  // namespace engine
