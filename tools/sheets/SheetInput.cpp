/*
 * Parses the JSON text of a sheet export into a SheetInput and stops at the first thing it cannot
 * accept. A Reader checks the root and its "meta", then reads the frames, the tags and the
 * animations. That order is needed: tags are checked against the number of frames read, and
 * animations against the frame names collected on the way. Helpers put the reason in the caller's
 * error string and return false, which ends the whole read with an empty result.
 */
#include "SheetInput.h"

#include <charconv>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

namespace sheets {

namespace {

using nlohmann::json;

constexpr int kMaxPixels = 8192;

// Serves one text only: input_ and names_ fill up during run, which moves input_ out at the end.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}

  std::optional<SheetInput> run(std::string_view source) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    const json root = json::parse(source, nullptr, false);
    if (root.is_discarded()) return stop("not valid JSON");
    if (!root.is_object()) return stop("the file is not a JSON object");
    if (root.contains("textures"))
      return stop(
          "a multi-texture (\"textures\") export is not read: export JSON (Hash) or "
          "JSON (Array), one sheet per file");
    const auto meta = root.find("meta");
    if (meta == root.end() || !meta->is_object()) return stop("\"meta\" is missing");
    if (!text(*meta, "image", input_.image, "meta")) return std::nullopt;
    // The match is case-sensitive, and without "app" the flag stays false. SheetImporter uses it
    // to play an untagged file as one looping animation.
    if (const auto app = meta->find("app"); app != meta->end() && app->is_string())
      input_.aseprite = app->get<std::string>().find("aseprite") != std::string::npos;
    const auto frames = root.find("frames");
    if (frames == root.end() || !(frames->is_object() || frames->is_array()) || frames->empty())
      return stop("\"frames\" is missing or empty");
    if (frames->size() > SheetInput::kMaxFrames)
      return stop("more than " + std::to_string(SheetInput::kMaxFrames) + " frames");
    // For an object the key is the frame's name. For an array it is the index as text ("0", "1"),
    // good only for messages, so the name is taken from "filename".
    for (const auto& [key, frame] : frames->items()) {
      std::string name = key;
      if (frames->is_array() && !text(frame, "filename", name, "frame " + key)) return std::nullopt;
      if (!readFrame(name, frame)) return std::nullopt;
    }
    if (const auto tags = meta->find("frameTags"); tags != meta->end())
      if (!readTags(*tags)) return std::nullopt;
    if (const auto animations = root.find("animations"); animations != root.end())
      if (!readAnimations(*animations)) return std::nullopt;
    return std::move(input_);
  }

