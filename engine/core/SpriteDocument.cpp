/*
 * Turns the JSON text of a sprite document into sheets and animations, stopping at the first thing
 * that does not fit. A single-use parser object carries the caller's error string and the document
 * being built through all the read steps. Sheets are read before animations, because each frame is
 * checked against the sheets already stored. The document is handed out only when every step
 * succeeded, so a caller gets a complete one or nothing.
 */
#include "engine/core/SpriteDocument.h"

#include <cmath>

#include "engine/core/JsonText.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr double kMaxPixels = 8192;  // the largest atlas rectangle we accept
constexpr double kMaxAnchor = 1000;  // anchors well outside 0..1 are legal, absurd ones not
constexpr double kMaxFrameSeconds = 3600;

// The error is held by reference, so the caller's string must outlive the parser. run() moves the
// document out, which makes one parser good for one text.
class DocumentParser {
 public:
  explicit DocumentParser(std::string& error) : error_(error) {}

  std::optional<SpriteDocument> run(std::string_view text) {
    const auto root = JsonText::parse(text, error_);
    if (!root || !readRoot(*root)) return std::nullopt;
    return std::move(doc_);
  }

 private:
  // Returns false so that a check can record its reason and give up in one statement.
  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }

  bool readRoot(const json& root) {
    if (!root.is_object()) return fail("the document is not a JSON object");
    // A missing version is accepted. The comparison is by JSON value, so 1.0 passes as well, while
    // the string "1" does not.
    if (const auto v = root.find("version"); v != root.end() && *v != json(1))
      return fail("unknown \"version\" (expected 1)");
    const auto sheets = root.find("sheets");
    // The object must be there but may be empty; then no animation frame can name a valid sheet.
    if (sheets == root.end() || !sheets->is_object())
      return fail("\"sheets\" is missing or not an object");
    for (const auto& [name, sheet] : sheets->items())
      if (!readSheet(name, sheet)) return false;
    if (const auto animations = root.find("animations"); animations != root.end()) {
      if (!animations->is_object()) return fail("\"animations\" is not an object");
      for (const auto& [name, animation] : animations->items())
        if (!readAnimation(name, animation)) return false;
    }
    return true;
  }

  // A number field in [lo, hi]; absent is fine only when not `required` (out keeps its value).
  bool number(const json& object, const char* key, double lo, double hi, bool required, float& out,
              const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) {
      if (required) error_ = where + ": \"" + key + "\" is missing";
      return !required;
    }
    if (!it->is_number()) {
      error_ = where + ": \"" + key + "\" is not a number";
      return false;
    }
    const double v = it->get<double>();
    // Both limits are allowed. Put as a negated range test, it would also turn away a NaN, for
    // which every comparison is false.
    if (!(v >= lo && v <= hi)) {
      error_ = where + ": \"" + key + "\" = " + it->dump() + " is out of range";
      return false;
    }
    // Written only after all checks, so a caller's default survives an absent optional field.
    out = static_cast<float>(v);
    return true;
  }

  bool text(const json& object, const char* key, std::string& out, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
      error_ = where + ": \"" + key + "\" is missing or not a string";
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  bool readSheet(const std::string& name, const json& sheet) {
    // The place is built up as reading goes deeper, so an error reads like: sheet "main" sprite
    // "hero": "w" is missing.
    const std::string where = "sheet \"" + name + "\"";
    if (!sheet.is_object()) return fail(where + " is not an object");
    DocumentSheet out;
    if (!text(sheet, "image", out.image, where)) return false;
    const auto sprites = sheet.find("sprites");
    if (sprites == sheet.end() || !sprites->is_object())
      return fail(where + ": \"sprites\" is missing or not an object");
    for (const auto& [spriteName, sprite] : sprites->items()) {
      const std::string at = where + " sprite \"" + spriteName + "\"";
      if (!sprite.is_object()) return fail(at + " is not an object");
      DocumentSprite s;
      float x = 0, y = 0, w = 0, h = 0;
      // The chain stops at the first bad field, so the error names that one. The four rectangle
      // fields are required; without "ax" or "ay" that half of the anchor keeps its 0.5.
      if (!number(sprite, "x", 0, kMaxPixels, true, x, at) ||
          !number(sprite, "y", 0, kMaxPixels, true, y, at) ||
          !number(sprite, "w", 0, kMaxPixels, true, w, at) ||
          !number(sprite, "h", 0, kMaxPixels, true, h, at) ||
          !number(sprite, "ax", -kMaxAnchor, kMaxAnchor, false, s.anchor.x, at) ||
          !number(sprite, "ay", -kMaxAnchor, kMaxAnchor, false, s.anchor.y, at))
        return false;
      s.rect = Rect(x, y, w, h);
      out.sprites.emplace(spriteName, s);
    }
    doc_.sheets.emplace(name, std::move(out));
    return true;
  }

  bool readAnimation(const std::string& name, const json& animation) {
    const std::string where = "animation \"" + name + "\"";
    if (!animation.is_object()) return fail(where + " is not an object");
    DocumentAnimation out;
    // Without "loop" the animation keeps the struct's default and loops.
    if (const auto loop = animation.find("loop"); loop != animation.end()) {
      if (!loop->is_boolean()) return fail(where + ": \"loop\" is not true or false");
      out.loop = loop->get<bool>();
    }
    const auto frames = animation.find("frames");
    // An empty list is refused, so each animation in a parsed document has at least one frame.
    if (frames == animation.end() || !frames->is_array() || frames->empty())
      return fail(where + ": \"frames\" is missing, empty or not a list");
    for (size_t i = 0; i < frames->size(); ++i) {
      const json& frame = (*frames)[i];
      const std::string at = where + " frame " + std::to_string(i);
      if (!frame.is_object()) return fail(at + " is not an object");
      DocumentFrame f;
      // A time of 0 is accepted, and the longest single frame is 3600 seconds.
      if (!text(frame, "sheet", f.sheet, at) || !text(frame, "sprite", f.sprite, at) ||
          !number(frame, "time", 0, kMaxFrameSeconds, true, f.seconds, at))
        return false;
      // Names are resolved here, so users of a parsed document can rely on every frame's sheet and
      // sprite being in it. The frame still stores the names, not pointers to the entries.
      const auto sheet = doc_.sheets.find(f.sheet);
      if (sheet == doc_.sheets.end()) return fail(at + " names unknown sheet \"" + f.sheet + "\"");
      if (!sheet->second.sprites.count(f.sprite))
        return fail(at + " names unknown sprite \"" + f.sprite + "\" of sheet \"" + f.sheet + "\"");
      out.frames.push_back(std::move(f));
    }
    doc_.animations.emplace(name, std::move(out));
    return true;
  }

  std::string& error_;
  SpriteDocument doc_;
};

}  // namespace

std::optional<SpriteDocument> SpriteDocument::parse(std::string_view json, std::string& error) {
  // The temporary parser lives until the end of this statement, and its result is moved out before
  // it goes.
  return DocumentParser(error).run(json);
}

}  // namespace engine
