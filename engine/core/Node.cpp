/*
 * Keeps a tree of reference-counted nodes, caches their transforms, and hands their actions and
 * timers to the Scheduler while they run. A parent owns its children through RefPtr, and the
 * child's link back is a plain pointer. running_ decides whether new work goes to the scheduler at
 * once or waits in the node's own lists until onEnter(). Drawing starts at visit() and goes down
 * through visitUnder(), where version numbers tell a node whether its parent's world transform has
 * changed. Calls into game code can change the tree, so the walks that make them go over a copied
 * child list and check again.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Trig.h"

namespace engine {

namespace {

Scheduler& scheduler() {
  return Engine::get().scheduler();
}

// The children as they are now: walks call out to code that may change the list.
std::vector<RefPtr<Node>> snapshot(const std::vector<RefPtr<Node>>& children) {
  return children;
}

}  // namespace

RefPtr<Node> Node::create() {
  return makeRef<Node>();
}

Node::~Node() {
  // parent_ is a plain pointer and a child may outlive this node through another RefPtr, so the
  // link is cut here.
  for (const auto& child : children_) child->parent_ = nullptr;
}

bool Node::init() {
  return true;
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(const RefPtr<Node>& child, int z) {
  // The null test is needed here because the child's tag is read before the other overload can
  // refuse a null child.
  addChild(child, z, child ? child->tag_ : -1);
}

void Node::addChild(const RefPtr<Node>& child, int z, int tag) {
  if (!child) return;
  if (child->parent_ || child.get() == this) {
    Engine::get().log().warn("a node was added to a second parent; the second add is ignored");
    return;
  }
  child->z_ = z;
  child->tag_ = tag;
  child->parent_ = this;
  child->worldDirty_ = true;  // its world is now under this node
  // insertChild() sorts by z_, so z_ has to be set by now; parent_ is set before onEnter() so that
  // code run there finds the parent.
  insertChild(child);
  if (running_) child->onEnter();
}

void Node::insertChild(const RefPtr<Node>& child) {
  // upper_bound gives the place after all equal values: with z values 0, 0, 1 a new 0 goes in at
  // index 2.
  const auto at = std::upper_bound(children_.begin(), children_.end(), child->z_,
                                   [](int z, const RefPtr<Node>& c) { return z < c->z_; });
  children_.insert(at, child);
}

void Node::removeFromParent(bool cleanup) {
  // When the parent held the last reference, this node is destroyed before the call returns.
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  const auto at = std::find(children_.begin(), children_.end(), child);
  if (at == children_.end()) return;
  // The list may hold the last reference; keep carries the child through its callbacks and the
  // erase. parent_ is cleared last, so onExit() can still reach the parent.
  RefPtr<Node> keep = *at;
  if (keep->running_) keep->onExit();
  if (cleanup) keep->cleanup();
  // onExit may have changed the list; find the child again.
  std::erase(children_, keep);
  keep->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // A child that an earlier removal has already taken out is not found by removeChild() and is
  // passed over.
  for (const auto& child : snapshot(children_)) removeChild(child.get(), cleanup);
}

Node* Node::childByTag(int tag) const {
  for (const auto& child : children_)
    if (child->tag_ == tag) return child.get();
  return nullptr;
}

// --- properties ---------------------------------------------------------------------------

void Node::transformChanged() {
  // Descendants are not marked: they notice at the next draw, when this node's worldVersion_ has
  // gone up.
  localDirty_ = true;
  worldDirty_ = true;
}

void Node::setPosition(Vec2 p) {
  if (p == position_) return;
  position_ = p;
  transformChanged();
}
void Node::setAnchor(Vec2 a) {
  if (a == anchor_) return;
  anchor_ = a;
  transformChanged();
}
void Node::setContentSize(Size s) {
  if (s == contentSize_) return;
  contentSize_ = s;
  transformChanged();
}

void Node::setZOrder(int z) {
  // An unchanged z leaves the node's place among its equals alone; a changed one puts it after the
  // siblings that already have that z.
  if (z == z_) return;
  z_ = z;
  if (!parent_) return;
  // The parent's entry may be the last reference, and erasing it would destroy this node before it
  // is inserted again.
  RefPtr<Node> keep(this);
  std::erase(parent_->children_, keep);
  parent_->insertChild(keep);
}

void Node::setScale(float s) {
  scaleX_ = scaleY_ = s;
  transformChanged();
}
void Node::setScaleX(float s) {
  scaleX_ = s;
  transformChanged();
}
void Node::setScaleY(float s) {
  scaleY_ = s;
  transformChanged();
}
void Node::setRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  transformChanged();
}
void Node::setOrbitAngle(float degrees) {
  orbitAngle_ = degrees;
  transformChanged();
}

// --- transforms ---------------------------------------------------------------------------

const Transform& Node::nodeToParent() const {
  if (!localDirty_) return local_;
  localDirty_ = false;
  // The absolute value keeps the picture from mirroring past 90 degrees: 60 and 120 both give half
  // the width.
  const float squash = orbitAngle_ == 0 ? 1 : std::fabs(Trig::cosDegrees(orbitAngle_));
  const float sx = scaleX_ * squash, sy = scaleY_;
  const float c = Trig::cosDegrees(rotation_), s = Trig::sinDegrees(rotation_);
  // position * clockwise rotation * scale * (minus the anchor point)
  Transform t{c * sx, -s * sx, s * sy, c * sy, 0, 0};
  // The anchor point has to land on position_. With size 100x40, anchor (0.5, 0.5), position (200,
  // 100) and no turn or scale, ap is (50, 20) and the origin goes to (150, 80).
  const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
  t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
  local_ = t;
  return local_;
}

Transform Node::nodeToWorld() const {
  Transform t = nodeToParent();
  // Built from the local transforms rather than from world_, which is as old as the last draw.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParent() * t;
  return t;
}

Vec2 Node::toWorld(Vec2 local) const {
  return nodeToWorld().apply(local);
}
Vec2 Node::toLocal(Vec2 world) const {
  return nodeToWorld().inverse().apply(world);
}

Rect Node::boundingBox() const {
  // A negative scale makes w or h negative, hence the min and fabs: width 100, scaleX -1, anchor 0
  // and x 10 give a box from -90, 100 wide.
  const float w = contentSize_.width * scaleX_, h = contentSize_.height * scaleY_;
  const float x = position_.x - anchor_.x * w, y = position_.y - anchor_.y * h;
  return {std::min(x, x + w), std::min(y, y + h), std::fabs(w), std::fabs(h)};
}

void Node::blinkBegan() {
  if (blinks_++ == 0) visibleBeforeBlinks_ = visible_;
}

void Node::blinkEnded() {
  // An end without a beginning does nothing. A setVisible() made during the blinks is overwritten
  // when the last one ends.
  if (blinks_ > 0 && --blinks_ == 0) visible_ = visibleBeforeBlinks_;
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(const RefPtr<Action>& action) {
  if (!action) return nullptr;
  action->owner_ = this;
  action->started_ = false;
  actions_.push_back(action);
  // On a node that is not running the action waits in actions_ until onEnter().
  if (running_) scheduler().actions.add(action.get());
  return action.get();
}

void Node::stopAllActions() {
  // stop() may run game code; the list is taken first so nothing stopped comes back.
  const auto stopped = std::exchange(actions_, {});
  // An action that stop() starts on this node goes into the emptied actions_ and is kept.
  for (const auto& action : stopped) {
    ScheduleList<Action>::drop(action.get());
    action->stop();
  }
}

void Node::stopAction(Action* action) {
  // The pointer is compared, not followed, so an action no longer in the list is ignored.
  const auto at = std::find(actions_.begin(), actions_.end(), action);
  if (at == actions_.end()) return;
  RefPtr<Action> keep = *at;
  actions_.erase(at);
  ScheduleList<Action>::drop(keep.get());
  keep->stop();
}

void Node::forgetAction(Action* action) {
  ScheduleList<Action>::drop(action);
  // Unlike stopAction(), this does not call stop(). The temporary RefPtr holds the action until
  // the erase is done.
  std::erase(actions_, RefPtr<Action>(action));
}

int Node::runningActionCount() const {
  return static_cast<int>(actions_.size());
}

// --- scheduling ---------------------------------------------------------------------------

void Node::scheduleUpdate() {
  if (updateTimer_) return;
  // Kept apart from timers_, so unschedule() and isScheduled() do not see it, but unscheduleAll()
  // does.
  updateTimer_ = RefPtr<Timer>(new Timer(this, "", 0, [this](float dt) { update(dt); }));
  if (running_) scheduler().updates.add(updateTimer_.get());
}

void Node::unscheduleUpdate() {
  if (!updateTimer_) return;
  ScheduleList<Timer>::drop(updateTimer_.get());
  updateTimer_ = nullptr;
}

void Node::update(float) {}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> fn) {
  unschedule(key);
  RefPtr<Timer> timer(new Timer(this, key, interval, std::move(fn)));
  timers_.push_back(timer);
  if (running_) scheduler().intervals.add(timer.get());
}

void Node::unschedule(const std::string& key) {
  // The predicate also takes the timer off the scheduler's list, before the vector lets go of it.
  std::erase_if(timers_, [&key](const RefPtr<Timer>& t) {
    if (t->key() != key) return false;
    ScheduleList<Timer>::drop(t.get());
    return true;
  });
}

bool Node::isScheduled(const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&key](const RefPtr<Timer>& t) { return t->key() == key; });
}

void Node::unscheduleAll() {
  unscheduleUpdate();
  for (const auto& t : timers_) ScheduleList<Timer>::drop(t.get());
  timers_.clear();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  for (const auto& child : snapshot(children_)) child->cleanup();
}

// --- time -------------------------------------------------------------------------------

void Node::setTimeScale(float scale) {
  // Setting 1 differs from setting nothing: under a parent at 0.5 such a node lives at 1.
  ownTime_ = true;
  // Time never runs backwards.
  timeScale_ = std::max(scale, 0.0f);
}

float Node::timeScale() const {
  // The nearest scale wins and nothing is multiplied: 2 under a parent's 0.5 gives 2.
  for (const Node* node = this; node; node = node->parent_)
    if (node->ownTime_) return node->timeScale_;
  return 1;
}

// --- lifecycle ----------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children are walked, so a child added by an onEnter() is entered by addChild()
  // itself; the loop then skips whatever already runs, has moved away, or is left when this node
  // has itself exited.
  running_ = true;
  Scheduler& s = scheduler();
  for (const auto& action : actions_) s.actions.add(action.get());
  if (updateTimer_) s.updates.add(updateTimer_.get());
  for (const auto& t : timers_) s.intervals.add(t.get());
  for (const auto& child : snapshot(children_))
    if (child->parent_ == this && !child->running_ && running_) child->onEnter();
}

void Node::onExit() {
  running_ = false;
  // Dropped from the scheduler but kept in the node's lists, from which onEnter() resumes them.
  for (const auto& action : actions_) ScheduleList<Action>::drop(action.get());
  if (updateTimer_) ScheduleList<Timer>::drop(updateTimer_.get());
  for (const auto& t : timers_) ScheduleList<Timer>::drop(t.get());
  for (const auto& child : snapshot(children_))
    if (child->parent_ == this && child->running_) child->onExit();
}

// --- drawing ------------------------------------------------------------------------------

void Node::draw(RenderQueue&, const Transform&) {}

void Node::visit(RenderQueue& queue, const Transform& parentWorld) {
  if (!visible_) return;
  // Walked from outside the tree: the one product is cheaper than remembering the caller's.
  const Transform world = parentWorld * nodeToParent();
  // An unchanged world keeps its version, and the children then keep their cached transforms.
  if (worldDirty_ || !(world == world_)) {
    world_ = world;
    ++worldVersion_;
  }
  // Drawn under its parent next time, its world is to be made from the parent's again.
  worldDirty_ = parent_ != nullptr;
  drawSubtree(queue);
}

void Node::visitUnder(RenderQueue& queue, const Node& parent) {
  if (!visible_) return;
  // If the parent goes from version 3 to 4, a child made under 3 remakes its world and raises its
  // own version, which carries the change down. Versions of two parents can be equal by chance, so
  // addChild() sets worldDirty_ as well. A hidden node returns earlier and catches up when shown.
  if (worldDirty_ || parentVersion_ != parent.worldVersion_) {
    world_ = parent.world_ * nodeToParent();
    worldDirty_ = false;
    parentVersion_ = parent.worldVersion_;
    ++worldVersion_;
  }
  drawSubtree(queue);
}

void Node::drawSubtree(RenderQueue& queue) {
  // i is shared by both loops and relies on the z order: children at -1, 0, 2 draw as -1, this
  // node, 0, 2.
  size_t i = 0;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visitUnder(queue, *this);
  draw(queue, world_);
  for (; i < children_.size(); ++i) children_[i]->visitUnder(queue, *this);
}

}  // namespace engine
