#include "engine/backend/SdlQuadPainter.h"

#include "engine/backend/AxisQuad.h"
#include "engine/backend/OpaqueBounds.h"
#include "engine/backend/TurnedRect.h"

#include <cmath>
#include <optional>

namespace engine {

namespace {

SDL_BlendMode composed(SDL_BlendFactor source, SDL_BlendFactor destination) {
  return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD);
}

// Linear filtering mixes in the texels next to the one under a pixel.
constexpr int kFilterReach = 1;

}  // namespace

SdlQuadPainter::SdlQuadPainter(SDL_Renderer* renderer, SdlTextureTable& textures, bool software,
                               bool offscreen)
    : renderer_(renderer), textures_(textures), software_(software), offscreen_(offscreen) {}

bool SdlQuadPainter::sdlBlend(BlendMode blend, SDL_BlendMode& out) const {
  switch (blend) {
    case BlendMode::Alpha:
      out = SDL_BLENDMODE_BLEND;
      return true;
    case BlendMode::Additive:
      out = SDL_BLENDMODE_ADD;
      return true;
    case BlendMode::Multiply:
      out = SDL_BLENDMODE_MUL;
      return true;
    case BlendMode::Modulate:
      out = SDL_BLENDMODE_MOD;
      return true;
    case BlendMode::Opaque:
      out = SDL_BLENDMODE_NONE;
      return true;
    default:
      break;
  }
  // The software renderer knows only SDL's named modes; the others are built in passes.
  if (software_) return false;
  switch (blend) {
    case BlendMode::Premultiplied:
      out = composed(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::AdditivePremultiplied:
      out = composed(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE);
      break;
    default:
      out = composed(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR);
      break;
  }
  return true;
}

void SdlQuadPainter::drawOne(SDL_Texture* texture, SDL_BlendMode blend,
                             const std::array<SDL_Vertex, 4>& corners) {
  const AxisQuad shape(corners);
  if (software_ && texture && shape.kind() == AxisQuad::Kind::QuarterTurn) {
    drawCopy(texture, blend, quarterTurn(shape, texture));
    return;
  }
  const auto& drawn = software_ ? shape.corners() : corners;
  vertices_.assign(drawn.begin(), drawn.end());
  drawBatch(texture, blend);
}

void SdlQuadPainter::drawComposed(SdlTextureTable::Entry* entry, BlendMode blend,
                                  std::array<SDL_Vertex, 4> corners) {
  // With c the quad's colour and d the screen: ONE, ONE_MINUS_SRC_ALPHA is d * (1 - c.a)
  // (black drawn with the quad's alpha) and then d + c.rgb (the picture made opaque, added).
  // ONE, ONE is the second pass alone; screen is drawn like it, as no pass of SDL's gives it.
  if (blend == BlendMode::Premultiplied) {
    auto shade = corners;
    for (auto& c : shade) c.color = {0, 0, 0, c.color.a};
    drawOne(entry ? entry->texture : nullptr, SDL_BLENDMODE_BLEND, shade);
  }
  for (auto& c : corners) c.color.a = 255;
  drawOne(entry ? textures_.opaqueCopy(*entry) : textures_.white(), SDL_BLENDMODE_ADD, corners);
}

void SdlQuadPainter::drawBatch(SDL_Texture* texture, SDL_BlendMode blend) {
  const int quads = static_cast<int>(vertices_.size() / 4);
  // Two triangles per quad: (bl, br, tl) and (br, tr, tl). Split along this diagonal (the
  // screen's, for quads AxisQuad put upright), SDL's software renderer recognises an upright
  // quad and blits it as a rectangle.
  while (indices_.size() < static_cast<size_t>(quads) * 6) {
    const int base = static_cast<int>(indices_.size() / 6) * 4;
    indices_.insert(indices_.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
  }
  if (texture)
    SDL_SetTextureBlendMode(texture, blend);
  else
    SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), quads * 6);
  vertices_.clear();
  ++stats_.batches;
}

void SdlQuadPainter::drawCopy(SDL_Texture* texture, SDL_BlendMode blend, const Copy& copy) {
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, copy.color.r, copy.color.g, copy.color.b);
  SDL_SetTextureAlphaMod(texture, copy.color.a);
  SDL_RenderCopyExF(renderer_, texture, &copy.source, &copy.target, copy.angle, nullptr, copy.flip);
  // Geometry carries its colour in the vertices: the texture goes back to untinted.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  ++stats_.batches;
}

SdlQuadPainter::Copy SdlQuadPainter::quarterTurn(const AxisQuad& shape, SDL_Texture* texture) {
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  return {shape.source(width, height), shape.target(), AxisQuad::kTurnDegrees, shape.flip(),
          shape.color()};
}

