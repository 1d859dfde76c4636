#pragma once
// A one-line text field drawn by the game: a box picture, the text in a TrueType font and a
// blinking caret. While it has the keyboard (begin .. end), typed text, Backspace, Enter and
// Escape go to it before anything else, and the platform's own field, where there is one,
// stands in for the keyboard. Only printable ASCII is kept, up to a length.

#include <functional>
#include <string>

#include "engine/core/Backend.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/TrueTypeLabel.h"

namespace engine {

class TextEntry : public Node {
 public:
  using Done = std::function<void(const std::string& text)>;
  using Cancelled = std::function<void()>;

  static RefPtr<TextEntry> create(const std::string& box, const std::string& font, float size,
                                  size_t maxLength);
  bool initWith(const std::string& box, const std::string& font, float size, size_t maxLength);

  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  // Takes the keyboard. Enter (or the platform's field) hands the text to `done`; Escape or
  // Back to `cancelled`; either ends the entry.
  void begin(const std::string& hint, Done done, Cancelled cancelled = {});
  void end();
  bool active() const { return active_; }
  // An event while the entry has the keyboard; true when it was the entry's.
  bool take(const InputEvent& event);
  void onExit() override;

 protected:
  TextEntry() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);

 private:
  void append(const std::string& typed);
  void show();
  RefPtr<Sprite> box_;
  RefPtr<TrueTypeLabel> label_;
  std::string text_;
  size_t maxLength_ = 0;
  bool active_ = false;
  bool caretShown_ = false;
  Done done_;
  Cancelled cancelled_;
};

}  // namespace engine
