#include "scenery/SurviceBackground.h"

#include <algorithm>
#include <array>
#include <utility>

#include "services/AssetCatalog.h"

using engine::RefPtr;
using engine::Sprite;

namespace {

constexpr float kAutoRunSpeed = 100;
constexpr float kMidShare = 2.5f;
constexpr float kFarShare = 5.2f;
// Spacing of the two tiles of a band at set-up.
constexpr float kFarMidSpacing = 1710;
constexpr float kGroundSpacing = 960;

// Places the pair of a band: bottom-centre anchored, B `spacing` to the right of A.
void placePair(engine::Layer& layer, const RefPtr<Sprite>& a, const RefPtr<Sprite>& b,
               engine::Vec2 at, float spacing) {
  for (const RefPtr<Sprite>& tile : {a, b}) {
    tile->setAnchor({0.5f, 0});
    tile->setPosition(at);
    layer.addChild(tile);
    at.x += spacing;
  }
}

void wrap(Sprite& tile, float at, float period) {
  if (tile.x() <= at) tile.setPosition(tile.x() + period, tile.y());
}

}  // namespace

RefPtr<SurviceBackground> SurviceBackground::create() {
  return engine::makeRef<SurviceBackground>();
}

bool SurviceBackground::init() {
  if (!Layer::init()) return false;
  initImages();
  backdrop->setPosition(480, 320);
  backdrop->setFillsBands(true);
  addChild(backdrop);
  placePair(*this, farTileA, farTileB, {480, 220}, kFarMidSpacing);
  placePair(*this, midTileA, midTileB, {480, 40}, kFarMidSpacing);
  placePair(*this, groundTileA, groundTileB, {480, 0}, kGroundSpacing);
  addTwins();
  autoRunning = false;
  tintStep = 0;
  config();
  return true;
}

void SurviceBackground::addTwins() {
  // The two ground tiles are exactly one screen wide, so the band needs more than them
  // between a tile leaving the screen and its wrap (which comes up to a step's travel later).
  // Each ground tile also shows its picture one period to its right, where its wrap will put
  // it: the wrap then changes nothing on the screen. Beside a view that keeps its proportions
  // the window shows more than the design area, so every tile also shows its picture one
  // period to its left, where it stood before its last wrap: the left band is never empty.
  for (Sprite* tile : {farTileA.get(), farTileB.get(), midTileA.get(), midTileB.get()})
    addTwin(*tile, -kFarMidPeriod);
  for (Sprite* tile : {groundTileA.get(), groundTileB.get()}) {
    // The ground reaches the screen's bottom edge: below it (a home bar's band) it goes on.
    tile->setFillsBands(engine::Node::Bands::AboveAndBelow);
    addTwin(*tile, -kGroundPeriod);
    addTwin(*tile, kGroundPeriod);
  }
}

void SurviceBackground::addTwin(Sprite& tile, float offset) {
  if (!tile.texture()) return;
  auto twin = Sprite::create(RefPtr<engine::Texture>(tile.texture()), tile.textureRect());
  twin->setAnchor({0, 0});
  twin->setPosition(offset, 0);
  twin->setFillsBands(tile.fillsBands());
  tile.addChild(twin);
}

void SurviceBackground::makeImages(const char* backdropFile, const char* farFile,
                                   const char* midFile, const char* groundFile) {
  midTileA = Sprite::create(midFile);
  midTileB = Sprite::create(midFile);
  backdrop = Sprite::create(backdropFile);
  groundTileA = Sprite::create(groundFile);
  groundTileB = Sprite::create(groundFile);
  farTileA = Sprite::create(farFile);
  farTileB = Sprite::create(farFile);
}

void SurviceBackground::initImages() {
  makeImages(assets::kSuvBg1Jpg, assets::kBg3Png, assets::kBg2Png, assets::kBg4Bottom2Png);
}

void SurviceBackground::config() {}

void SurviceBackground::raiseFarBand(float dy) {
  for (Sprite* tile : {farTileA.get(), farTileB.get()})
    tile->setPosition(tile->x(), tile->y() + dy);
}

void SurviceBackground::update(float dt) {
  for (Sprite* tile : {farTileA.get(), farTileB.get(), midTileA.get(), midTileB.get()})
    wrap(*tile, kFarMidWrapAt, kFarMidPeriod);
  for (Sprite* tile : {groundTileA.get(), groundTileB.get()})
    wrap(*tile, kGroundWrapAt, kGroundPeriod);
  if (autoRunning) updatePos(-dt * kAutoRunSpeed);
}

void SurviceBackground::updatePos(float dx) {
  const std::array<std::pair<Sprite*, float>, 6> bands{{{midTileA.get(), dx / kMidShare},
                                                        {midTileB.get(), dx / kMidShare},
                                                        {farTileA.get(), dx / kFarShare},
                                                        {farTileB.get(), dx / kFarShare},
                                                        {groundTileA.get(), dx},
                                                        {groundTileB.get(), dx}}};
  for (const auto& [tile, shift] : bands) tile->setPosition(tile->x() + shift, tile->y());
}

void SurviceBackground::changeBG() {
  tintStep = std::min(tintStep + 1, kMaxTintStep);
  const engine::Color3B dusk{static_cast<uint8_t>(255 - 4 * tintStep),
                             static_cast<uint8_t>(255 - 2 * tintStep),
                             static_cast<uint8_t>(255 - tintStep)};
  // A tint stays on its node: the twins are tinted with their tiles.
  for (Sprite* tile : {midTileA.get(), midTileB.get(), farTileA.get(), farTileB.get()}) {
    tile->setColor(dusk);
    for (const auto& twin : tile->children()) twin->setColor(dusk);
  }
}

void SurviceBackground::autoRun() {
  scheduleUpdate();
  autoRunning = true;
}
