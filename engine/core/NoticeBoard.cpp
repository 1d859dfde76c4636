/*
 * Queues short texts and shows the front one on a band that fades out, or passes them straight to
 * a host. post() fills the queue, advance() times the front text and removes it, and draw() paints
 * it. With a host the queue stays empty, so the other calls do nothing.
 */
#include "engine/core/NoticeBoard.h"

#include <algorithm>

#include "engine/core/RenderQueue.h"
#include "engine/core/TrueTypeLabel.h"

namespace engine {

namespace {

constexpr const char* kFont = "fonts/Arial-Bold.ttf";
constexpr float kPoints = 26;
constexpr float kPadding = 16;       // beside the text; half of it above and below
constexpr float kFromTop = 96;       // below the run's score line
constexpr float kFadeSeconds = 0.5;  // at the end of its time
constexpr float kMargin = 24;        // the band never reaches the screen's sides
constexpr float kWholePicture[4] = {0, 0, 1, 1};
constexpr Color4B kBand{0, 0, 0, 200};

}  // namespace

NoticeBoard::NoticeBoard(Host host) : host_(std::move(host)) {}

NoticeBoard::~NoticeBoard() = default;

void NoticeBoard::post(const std::string& text) {
  if (host_) {
    host_(text);
    return;
  }
  // Compared with the last in the queue alone: A, B, A are three notices. The one showing counts
  // towards kMaxWaiting.
  if (!waiting_.empty() && waiting_.back() == text) return;
  if (waiting_.size() < kMaxWaiting) waiting_.push_back(text);
}

void NoticeBoard::advance(float seconds) {
  if (waiting_.empty()) return;
  shown_ += seconds;
  if (shown_ < kSeconds) return;
  waiting_.pop_front();
  // Time left over is not carried on, so a long step removes one notice and the next gets its full
  // time.
  shown_ = 0;
}

const std::string& NoticeBoard::current() const {
  static const std::string kNone;
  return waiting_.empty() ? kNone : waiting_.front();
}

void NoticeBoard::draw(RenderQueue& queue, Size design) {
  if (waiting_.empty()) return;
  if (!label_) label_ = TrueTypeLabel::create("", kFont, kPoints);
  if (!label_) return;
  label_->setText(waiting_.front());
  const Size text = label_->contentSize();
  // A long notice is made smaller rather than cut at the screen's edges.
  const float room = design.width - 2 * (kMargin + kPadding);
  // At a design width of 480, room is 400; a text 500 wide is scaled by 0.8 and its band is 432
  // wide, leaving kMargin on both sides.
  const float scale = text.width > room ? room / text.width : 1;
  // Stays 1 until the last half second; at 3.75 seconds it is 0.5 and the band's alpha 100.
  const float fade = std::clamp((kSeconds - shown_) / kFadeSeconds, 0.0f, 1.0f);
  const float width = text.width * scale + 2 * kPadding;
  const float height = (text.height + kPadding) * scale;
  const float centreY = design.height - kFromTop;
  const Rect band((design.width - width) / 2, centreY - height / 2, width, height);
  Color4B shade = kBand;
  shade.a = static_cast<uint8_t>(static_cast<float>(kBand.a) * fade);
  queue.pushRect(Transform::identity(), band, 0, kWholePicture, shade);
  label_->setScale(scale);
  label_->setOpacity(static_cast<uint8_t>(255 * fade));
  label_->setPosition(design.width / 2, centreY);
  label_->visit(queue, Transform::identity());
}

}  // namespace engine
