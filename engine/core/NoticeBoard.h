#pragma once
// Short notices to the player over whatever screen runs ("Progress can't be saved right now"),
// for what the game cannot fix by itself but the player should know. Each shows for a few
// seconds, one at a time in the order posted. The game draws them itself, in a TrueType font
// of the resources on a dark band near the top; a host with a notice area of its own (the
// browser's page) takes them instead, and nothing is drawn.

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class RenderQueue;
class TrueTypeLabel;

class NoticeBoard {
 public:
  static constexpr float kSeconds = 4;
  // Notices past this many waiting are dropped: the player reads a few, not a flood.
  static constexpr size_t kMaxWaiting = 4;

  using Host = std::function<void(const std::string& text)>;
  // `host` empty: the game draws the notices.
  explicit NoticeBoard(Host host = {});
  ~NoticeBoard();
  NoticeBoard(const NoticeBoard&) = delete;
  NoticeBoard& operator=(const NoticeBoard&) = delete;

  // Shows `text` once the notices before it have gone; the same text twice in a row shows
  // once.
  void post(const std::string& text);
  // `seconds` of play have passed.
  void advance(float seconds);
  // The notice the game shows now; empty when none.
  const std::string& current() const;
  // Draws the current notice over a `design` sized screen.
  void draw(RenderQueue& queue, Size design);

 private:
  Host host_;
  std::deque<std::string> waiting_;  // the first is the one showing
  float shown_ = 0;                  // how long it has shown
  RefPtr<TrueTypeLabel> label_;
};

}  // namespace engine