 private:
  // Does the same as fail, for run, which returns an optional where the other readers return a
  // bool.
  std::nullopt_t stop(const std::string& why) {
    error_ = why;
    return std::nullopt;
  }
  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }

  // An empty text is refused like a missing one. On a value that is not an object, find returns
  // end(), so a tag that is a bare number also fails here.
  bool text(const json& object, const char* key, std::string& out, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
      error_ = where + ": \"" + key + "\" is missing or not a text";
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  // A whole number in [lo, hi].
  bool whole(const json& object, const char* key, int lo, int hi, int& out,
             const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
      error_ = where + ": \"" + key + "\" is missing or not a number";
      return false;
    }
    // Read as a double so that 12.0 passes as 12 while 12.5 gets its own message.
    const double v = it->get<double>();
    if (v != std::floor(v)) {
      error_ = where + ": \"" + key + "\" = " + it->dump() +
               " is not a whole pixel (scaled exports cannot be expressed)";
      return false;
    }
    // Must come before the cast, which is undefined for a double that an int cannot hold.
    if (!(v >= lo && v <= hi)) {
      error_ = where + ": \"" + key + "\" = " + it->dump() + " is out of range";
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }

  // With size set, x and y are neither required nor written, which suits "sourceSize". On failure
  // some of the outputs may already be filled.
  bool rect(const json& object, const char* key, bool size, int& x, int& y, int& w, int& h,
            const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object()) {
      error_ = where + ": \"" + key + "\" is missing";
      return false;
    }
    const std::string at = where + " " + key;
    return (size ||
            (whole(*it, "x", 0, kMaxPixels, x, at) && whole(*it, "y", 0, kMaxPixels, y, at))) &&
           whole(*it, "w", 0, kMaxPixels, w, at) && whole(*it, "h", 0, kMaxPixels, h, at);
  }

  // Builds the frame in a local and appends it to input_ only after every check has passed.
  bool readFrame(const std::string& name, const json& frame) {
    const std::string where = "frame \"" + name + "\"";
    if (!frame.is_object()) return fail(where + " is not an object");
    if (frame.contains("vertices") || frame.contains("triangles"))
      return fail(where + " is a polygon mesh, which a sprite document cannot express");
    SheetFrame f;
    f.name = name;
    if (!rect(frame, "frame", false, f.x, f.y, f.w, f.h, where)) return false;
    if (const auto r = frame.find("rotated"); r != frame.end()) {
      if (!r->is_boolean()) return fail(where + ": \"rotated\" is not true or false");
      f.rotated = r->get<bool>();
    }
    // Without the two optional rectangles the frame counts as untrimmed: the whole sprite is as
    // large as the stored part, at offset 0.
    f.sourceW = f.w;
    f.sourceH = f.h;
    if (frame.contains("sourceSize")) {
      int unused = 0;
      if (!rect(frame, "sourceSize", true, unused, unused, f.sourceW, f.sourceH, where))
        return false;
    }
    if (frame.contains("spriteSourceSize")) {
      int w = 0, h = 0;
      if (!rect(frame, "spriteSourceSize", false, f.offsetX, f.offsetY, w, h, where)) return false;
      // Both rectangles describe the same trimmed pixels as the sprite stands, so a rotated frame
      // has to match without swapping w and h.
      if (w != f.w || h != f.h)
        return fail(where + ": \"spriteSourceSize\" is " + std::to_string(w) + " x " +
                    std::to_string(h) + " but \"frame\" is " + std::to_string(f.w) + " x " +
                    std::to_string(f.h));
    }
    // SheetImporter writes pixels at offset + position relying on this check. A 20 x 30 part at
    // (5, 4) fits a 32 x 40 sprite, since 25 <= 32 and 34 <= 40. Values of at most 8192 keep the
    // sums from overflowing.
    if (f.offsetX + f.w > f.sourceW || f.offsetY + f.h > f.sourceH || f.sourceW == 0 ||
        f.sourceH == 0)
      return fail(where + ": the trimmed rectangle does not fit in \"sourceSize\"");
    if (const auto pivot = frame.find("pivot"); pivot != frame.end()) {
      if (!pivot->is_object() || !pivot->contains("x") || !pivot->contains("y") ||
          !pivot->at("x").is_number() || !pivot->at("y").is_number())
        return fail(where + ": \"pivot\" is not {\"x\": .., \"y\": ..}");
      f.pivotX = pivot->at("x").get<double>();
      f.pivotY = pivot->at("y").get<double>();
      // A pivot may lie outside the sprite, so values below 0 or above 1 are accepted.
      if (std::fabs(f.pivotX) > 1000 || std::fabs(f.pivotY) > 1000)
        return fail(where + ": \"pivot\" is out of range");
    }
    // When absent, durationMs stays -1 and SheetImporter falls back to 100 ms. The upper limit is
    // one hour.
    if (frame.contains("duration") &&
        !whole(frame, "duration", 1, 3600 * 1000, f.durationMs, where))
      return false;
    // The insert is both the duplicate test and the record that readAnimations looks names up in.
    if (!names_.insert(name).second) return fail(where + " appears twice");
    input_.frames.push_back(std::move(f));
    return true;
  }

  bool readTags(const json& tags) {
    if (!tags.is_array()) return fail("\"frameTags\" is not a list");
    // Never negative, because run has already refused an empty frame list.
    const int last = static_cast<int>(input_.frames.size()) - 1;
    std::set<std::string> seen;
    for (const json& tag : tags) {
      SheetTag t;
      if (!text(tag, "name", t.name, "a frame tag")) return false;
      const std::string where = "tag \"" + t.name + "\"";
      // Tag names become the keys of the animations in the output document, so they have to be
      // unique.
      if (!seen.insert(t.name).second)
        return fail(where +
                    " appears twice (a batch export of files that share tag names): "
                    "export each file on its own and convert them together");
      // "from" is read first and becomes the lower limit of "to", so a tag covers at least one
      // frame. With 5 frames and from = 3, "to" may be 3 or 4.
      if (!whole(tag, "from", 0, last, t.from, where) ||
          !whole(tag, "to", t.from, last, t.to, where))
        return false;
      std::string direction = "forward";
      if (tag.contains("direction") && !text(tag, "direction", direction, where)) return false;
      if (direction == "forward")
        t.direction = SheetTag::Direction::Forward;
      else if (direction == "reverse")
        t.direction = SheetTag::Direction::Reverse;
      else if (direction == "pingpong")
        t.direction = SheetTag::Direction::PingPong;
      else if (direction == "pingpong_reverse")
        t.direction = SheetTag::Direction::PingPongReverse;
      else
        return fail(where + ": direction \"" + direction + "\" is not known");
      // Without "repeat" the count stays 0, which plays for ever.
      if (const auto repeat = tag.find("repeat"); repeat != tag.end()) {
        // Aseprite writes the count as a text ("3").
        const std::string s = repeat->is_string() ? repeat->get<std::string>() : repeat->dump();
        // The number has to use up the whole text, so "3x", 2.5 and an empty text are refused,
        // while 3 and "3" give the same count.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), t.repeat);
        if (ec != std::errc() || end != s.data() + s.size() || t.repeat < 0 || t.repeat > 1000)
          return fail(where + ": \"repeat\" = " + repeat->dump() + " is not a count");
      }
      input_.tags.push_back(std::move(t));
    }
    return true;
  }

  // Needs names_ complete, so it runs after the frames. SheetImporter later looks each name up and
  // dereferences the result without a test, relying on the check here.
  bool readAnimations(const json& animations) {
    if (!animations.is_object()) return fail("\"animations\" is not an object");
    for (const auto& [name, frames] : animations.items()) {
      const std::string where = "animation \"" + name + "\"";
      if (!frames.is_array() || frames.empty())
        return fail(where + " is not a list of frame names");
      SheetAnimation a{name, {}};
      for (const json& frame : frames) {
        if (!frame.is_string() || !names_.count(frame.get<std::string>()))
          return fail(where + " names a frame the sheet lacks: " + frame.dump());
        a.frames.push_back(frame.get<std::string>());
      }
      input_.animations.push_back(std::move(a));
    }
    return true;
  }

  // Belongs to the caller and is written only on failure, so a successful read leaves it as it
  // was.
  std::string& error_;
  SheetInput input_;
  std::set<std::string> names_;
};

}  // namespace

std::optional<SheetInput> SheetInput::parse(std::string_view json, std::string& error) {
  return Reader(error).run(json);
}

}  // namespace sheets
