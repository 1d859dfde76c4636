#pragma once
// One frame's draw submission: textured quads in painter's order. The backend draws runs of
// quads with the same texture and blend mode as one batch. A quad that cannot change a pixel
// (wholly transparent in a blend where that leaves the frame alone, or wholly outside the
// window) is left out as it comes in, so no node need check for itself.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Texture.h"

namespace engine {

// How a quad's colour (texel times vertex colour, not premultiplied) meets what is beneath it,
// as the GL blend factors (source, destination) that particle editors offer.
enum class BlendMode {
  Alpha,                  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
  Additive,               // SRC_ALPHA, ONE
  Premultiplied,          // ONE, ONE_MINUS_SRC_ALPHA
  AdditivePremultiplied,  // ONE, ONE
  Screen,                 // ONE, ONE_MINUS_SRC_COLOR
  Multiply,               // DST_COLOR, ONE_MINUS_SRC_ALPHA
  Modulate,               // DST_COLOR, ZERO
  Opaque,                 // ONE, ZERO
};

// Blends in which a source of alpha 0 (a clear texel, or a quad faded out) leaves what is
// beneath as it was.
constexpr bool clearLeavesTheFrame(BlendMode blend) {
  return blend == BlendMode::Alpha || blend == BlendMode::Additive;
}

struct Vertex {
  Vec2 pos;            // design coordinates
  float u = 0, v = 0;  // texture coordinates 0..1, v = 0 at the top of the picture
  Color4B color;       // tint and opacity
};

struct Quad {
  TextureId texture = 0;  // 0 draws a flat colour
  BlendMode blend = BlendMode::Alpha;
  Vertex v[4];  // bottom-left, bottom-right, top-right, top-left
};

class RenderQueue {
 public:
  void clear() { quads_.clear(); }
  // The design area and the whole window in design coordinates; what lies between them is the
  // bands, which pictures may continue into (BandFill). Both are the design area until set.
  void setArea(Rect design, Rect visible) {
    design_ = design;
    visible_ = visible;
  }
  Rect designArea() const { return design_; }
  Rect visibleArea() const { return visible_; }
  void push(const Quad& q);
  // Appends a quad for the rectangle `local` of a node's space drawn through `world`, showing
  // the texture's sub-rectangle `uv` (u0, v0, u1, v1) with the given colour.
  void pushRect(const Transform& world, Rect local, TextureId tex, const float uv[4], Color4B color,
                BlendMode blend = BlendMode::Alpha);
  const std::vector<Quad>& quads() const { return quads_; }
  // Off: every quad is kept, seen or not (to compare frames and to measure what culling saves).
  void setCulling(bool on) { culling_ = on; }
  bool culling() const { return culling_; }

 private:
  // Whether the quad can change a pixel of the window.
  bool shows(const Quad& q) const;
  std::vector<Quad> quads_;
  bool culling_ = true;
  Rect design_{0, 0, 960, 640};
  Rect visible_{0, 0, 960, 640};
};

}  // namespace engine
