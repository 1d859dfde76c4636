/*
 * Implements the actions that change a node over time or at once, and the groups that combine
 * them. An action is started on a target and then stepped with elapsed seconds; step() returns the
 * part of that time it did not use, which lets a sequence or a repeat pass it on without losing
 * time between parts. Timed turns seconds into a fraction for update(), and Instant calls run()
 * once and uses no time. start() resets an action's progress, so one object can be run again,
 * which is how RepeatForever works. The Act functions at the end are the way to create them.
 */
#include "engine/core/Act.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {

// An action that runs over `duration` seconds; update(t) sees t in 0..1.
class Timed : public Action {
 public:
  // Negative durations become 0, which finishes on the first step.
  explicit Timed(float duration) : duration_(std::max(0.0f, duration)) {}
  void start(Node* target) override {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
    begin();
  }
  float step(float dt) override {
    // A finished action uses no time, so all of it goes back to the caller.
    if (done_) return dt;
    elapsed_ += dt;
    // The epsilon lets a sum of float steps that falls just short of the duration still count as
    // finished. It also means a zero duration is done here, so the division below is not reached
    // with 0.
    done_ = elapsed_ + Scheduler::kTimeEpsilon >= duration_;
    update(done_ ? 1.0f : elapsed_ / duration_);
    // With a duration of 1 and two steps of 0.6, the second reaches 1.2, updates with exactly 1
    // and returns about 0.2. The max covers an end reached through the epsilon, where the
    // difference is slightly negative.
    return done_ ? std::max(0.0f, elapsed_ - duration_) : 0;
  }
  bool isDone() const override { return done_; }
  float duration() const override { return duration_; }

 protected:
  virtual void begin() {}
  virtual void update(float t) = 0;

 private:
  float duration_;
  float elapsed_ = 0;
  bool done_ = false;
};

// An action that happens at once, when it is first stepped.
class Instant : public Action {
 public:
  void start(Node* target) override {
    Action::start(target);
    done_ = false;
  }
  float step(float dt) override {
    if (!done_) {
      // Set before run(), so code called from there already sees this action as done and stepping
      // it again would not run it twice.
      done_ = true;
      run();
    }
    return dt;
  }
  bool isDone() const override { return done_; }
  float duration() const override { return 0; }

 protected:
  virtual void run() = 0;

 private:
  bool done_ = false;
};

// Moves along an offset path from where the node is, applying only the change of the offset
// at each step so that moves running side by side add up.
class OffsetMove : public Timed {
 public:
  using Timed::Timed;

 protected:
  // The whole offset from the start at fraction `t`, not the change since the last step; update()
  // takes the difference.
  virtual Vec2 offset(float t) const = 0;
  void begin() override { last_ = {}; }
  void update(float t) override {
    const Vec2 now = offset(t);
    target()->setPosition(target()->position() + (now - last_));
    last_ = now;
  }

 private:
  Vec2 last_;
};

class MoveBy : public OffsetMove {
 public:
  MoveBy(float duration, Vec2 delta) : OffsetMove(duration), delta_(delta) {}

 protected:
  Vec2 offset(float t) const override { return delta_ * t; }

 private:
  Vec2 delta_;
};

class JumpBy : public OffsetMove {
 public:
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : OffsetMove(duration), delta_(delta), height_(height), jumps_(std::max(1, jumps)) {}

 protected:
  // Each hop is the parabola 4f(1 - f), which is 0 at both ends and 1 in the middle. With 2 jumps,
  // t = 0.25 gives hop = 0.5 and f = 0.5, so the node is a full `height_` above the straight path;
  // at t = 1, f is 0 and it lands on `delta_`.
  Vec2 offset(float t) const override {
    const float hop = t * static_cast<float>(jumps_);
    const float f = hop - std::floor(hop);
    return {delta_.x * t, delta_.y * t + height_ * 4 * f * (1 - f)};
  }

 private:
  Vec2 delta_;
  float height_;
  int jumps_;
};

// Writes absolute positions worked out from where the node stood at the start, so unlike an
// OffsetMove it overwrites what other moves did in between.
class MoveTo : public Timed {
 public:
  MoveTo(float duration, Vec2 to) : Timed(duration), to_(to) {}

