#pragma once
// The picture behind a run: a fixed backdrop and three bands of two tiles each (far, middle,
// ground) scrolling left at different speeds for depth. Stays fixed on the screen; the run
// scene moves its tiles by what the hero has just covered, or it scrolls by itself after
// autoRun(). changeBG() tints the far and middle bands step by step toward dusk.

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

class SurviceBackground : public engine::Layer {
 public:
  static engine::RefPtr<SurviceBackground> create();
  bool init() override;
  // Creates the seven sprites with this stage's pictures.
  virtual void initImages();
  // Last step of the set-up: this stage's adjustments of the layout.
  virtual void config();

  // Wraps the tiles that have left the screen, then scrolls when auto-running.
  void update(float dt) override;
  // Moves the bands by their shares of the ground displacement dx (negative: left).
  void updatePos(float dx);
  void changeBG();
  void autoRun();

  engine::RefPtr<engine::Sprite> midTileA, midTileB;
  engine::RefPtr<engine::Sprite> backdrop;
  engine::RefPtr<engine::Sprite> groundTileA, groundTileB;
  engine::RefPtr<engine::Sprite> farTileA, farTileB;
  bool autoRunning = false;
  int tintStep = 0;

  static constexpr float kFarMidWrapAt = -857;
  static constexpr float kFarMidPeriod = 3418;
  static constexpr float kGroundWrapAt = -482;
  static constexpr float kGroundPeriod = 1920;
  static constexpr int kMaxTintStep = 50;

 protected:
  SurviceBackground() = default;
  void makeImages(const char* backdropFile, const char* farFile, const char* midFile,
                  const char* groundFile);
  // Moves both far tiles up by dy (down when negative).
  void raiseFarBand(float dy);

 private:
  void addTwins();
  // A copy of the tile's picture `offset` to its side, moving with it.
  static void addTwin(engine::Sprite& tile, float offset);

  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
