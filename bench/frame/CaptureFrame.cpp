// Captures one frame of a Vivo-stage run for the hand-written WebGL page beside it (index.html):
// the run is started as the browser benchmarks start it (one tap, the hero left to run) and
// played headless for a few seconds into a window of the browser's drawing buffer, then every
// quad the frame hands the renderer is written out (frame.json: design
// coordinates, texture coordinates in one atlas, colour, and whether it adds) with the pictures
// it shows packed into that atlas (atlas.png). bench/web-side-by-side.mjs runs it. usage:
//   capture-frame OUT-DIR WIDTH HEIGHT [SECONDS]

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "harness/Harness.h"
#include "run/SurviveScene.h"

namespace {

constexpr int kAtlasWidth = 4096;
constexpr int kPadding = 2;  // texels between pictures, so that filtering never mixes two

struct Picture {
  std::vector<uint32_t> rgba;  // 0xRRGGBBAA
  int width = 0, height = 0;
  int x = 0, y = 0;  // place in the atlas
};

// Shelves of pictures, tallest first, in an atlas kAtlasWidth wide; returns its height.
int pack(std::map<engine::TextureId, Picture>& pictures) {
  std::vector<Picture*> order;
  for (auto& [id, p] : pictures) order.push_back(&p);
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->height > b->height; });
  int x = 0, y = 0, shelf = 0;
  for (Picture* p : order) {
    if (x + p->width > kAtlasWidth) {
      x = 0;
      y += shelf + kPadding;
      shelf = 0;
    }
    p->x = x;
    p->y = y;
    x += p->width + kPadding;
    shelf = std::max(shelf, p->height);
  }
  return y + shelf;
}

bool writeAtlas(const std::map<engine::TextureId, Picture>& pictures, int height,
                const std::string& path) {
  SDL_Surface* atlas =
      SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!atlas) return false;
  SDL_FillRect(atlas, nullptr, 0);
  for (const auto& [id, p] : pictures)
    for (int row = 0; row < p.height; ++row)
      std::copy_n(p.rgba.begin() + row * p.width, p.width,
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(atlas->pixels) +
                                              (p.y + row) * atlas->pitch) +
                      p.x);
  const bool ok = IMG_SavePNG(atlas, path.c_str()) == 0;
  SDL_FreeSurface(atlas);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: capture-frame OUT-DIR WIDTH HEIGHT [SECONDS]\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const float width = std::strtof(argv[2], nullptr), height = std::strtof(argv[3], nullptr);
  const float seconds = argc > 4 ? std::strtof(argv[4], nullptr) : 4;
  if (!(width > 0 && height > 0 && seconds > 0)) return 2;
  std::filesystem::create_directories(out);

  harness::Harness harness({.window = {width, height}});
  engine::Engine& engine = harness.engine();
  harness.show(SurviveScene::scene());
  harness.tap({480, 400});
  for (float t = 0; t < seconds; t += 1) {
    harness.advance(1);
    if (auto* run = harness.find<SurviveScene>()) run->lives = 99;
  }
  engine::RenderQueue queue;
  queue.setArea({0, 0, 960, 640}, engine.visibleArea());
  harness.running()->visit(queue, engine::Transform::identity());

  // Flat colours draw the atlas's white corner.
  auto& backend = dynamic_cast<engine::SdlBackend&>(engine.backend());
  std::map<engine::TextureId, Picture> pictures;
  pictures[0] = Picture{std::vector<uint32_t>(4, 0xFFFFFFFF), 2, 2};
  for (const engine::Quad& q : queue.quads()) {
    if (pictures.count(q.texture)) continue;
    Picture p;
    std::string error;
    if (!backend.texturePixels(q.texture, p.rgba, p.width, p.height, error)) {
      std::fprintf(stderr, "capture-frame: texture %u: %s\n", q.texture, error.c_str());
      return 1;
    }
    pictures[q.texture] = std::move(p);
  }
  const int atlasHeight = pack(pictures);
  if (!writeAtlas(pictures, atlasHeight, (out / "atlas.png").string())) {
    std::fprintf(stderr, "capture-frame: cannot write the atlas: %s\n", SDL_GetError());
    return 1;
  }

  nlohmann::json vertices = nlohmann::json::array();
  int others = 0;  // blends the page draws as plain alpha
  for (const engine::Quad& q : queue.quads()) {
    const Picture& p = pictures[q.texture];
    const bool adds = q.blend == engine::BlendMode::Additive;
    others += !adds && q.blend != engine::BlendMode::Alpha;
    for (const engine::Vertex& v : q.v) {
      // Flat colours take the middle of the white corner.
      const float u = q.texture ? p.x + v.u * p.width : p.x + 1;
      const float t = q.texture ? p.y + v.v * p.height : p.y + 1;
      vertices.insert(vertices.end(), {v.pos.x, v.pos.y, u / kAtlasWidth, t / atlasHeight,
                                       v.color.r, v.color.g, v.color.b, v.color.a, adds ? 1 : 0});
    }
  }
  const nlohmann::json frame = {{"design", {960, 640}},
                                {"buffer", {width, height}},
                                {"atlas", {kAtlasWidth, atlasHeight}},
                                {"pictures", pictures.size() - 1},
                                {"quads", queue.quads().size()},
                                {"vertices", vertices}};
  std::ofstream(out / "frame.json") << frame.dump();
  std::printf("capture-frame: %zu quads of %zu pictures (%d in other blends), atlas %d x %d\n",
              queue.quads().size(), pictures.size() - 1, others, kAtlasWidth, atlasHeight);
  return 0;
}