 protected:
  void begin() override { from_ = target()->position(); }
  void update(float t) override { target()->setPosition(from_ + (to_ - from_) * t); }

 private:
  Vec2 to_, from_;
};

class ScaleTo : public Timed {
 public:
  ScaleTo(float duration, float sx, float sy) : Timed(duration), toX_(sx), toY_(sy) {}

 protected:
  // Read at each start, not at construction, so inside a sequence the scaling begins from whatever
  // earlier parts left behind.
  void begin() override {
    fromX_ = target()->scaleX();
    fromY_ = target()->scaleY();
  }
  void update(float t) override {
    target()->setScaleX(fromX_ + (toX_ - fromX_) * t);
    target()->setScaleY(fromY_ + (toY_ - fromY_) * t);
  }

 private:
  float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class RotateBy : public Timed {
 public:
  RotateBy(float duration, float degrees) : Timed(duration), degrees_(degrees) {}

 protected:
  void begin() override { last_ = 0; }
  // Adds only the turn since the last step, so other rotations running alongside add up with it.
  // The steps sum to `degrees_` because the last `t` is 1.
  void update(float t) override {
    target()->setRotation(target()->rotation() + degrees_ * (t - last_));
    last_ = t;
  }

 private:
  float degrees_;
  float last_ = 0;
};

class FadeTo : public Timed {
 public:
  // from < 0: from the opacity the node has when the fade starts.
  FadeTo(float duration, int from, uint8_t to) : Timed(duration), from_(from), to_(to) {}

 protected:
  // Only records the starting opacity; the node itself first changes in update().
  void begin() override { start_ = from_ >= 0 ? static_cast<float>(from_) : target()->opacity(); }
  void update(float t) override {
    // Rounded to the nearest step: halfway from 0 to 255 is 127.5, which becomes 128.
    target()->setOpacity(static_cast<uint8_t>(std::lround(start_ + (to_ - start_) * t)));
  }

 private:
  int from_;
  float to_;
  float start_ = 0;
};

// Ends by restoring the visibility from before it began, or, when blinks overlap, from before
// the first of them began (the node keeps that).
class Blink : public Timed {
 public:
  Blink(float duration, int times) : Timed(duration), times_(std::max(1, times)) {}
  void stop() override { end(); }

 protected:
  void begin() override {
    end();  // a repeat begins again
    target()->blinkBegan();
    blinking_ = true;
  }
  // Each blink is hidden for the first half of its slice and shown for the second. With 2 blinks a
  // slice is 0.5, so t = 0.1 hides the node and t = 0.3 shows it. The end is handled apart, since
  // there the earlier visibility comes back instead.
  void update(float t) override {
    if (t >= 1) {
      end();
      return;
    }
    const float slice = 1.0f / static_cast<float>(times_);
    target()->setVisible(std::fmod(t, slice) > slice / 2);
  }

 private:
  // Reached from begin(), the last update and stop(), possibly more than once. `blinking_` makes
  // sure that each blinkBegan() is matched by a single blinkEnded(), which overlapping blinks rely
  // on.
  void end() {
    if (!blinking_ || !target()) return;
    blinking_ = false;
    target()->blinkEnded();
  }
  int times_;
  bool blinking_ = false;
};

// Changes nothing; Timed's clock alone makes the parts after it in a sequence wait.
class Delay : public Timed {
 public:
  using Timed::Timed;

 protected:
  void update(float) override {}
};

class OrbitCamera : public Timed {
 public:
  OrbitCamera(float duration, float angleZ, float deltaAngleZ)
      : Timed(duration), angleZ_(angleZ), delta_(deltaAngleZ) {}

 protected:
  // Sets the angle outright from `angleZ_`, whatever angle the node had before.
  void update(float t) override { target()->setOrbitAngle(angleZ_ + delta_ * t); }

 private:
  float angleZ_, delta_;
};

class Call : public Instant {
 public:
  explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}

