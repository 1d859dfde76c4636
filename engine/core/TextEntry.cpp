/*
 * Keeps the typed text in text_ and mirrors it, with the caret, into a label over a box. begin()
 * registers the entry with the engine and starts the platform's text input; events then arrive
 * through take() until end() undoes both. Finishing or cancelling calls end() before the callback,
 * so a callback may call begin() again without the new session being closed.
 */
#include "engine/core/TextEntry.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr float kCaretSeconds = 0.5f;
constexpr const char* kCaretKey = "caret";
constexpr float kTextInset = 14;

}  // namespace

RefPtr<TextEntry> TextEntry::create(const std::string& box, const std::string& font, float size,
                                    size_t maxLength) {
  auto entry = makeRef<TextEntry>();
  if (!entry || !entry->initWith(box, font, size, maxLength)) return nullptr;
  return entry;
}

bool TextEntry::initWith(const std::string& box, const std::string& font, float size,
                         size_t maxLength) {
  maxLength_ = maxLength;
  box_ = Sprite::create(box);
  addChild(box_);
  label_ = TrueTypeLabel::create("", font, size);
  label_->setAnchor({0, 0.5f});
  // The label's anchor is its left middle, so this x is where the text starts: for a box 300 wide,
  // -150 + 14 = -136.
  label_->setPosition(-box_->contentSize().width / 2 + kTextInset, 0);
  addChild(label_);
  return true;
}

void TextEntry::setText(const std::string& text) {
  text_.clear();
  append(text);
  show();
}

// Drops what does not fit instead of refusing the whole input. With room for 5 and "abc" present,
// typing "défg" gives "abcdf": the bytes of é lie outside the range, and g finds the text full.
void TextEntry::append(const std::string& typed) {
  for (char c : typed)
    if (c >= ' ' && c <= '~' && text_.size() < maxLength_) text_ += c;
}

void TextEntry::show() {
  // The caret exists only in the label, so text() and the callbacks do not see it.
  label_->setText(text_ + (active_ && caretShown_ ? "_" : ""));
}

void TextEntry::begin(const std::string& hint, Done done, Cancelled cancelled) {
  Engine& engine = Engine::get();
  done_ = std::move(done);
  cancelled_ = std::move(cancelled);
  active_ = true;
  caretShown_ = true;
  engine.setTextEntry(this);
  engine.backend().startTextInput(text_, hint);
  schedule(kCaretKey, kCaretSeconds, [this](float) {
    caretShown_ = !caretShown_;
    show();
  });
  show();
}

void TextEntry::end() {
  // Makes a second call harmless, as when onExit() follows an entry already finished.
  if (!active_) return;
  active_ = false;
  unschedule(kCaretKey);
  Engine& engine = Engine::get();
  // Another entry may have registered itself since; its registration must stay.
  if (engine.textEntry() == this) engine.setTextEntry(nullptr);
  engine.backend().stopTextInput();
  show();
}

bool TextEntry::take(const InputEvent& event) {
  using Type = InputEvent::Type;
  if (!active_) return false;
  // Callbacks may drop the entry: they run last, on copies.
  switch (event.type) {
    case Type::TextInput:
      append(event.text());
      show();
      return true;
    case Type::TextSet: {
      // The event carries the whole text, so it replaces what was typed, under the same filter and
      // length limit.
      text_.clear();
      append(event.text());
      end();
      if (Done done = done_) done(text_);
      return true;
    }
    case Type::Back: {
      end();
      if (Cancelled cancelled = cancelled_) cancelled();
      return true;
    }
    case Type::KeyDown:
    case Type::KeyUp:
      break;
    default:
      return false;
  }
  // The arrows still walk the focus ring (to the buttons beside the field).
  if (event.key == Key::Up || event.key == Key::Down || event.key == Key::Left ||
      event.key == Key::Right)
    return false;
  // One byte is one character here, since append() lets in only ASCII; pop_back() on an empty
  // string would be undefined.
  if (event.type == Type::KeyDown && event.key == Key::Backspace && !text_.empty()) {
    text_.pop_back();
    show();
  }
  if (event.type == Type::KeyDown && event.key == Key::Enter) {
    end();
    if (Done done = done_) done(text_);
  }
  // Every other key typed a character (or nothing): it is no button's.
  return true;
}

// Leaving the scene ends the entry without calling either callback, and clears the engine's
// pointer to this node.
void TextEntry::onExit() {
  end();
  Node::onExit();
}

}  // namespace engine
