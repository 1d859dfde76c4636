#pragma once
// The scene-graph node: transform, look properties, children, actions and scheduled
// callbacks. A node steps (actions, update, intervals) only while it is part of the running
// screen; actions and schedules set up earlier wait and start when it is added. A screen
// pushed under another is not running either: its nodes pause and resume on pop.
// Removing with cleanup stops the subtree's actions and schedules for good; without cleanup
// they only pause while the node is detached and go on if it is added again.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Timer.h"

namespace engine {

class RenderQueue;

class Node : public Ref {
 public:
  static RefPtr<Node> create();
  ~Node() override;

  // Set-up run by create(); subclasses call the base first and return false on failure.
  virtual bool init();

  // --- tree -------------------------------------------------------------------------
  // Children with equal z keep the order in which they were added (drawn first = below).
  void addChild(const RefPtr<Node>& child, int z = 0);
  void addChild(const RefPtr<Node>& child, int z, int tag);
  // cleanup = true also stops the node's (and its subtree's) actions and schedules for good.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* parent() const { return parent_; }
  Node* childByTag(int tag) const;
  const std::vector<RefPtr<Node>>& children() const { return children_; }

  // --- properties ---------------------------------------------------------------------
  Vec2 position() const { return position_; }
  float x() const { return position_.x; }
  float y() const { return position_.y; }
  void setPosition(Vec2 p);
  void setPosition(float px, float py) { setPosition({px, py}); }
  Vec2 anchor() const { return anchor_; }  // (0,0) bottom-left .. (1,1) top-right
  void setAnchor(Vec2 a);
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size s);
  int zOrder() const { return z_; }
  void setZOrder(int z);  // re-sorts within the parent, stable for equal z
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // How the node's picture goes on into the bands beside the design area, where it reaches
  // the design area's edges (BandFill; sprites and colour layers): not at all, every way (a
  // backdrop, a cover of the whole screen), or only above and below (a strip that scrolls
  // sideways, whose tiles fill the sides themselves).
  enum class Bands { None, All, AboveAndBelow };
  Bands fillsBands() const { return fillsBands_; }
  void setFillsBands(bool on) { fillsBands_ = on ? Bands::All : Bands::None; }
  void setFillsBands(Bands how) { fillsBands_ = how; }
  // Blinks that overlap share one memory of the visibility from before the first began; the
  // last to end (or be stopped) puts it back.
  void blinkBegan();
  void blinkEnded();
  // Opacity and colour tint belong to this node only; they do not cascade to children.
  uint8_t opacity() const { return opacity_; }
  void setOpacity(uint8_t o) { opacity_ = o; }
  Color3B color() const { return color_; }
  void setColor(Color3B c) { color_ = c; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  float scale() const { return scaleX_; }
  void setScale(float s);
  void setScaleX(float s);
  void setScaleY(float s);
  // Degrees, positive turns clockwise on screen.
  float rotation() const { return rotation_; }
  void setRotation(float degrees);
  // Mirroring of the node's own picture (not of its children).
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void setFlipX(bool f) { flipX_ = f; }
  void setFlipY(bool f) { flipY_ = f; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  // Extra 3D-looking squash used by the orbit-camera turn: the picture's width is scaled by
  // cos(angle) around the anchor (edge-on at 90 degrees). 0 = flat.
  float orbitAngle() const { return orbitAngle_; }
  void setOrbitAngle(float degrees);

  // --- transforms ---------------------------------------------------------------------
  // Kept until a property they depend on changes; drawing also keeps each node's world
  // transform and remakes it only when the node or one of its ancestors changed.
  const Transform& nodeToParent() const;
  Transform nodeToWorld() const;
  Vec2 toWorld(Vec2 local) const;
  Vec2 toLocal(Vec2 world) const;
  // Box of the content in parent coordinates (scale and anchor applied, rotation ignored).
  Rect boundingBox() const;

  // --- actions ------------------------------------------------------------------------
  Action* runAction(const RefPtr<Action>& action);
  // Stops every action of this node (pending call-backs included); schedules stay.
  void stopAllActions();
  void stopAction(Action* action);
  int runningActionCount() const;

  // --- scheduling ---------------------------------------------------------------------
  // update(dt) every step, in the order nodes were scheduled.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);
  // fn(dt) every `interval` seconds (0 = every step) under `key`; replaces an earlier one
  // with the same key. fn may unschedule itself.
  void schedule(const std::string& key, float interval, std::function<void(float)> fn);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAll();

  // --- time ---------------------------------------------------------------------------
  // The share of real time the node lives at: its actions, animations, update and intervals
  // all get each step's dt times it (0 holds them still). A node without a scale of its own
  // lives at its parent's, so one scale on a screen's layer slows all of it; a node given its
  // own (a panel over a slowed field) keeps that one whatever its parents'.
  void setTimeScale(float scale);
  float timeScale() const;

  // --- lifecycle ----------------------------------------------------------------------
  // onEnter: the node became part of the running screen; onExit: it stopped being so
  // (removed, or its screen was suspended or replaced). Overrides call the base.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }

  // --- drawing ------------------------------------------------------------------------
  // Draws this node's own picture; children are drawn by visit(): children with negative z
  // first, then the node, then the rest, in z order. An invisible node hides its subtree.
  virtual void draw(RenderQueue& queue, const Transform& world);
  void visit(RenderQueue& queue, const Transform& parentWorld);

 protected:
  Node() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);

 private:
  friend class Scheduler;
  void insertChild(const RefPtr<Node>& child);  // keeps children sorted by z, stable
  void cleanup();                               // stop actions and schedules of this subtree
  void forgetAction(Action* action);            // it finished
  void transformChanged();
  void visitUnder(RenderQueue& queue, const Node& parent);
  void drawSubtree(RenderQueue& queue);  // the node at world_, its children in z order

  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  Vec2 position_;
  Vec2 anchor_{0, 0};
  Size contentSize_;
  int z_ = 0;
  bool visible_ = true;
  Bands fillsBands_ = Bands::None;
  int blinks_ = 0;
  bool visibleBeforeBlinks_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  float orbitAngle_ = 0;
  bool flipX_ = false, flipY_ = false;
  int tag_ = -1;
  bool running_ = false;
  bool ownTime_ = false;  // timeScale_ is the node's own, not its parent's
  float timeScale_ = 1;

  mutable Transform local_;  // nodeToParent(), valid unless localDirty_
  mutable bool localDirty_ = true;
  bool worldDirty_ = true;      // world_ needs remaking whatever the parent did
  Transform world_;             // as drawn last
  uint32_t worldVersion_ = 0;   // counts the changes of world_, for the children
  uint32_t parentVersion_ = 0;  // the parent's worldVersion_ that world_ was made under

  std::vector<RefPtr<Action>> actions_;
  RefPtr<Timer> updateTimer_;
  std::vector<RefPtr<Timer>> timers_;
};

}  // namespace engine