 protected:
  void run() override {
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

class SetVisible : public Instant {
 public:
  explicit SetVisible(bool visible) : visible_(visible) {}

 protected:
  void run() override { target()->setVisible(visible_); }

 private:
  bool visible_;
};

class RemoveSelf : public Instant {
 protected:
  // Instant::step reads no member after run() returns, so nothing there depends on what the
  // removal does to this action.
  void run() override { target()->removeFromParent(true); }
};

// Base of the actions made of others: stopping one stops the parts running.
class Group : public Action {
 public:
  explicit Group(std::vector<RefPtr<Action>> parts) : parts_(std::move(parts)) {
    // Null parts are dropped here, so the loops in the groups need no checks.
    std::erase(parts_, nullptr);
  }

 protected:
  std::vector<RefPtr<Action>> parts_;
  bool stopped_ = false;  // a callback inside stopped the whole group
};

class Sequence : public Group {
 public:
  using Group::Group;
  void start(Node* target) override {
    Action::start(target);
    index_ = 0;
    begun_ = false;
    stopped_ = false;
  }
  // Runs as many parts as the time allows, each getting what the one before left over. For delays
  // of 0.5 and 1 stepped by 0.7, the first returns 0.2 and the second has used that 0.2 when the
  // step ends. An instant part returns its time untouched, so a callback and the part after it run
  // in the same step.
  float step(float dt) override {
    // A callback in a part may drop the last outside reference to this group; this one keeps it
    // alive until the step returns.
    RefPtr<Action> keep(this);
    float left = dt;
    while (index_ < parts_.size() && !stopped_) {
      Action* part = parts_[index_].get();
      if (!begun_) {
        part->start(target());
        begun_ = true;
      }
      left = part->step(left);
      // `stopped_` is looked at again because the part just stepped may have stopped the group. An
      // unfinished part has used up all the time, hence 0.
      if (stopped_ || !part->isDone()) return 0;
      ++index_;
      begun_ = false;
    }
    return left;
  }
  bool isDone() const override { return stopped_ || index_ >= parts_.size(); }
  void stop() override {
    stopped_ = true;
    // Only the current part can be running: earlier ones are done and later ones have not been
    // started.
    if (begun_ && index_ < parts_.size()) parts_[index_]->stop();
  }
  float duration() const override {
    float total = 0;
    // An endless part reports -1, which counts as 0 here so that it does not shorten the total.
    for (const auto& part : parts_) total += std::max(0.0f, part->duration());
    return total;
  }

 private:
  size_t index_ = 0;
  bool begun_ = false;
};

class Spawn : public Group {
 public:
  using Group::Group;
  void start(Node* target) override {
    Action::start(target);
    stopped_ = false;
    // All parts start together, before any is stepped, so each reads its starting values from the
    // node as it is now.
    for (const auto& part : parts_) part->start(target);
  }
  float step(float dt) override {
    RefPtr<Action> keep(this);
    float left = dt;
    for (const auto& part : parts_) {
      if (stopped_) return 0;
      if (part->isDone()) continue;
      // Each part gets the full `dt`, and the group's leftover is that of its longest part. Delays
      // of 0.3 and 0.5 stepped by 0.6 return 0.3 and 0.1, so about 0.1 is left over.
      left = std::min(left, part->step(dt));
    }
    return isDone() ? left : 0;
  }
  void stop() override {
    stopped_ = true;
    for (const auto& part : parts_)
      if (!part->isDone()) part->stop();
  }
  // An empty group is done at once, as all_of is true for no parts.
  bool isDone() const override {
    return stopped_ || std::all_of(parts_.begin(), parts_.end(),
                                   [](const RefPtr<Action>& p) { return p->isDone(); });
  }
  float duration() const override {
    float longest = 0;
    for (const auto& part : parts_) longest = std::max(longest, part->duration());
    return longest;
  }
};

class RepeatForever : public Action {
 public:
  // `inner` must not be null, as it is used unchecked; Act::repeatForever sees to that.
  explicit RepeatForever(RefPtr<Action> inner) : inner_(std::move(inner)) {}
  void start(Node* target) override {
    Action::start(target);
    stopped_ = false;
    inner_->start(target);
  }
  // Time left at the end of one round goes into the next, so the rhythm does not drift with the
  // step length. An inner action of 0.5 stepped by 1.2 finishes twice and starts its third round
  // with about 0.2 gone.
  float step(float dt) override {
    RefPtr<Action> keep(this);
    float left = dt;
    // An inner action with no length runs once a step, never in a tight loop.
    while (!stopped_) {
      left = inner_->step(left);
      if (stopped_ || !inner_->isDone()) break;
      // Restarted before the test below, so when the loop ends there the next step finds the inner
      // action ready to run.
      inner_->start(target());
      if (left <= 0 || inner_->duration() <= 0) break;
    }
    return 0;
  }
  bool isDone() const override { return stopped_; }
  void stop() override {
    stopped_ = true;
    inner_->stop();
  }
  // Negative stands for no end.
  float duration() const override { return -1; }

 private:
  RefPtr<Action> inner_;
  bool stopped_ = false;
};

}  // namespace

RefPtr<Action> Act::moveTo(float duration, Vec2 to) {
  return RefPtr<Action>(new MoveTo(duration, to));
}
RefPtr<Action> Act::moveBy(float duration, Vec2 delta) {
  return RefPtr<Action>(new MoveBy(duration, delta));
}
RefPtr<Action> Act::jumpBy(float duration, Vec2 delta, float height, int jumps) {
  return RefPtr<Action>(new JumpBy(duration, delta, height, jumps));
}
RefPtr<Action> Act::scaleTo(float duration, float scale) {
  return scaleTo(duration, scale, scale);
}
RefPtr<Action> Act::scaleTo(float duration, float scaleX, float scaleY) {
  return RefPtr<Action>(new ScaleTo(duration, scaleX, scaleY));
}
RefPtr<Action> Act::rotateBy(float duration, float degrees) {
  return RefPtr<Action>(new RotateBy(duration, degrees));
}
// Starts from 0 whatever the node's opacity, so an opaque node drops to nearly nothing on the
// first short step. fadeOut likewise starts from 255; fadeTo goes on from the present value.
RefPtr<Action> Act::fadeIn(float duration) {
  return RefPtr<Action>(new FadeTo(duration, 0, 255));
}
RefPtr<Action> Act::fadeOut(float duration) {
  return RefPtr<Action>(new FadeTo(duration, 255, 0));
}
RefPtr<Action> Act::fadeTo(float duration, uint8_t opacity) {
  return RefPtr<Action>(new FadeTo(duration, -1, opacity));
}
RefPtr<Action> Act::blink(float duration, int times) {
  return RefPtr<Action>(new Blink(duration, times));
}
RefPtr<Action> Act::delay(float duration) {
  return RefPtr<Action>(new Delay(duration));
}
RefPtr<Action> Act::callback(std::function<void()> fn) {
  return RefPtr<Action>(new Call(std::move(fn)));
}
RefPtr<Action> Act::show() {
  return RefPtr<Action>(new SetVisible(true));
}
RefPtr<Action> Act::hide() {
  return RefPtr<Action>(new SetVisible(false));
}
RefPtr<Action> Act::removeSelf() {
  return RefPtr<Action>(new RemoveSelf());
}
RefPtr<Action> Act::sequence(std::vector<RefPtr<Action>> actions) {
  return RefPtr<Action>(new Sequence(std::move(actions)));
}
RefPtr<Action> Act::spawn(std::vector<RefPtr<Action>> actions) {
  return RefPtr<Action>(new Spawn(std::move(actions)));
}
RefPtr<Action> Act::repeatForever(const RefPtr<Action>& action) {
  // The null returned here can be passed to sequence() or spawn(), which drop null parts.
  if (!action) return nullptr;
  return RefPtr<Action>(new RepeatForever(action));
}
// Only the duration and the two z angles have an effect; the unnamed arguments are ignored.
RefPtr<Action> Act::orbitCamera(float duration, float, float, float angleZ, float deltaAngleZ,
                                float, float) {
  return RefPtr<Action>(new OrbitCamera(duration, angleZ, deltaAngleZ));
}

}  // namespace engine
