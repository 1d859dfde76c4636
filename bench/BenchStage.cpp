/*
 * Starts an application with silent audio on the given backend and shows a scene with one sprite
 * per field sprite. sprites_ keeps the field's order, and sync() pairs the two by index, so a
 * field passed to it needs at least as many sprites as the one used for construction. sync() only
 * moves the sprites; drawFrame() draws them.
 */
#include "BenchStage.h"

#include "BenchAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SilentAudio.h"
#include "engine/core/TextureCache.h"

namespace {

class BenchApplication : public engine::Application {
 public:
  using Application::Application;
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

}  // namespace

BenchStage::BenchStage(std::unique_ptr<engine::Backend> backend, const SpriteField& field) {
  engine::EngineConfig config;
  // This call also writes the atlas if that has not happened yet, before the texture is requested
  // by file name further down.
  config.resourceDir = BenchAtlas::folder();
  config.dataDir = BenchAtlas::folder();
  app_ = std::make_unique<BenchApplication>(std::make_unique<engine::Engine>(
      std::move(backend), std::make_unique<engine::SilentAudio>(), config));
  app_->run();
  engine::Engine& e = app_->engine();
  e.log().setQuiet(true);
  auto atlas = e.textures().get(BenchAtlas::kFile);
  auto scene = engine::Scene::create();
  for (const FieldSprite& s : field.sprites()) {
    auto sprite = engine::Sprite::create(atlas, BenchAtlas::cell(s.cell));
    sprite->setAnchor({0.5f, 0.5f});
    scene->addChild(sprite);
    sprites_.push_back(sprite);
  }
  e.runScene(scene);
  // The sprites were created without a position or angle; this places them before the first frame.
  sync(field);
}

BenchStage::~BenchStage() = default;

engine::Engine& BenchStage::engine() {
  return app_->engine();
}

void BenchStage::sync(const SpriteField& field) {
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const FieldSprite& s = field.sprites()[i];
    sprites_[i]->setPosition(s.x, s.y);
    sprites_[i]->setRotation(s.angle);
  }
}

void BenchStage::drawFrame() {
  app_->engine().draw();
}
