/*
 * Draws a rectangle of a texture as the node's picture and, when an animation is set, changes that
 * picture over time. Files, atlas rectangles and animation frames all pass through setTexture,
 * which keeps the content size equal to the rectangle. One Timer per sprite drives the animation:
 * while it is listed in the scheduler, its callback adds up elapsed time and showFrame applies the
 * frame for that time. Entering the running screen lists the timer, and leaving drops it.
 */
#include "engine/core/Sprite.h"

#include <utility>

#include "engine/core/Animation.h"
#include "engine/core/BandFill.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {

Rect whole(const RefPtr<Texture>& texture) {
  return texture ? Rect(0, 0, texture->size().width, texture->size().height) : Rect();
}

}  // namespace

RefPtr<Sprite> Sprite::create() {
  return makeRef<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
  auto sprite = makeRef<Sprite>();
  if (!sprite || !sprite->initWithFile(file)) return nullptr;
  return sprite;
}

RefPtr<Sprite> Sprite::create(const RefPtr<Texture>& texture, Rect rect) {
  auto sprite = makeRef<Sprite>();
  if (!sprite || !sprite->initWithTexture(texture, rect)) return nullptr;
  return sprite;
}

Sprite::~Sprite() = default;

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchor({0.5f, 0.5f});
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  setPicture(file);
  return true;
}

bool Sprite::initWithTexture(const RefPtr<Texture>& texture, Rect rect) {
  setTexture(texture, rect);
  return true;
}

void Sprite::setTexture(const RefPtr<Texture>& texture, Rect rect) {
  texture_ = texture;
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setPicture(const std::string& file) {
  RefPtr<Texture> texture = Engine::get().textures().get(file);
  setTexture(texture, whole(texture));
}

void Sprite::playAnimation(const RefPtr<Animation>& animation) {
  if (!animation || animation->frames().empty()) return;
  animation_ = animation;
  animationTime_ = 0;
  // No frame has index -1, so showFrame(0) applies the first frame even if the previous animation
  // was also on its frame 0.
  animationFrame_ = -1;
  showFrame(0);
  if (!animationTimer_)
    animationTimer_ =
        RefPtr<Timer>(new Timer(this, "", 0, [this](float dt) { stepAnimation(dt); }));
  // A sprite that is not running yet is listed by onEnter instead.
  if (isRunning()) Engine::get().scheduler().animations.add(animationTimer_.get());
}

void Sprite::stopAnimation() {
  // Clearing the animation also keeps onEnter from listing the timer again.
  animation_ = nullptr;
  if (animationTimer_) ScheduleList<Timer>::drop(animationTimer_.get());
}

void Sprite::stepAnimation(float dt) {
  if (!animation_) return;
  animationTime_ += dt;
  showFrame(animation_->frameAt(animationTime_));
}

// Needs animation_ set, which both callers ensure. An unchanged index returns early, so a picture
// set by hand during a frame stays until the next one.
void Sprite::showFrame(int index) {
  if (index == animationFrame_ || index < 0 ||
      index >= static_cast<int>(animation_->frames().size()))
    return;
  animationFrame_ = index;
  const AnimationFrame& frame = animation_->frames()[static_cast<size_t>(index)];
  setTexture(frame.texture, frame.rect);
  setAnchor(frame.anchor);
}

void Sprite::onEnter() {
  Node::onEnter();
  if (animation_ && animationTimer_ && isRunning())
    Engine::get().scheduler().animations.add(animationTimer_.get());
}

void Sprite::onExit() {
  // Only the listing ends here: animation and elapsed time are kept, so the sprite resumes where
  // it left off when it enters again.
  if (animationTimer_) ScheduleList<Timer>::drop(animationTimer_.get());
  Node::onExit();
}

void Sprite::draw(RenderQueue& queue, const Transform& world) {
  if (!texture_) return;
  const Size size = texture_->size();
  // The sizes are divisors below.
  if (size.width <= 0 || size.height <= 0) return;
  // Pixels become fractions of the texture: a 64x64 rectangle at (64, 0) in a 256x128 texture
  // gives 0.25, 0, 0.5, 0.5.
  float uv[4] = {rect_.origin.x / size.width, rect_.origin.y / size.height,
                 (rect_.origin.x + rect_.size.width) / size.width,
                 (rect_.origin.y + rect_.size.height) / size.height};
  if (flipX()) std::swap(uv[0], uv[2]);
  if (flipY()) std::swap(uv[1], uv[3]);
  const Color3B tint = color();
  const Color4B colour{tint.r, tint.g, tint.b, opacity()};
  queue.pushRect(world, Rect(0, 0, rect_.size.width, rect_.size.height), texture_->id(), uv, colour,
                 blend_);
  if (fillsBands() != Bands::None)
    BandFill::continuePicture(queue, world, rect_.size, texture_->id(), uv, colour, blend_,
                              fillsBands() == Bands::All);
}

}  // namespace engine