bool SdlQuadPainter::turnedCopy(const std::array<SDL_Vertex, 4>& exact, const AxisQuad& shape,
                                BlendMode blend, SDL_Texture* texture, Copy& copy) const {
  if (shape.kind() == AxisQuad::Kind::QuarterTurn) {
    copy = quarterTurn(shape, texture);
    return true;
  }
  // The rotation blitter draws the corners around the turned picture as clear texels.
  if (!clearLeavesTheFrame(blend) || shape.kind() != AxisQuad::Kind::Free || !shape.uniformColor())
    return false;
  const TurnedRect turned(exact);
  if (!turned.valid()) return false;
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  copy = {turned.source(width, height), turned.target(), turned.angle(), turned.flip(),
          turned.color()};
  return true;
}

bool SdlQuadPainter::uprightCopy(const AxisQuad& shape, BlendMode blend, OpaqueBounds& bounds,
                                 Copy& copy, bool& copied) const {
  if (!clearLeavesTheFrame(blend)) return true;
  const auto& corners = shape.corners();
  OpaqueBounds::Box rect;
  if (!shape.uniformColor() || !bounds.oneToOne(corners, rect)) return true;
  const OpaqueBounds::Box box = bounds.within(rect);
  if (box.empty()) return false;
  const SDL_FPoint& topLeft = corners[3].position;
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  copy = {{box.x0, box.y0, w, h},
          {topLeft.x + static_cast<float>(box.x0 - rect.x0),
           topLeft.y + static_cast<float>(box.y0 - rect.y0), static_cast<float>(w),
           static_cast<float>(h)},
          0,
          SDL_FLIP_NONE,
          corners[0].color};
  copied = true;
  return true;
}

void SdlQuadPainter::draw(const RenderQueue& queue, Color4B clear, Size design, Rect view) {
  stats_ = {};
  // Design coordinates onto the view, y flipped.
  const float sx = design.width > 0 ? view.size.width / design.width : 1;
  const float sy = design.height > 0 ? view.size.height / design.height : 1;
  const float left = view.origin.x;
  const float top = view.origin.y;
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);

  SDL_Texture* current = nullptr;
  SDL_Texture* lastDrawn = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // Quads of one picture come in runs: look its texture up once a run.
  TextureId lookedUp = 0;
  SdlTextureTable::Entry* entry = nullptr;
  for (const Quad& quad : queue.quads()) {
    if (quad.texture != lookedUp) {
      lookedUp = quad.texture;
      entry = textures_.find(quad.texture);
    }
    OpaqueBounds* bounds = entry ? entry->bounds.get() : nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    const bool native = sdlBlend(quad.blend, mode);
    SDL_Texture* texture = entry                                                ? entry->texture
                           : software_ && native && mode != SDL_BLENDMODE_BLEND ? textures_.white()
                                                                                : nullptr;
    std::array<SDL_Vertex, 4> corners;
    for (int k = 0; k < 4; ++k) {
      const Vertex& v = quad.v[k];
      corners[k] = SDL_Vertex{{left + v.pos.x * sx, top + (design.height - v.pos.y) * sy},
                              {v.color.r, v.color.g, v.color.b, v.color.a},
                              {v.u, v.v}};
    }
    std::optional<AxisQuad> shape;
    Copy copy;
    bool copied = false;  // drawn as one copy rather than in a geometry batch
    if (!software_ && bounds && clearLeavesTheFrame(quad.blend) &&
        !bounds->trim(corners, kFilterReach)) {
      ++stats_.quads;  // nothing of it shows
      continue;
    }
    if (software_) {
      const std::array<SDL_Vertex, 4> exact = corners;
      // The software renderer blits upright quads as whole-pixel rectangles and cuts off
      // fractions; corners on pixel edges keep neighbouring quads and the screen's edges
      // without gaps.
      if (offscreen_)
        for (SDL_Vertex& c : corners)
          c.position = {std::round(c.position.x), std::round(c.position.y)};
      shape.emplace(corners);
      // Composed blends draw their passes themselves.
      if (native) {
        copied = texture && turnedCopy(exact, *shape, quad.blend, texture, copy);
        if (bounds && shape->kind() == AxisQuad::Kind::Upright &&
            !uprightCopy(*shape, quad.blend, *bounds, copy, copied)) {
          ++stats_.quads;  // nothing of it shows
          continue;
        }
      }
    }
    if (!vertices_.empty() && (!native || copied || texture != current || mode != blend)) {
      drawBatch(current, blend);
      if (current) lastDrawn = current;
    }
    if (texture && vertices_.empty() && texture != lastDrawn) ++stats_.textureSwitches;
    current = texture;
    blend = mode;
    ++stats_.quads;
    if (!native) {
      drawComposed(entry, quad.blend, corners);
      lastDrawn = nullptr;  // the passes switched pictures
    } else if (copied) {
      drawCopy(texture, blend, copy);
      lastDrawn = texture;
    } else {
      const auto& drawn = shape ? shape->corners() : corners;
      vertices_.insert(vertices_.end(), drawn.begin(), drawn.end());
    }
  }
  if (!vertices_.empty()) drawBatch(current, blend);
}

}  // namespace engine
