#include "SheetImporter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "AtlasPacker.h"
#include "Picture.h"
#include "SheetInput.h"
#include "engine/core/ResourceFile.h"

namespace sheets {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr int kAsepriteDefaultMs = 100;
// Limits that a sheet of the game stays far below, checked before anything is built: the
// export's JSON, the frames all animations play (an hour at 30 a second), and the document.
constexpr size_t kMaxInputBytes = size_t{8} << 20;
constexpr uint64_t kMaxAnimationFrames = 108'000;
constexpr size_t kMaxDocumentBytes = size_t{16} << 20;
// The distinct whole frames all fit on one atlas, so they cannot hold more pixels than it.
constexpr uint64_t kMaxFramePixels = uint64_t{AtlasPacker::kMaxSide} * AtlasPacker::kMaxSide;

struct Sheet {
  std::string name;
  SheetInput input;
  std::vector<Picture> pictures;  // distinct whole frames
  std::vector<size_t> pictureOf;  // by frame
  PackedAtlas atlas;
  std::string atlasFile;
};

// The frame as the tool shows it: its trimmed pixels back in the whole rectangle, upright.
bool wholeFrame(const Picture& atlas, const SheetFrame& f, Picture& out, std::string& error) {
  const int stored_w = f.rotated ? f.h : f.w, stored_h = f.rotated ? f.w : f.h;
  if (f.x + stored_w > atlas.width() || f.y + stored_h > atlas.height()) {
    error = "frame \"" + f.name + "\" lies outside the " + std::to_string(atlas.width()) + " x " +
            std::to_string(atlas.height()) + " atlas picture";
    return false;
  }
  out = Picture(f.sourceW, f.sourceH);
  for (int dy = 0; dy < f.h; ++dy)
    for (int dx = 0; dx < f.w; ++dx) {
      // A rotated frame was turned a quarter clockwise: its top-left is the stored top-right.
      const uint32_t p =
          f.rotated ? atlas.at(f.x + f.h - 1 - dy, f.y + dx) : atlas.at(f.x + dx, f.y + dy);
      out.set(f.offsetX + dx, f.offsetY + dy, p);
    }
  return true;
}

bool readSheet(const std::string& path, Sheet& sheet, std::string& error) {
  // Only a regular file of a sane size: a FIFO or /dev/zero must not hang the converter.
  const auto text = engine::ResourceFile::read(path, error, kMaxInputBytes);
  if (!text) return false;
  auto input = SheetInput::parse(*text, error);
  if (!input) return false;
  sheet.input = std::move(*input);
  return true;
}

// At least as many frames as the sheet's animations play: a tag plays at most max(repeat, 2)
// passes of its frames (a ping-pong for ever goes there and back).
uint64_t animationFramesAtMost(const SheetInput& input) {
  uint64_t frames = input.aseprite && input.tags.empty() ? input.frames.size() : 0;
  for (const SheetTag& tag : input.tags)
    frames += uint64_t(std::max(tag.repeat, 2)) * uint64_t(tag.to - tag.from + 1);
  for (const SheetAnimation& a : input.animations) frames += a.frames.size();
  return frames;
}

size_t hashOf(const Picture& p) {
  const auto& pixels = p.pixels();
  const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4);
  return std::hash<std::string_view>{}(bytes) ^ std::hash<int>{}(p.width());
}

bool buildSheet(const std::string& path, Sheet& sheet, std::string& error) {
  const std::string atlasPath = (fs::path(path).parent_path() / sheet.input.image).string();
  const auto atlas = Picture::load(atlasPath, error);
  if (!atlas) return false;
  std::unordered_map<size_t, std::vector<size_t>> seen;  // repeated frames share one picture
  uint64_t pixels = 0;
  for (const SheetFrame& f : sheet.input.frames) {
    // Checked before the frame is built: margins put back can make a tiny file huge.
    pixels += uint64_t(f.sourceW) * uint64_t(f.sourceH);
    if (pixels > kMaxFramePixels) {
      error = "the frames hold more pixels than an atlas of " +
              std::to_string(AtlasPacker::kMaxSide) + " x " + std::to_string(AtlasPacker::kMaxSide);
      return false;
    }
    Picture whole;
    if (!wholeFrame(*atlas, f, whole, error)) return false;
    std::vector<size_t>& alike = seen[hashOf(whole)];
    const auto same = std::find_if(alike.begin(), alike.end(),
                                   [&](size_t i) { return sheet.pictures[i] == whole; });
    if (same != alike.end()) {
      pixels -= uint64_t(f.sourceW) * uint64_t(f.sourceH);
      sheet.pictureOf.push_back(*same);
      continue;
    }
    alike.push_back(sheet.pictures.size());
    sheet.pictureOf.push_back(sheet.pictures.size());
    sheet.pictures.push_back(std::move(whole));
  }
  std::vector<std::pair<int, int>> sizes;
  for (const Picture& p : sheet.pictures) sizes.emplace_back(p.width(), p.height());
  auto packed = AtlasPacker::pack(sizes, error);
  if (!packed) return false;
  sheet.atlas = std::move(*packed);
  return true;
}

// The frames one pass of a tag plays, as Aseprite plays them.
std::vector<int> tagFrames(const SheetTag& tag) {
  using D = SheetTag::Direction;
  const bool backwards = tag.direction == D::Reverse || tag.direction == D::PingPongReverse;
  const bool pingPong = tag.direction == D::PingPong || tag.direction == D::PingPongReverse;
  const auto run = [&](bool reverse, bool skipFirst, bool skipLast) {
    std::vector<int> out;
    for (int i = tag.from; i <= tag.to; ++i) out.push_back(reverse ? tag.from + tag.to - i : i);
    if (skipLast && out.size() > 1) out.pop_back();
    if (skipFirst && !out.empty()) out.erase(out.begin());
    return out;
  };
  std::vector<int> frames;
  if (!pingPong) {
    for (int pass = 0; pass < std::max(tag.repeat, 1); ++pass) {
      const auto one = run(backwards, false, false);
      frames.insert(frames.end(), one.begin(), one.end());
    }
  } else if (tag.repeat == 0) {
    // For ever: there and back, the turning frames shown once.
    frames = run(backwards, false, false);
    const auto back = run(!backwards, true, true);
    frames.insert(frames.end(), back.begin(), back.end());
  } else {
    // Each repeat is one way; the frame it turns on is not shown twice.
    for (int pass = 0; pass < tag.repeat; ++pass) {
      const auto one = run(pass % 2 == 0 ? backwards : !backwards, pass > 0, false);
      frames.insert(frames.end(), one.begin(), one.end());
    }
  }
  return frames;
}

ordered_json frame(const Sheet& sheet, const SheetFrame& f, double seconds) {
  return {{"sheet", sheet.name}, {"sprite", f.name}, {"time", seconds}};
}

bool addAnimations(const Sheet& sheet, double fps, ordered_json& animations, std::string& error) {
  const auto add = [&](const std::string& name, ordered_json value) {
    if (animations.contains(name)) {
      error = "animation \"" + name + "\" comes from two inputs";
      return false;
    }
    animations[name] = std::move(value);
    return true;
  };
  const auto seconds = [](const SheetFrame& f) {
    return (f.durationMs > 0 ? f.durationMs : kAsepriteDefaultMs) / 1000.0;
  };
  const auto& frames = sheet.input.frames;
  for (const SheetTag& tag : sheet.input.tags) {
    ordered_json list = ordered_json::array();
    for (const int i : tagFrames(tag))
      list.push_back(frame(sheet, frames[size_t(i)], seconds(frames[size_t(i)])));
    if (!add(tag.name, {{"loop", tag.repeat == 0}, {"frames", std::move(list)}})) return false;
  }
  // Aseprite plays a file without tags whole, looping.
  if (sheet.input.aseprite && sheet.input.tags.empty() && frames.size() > 1) {
    ordered_json list = ordered_json::array();
    for (const SheetFrame& f : frames) list.push_back(frame(sheet, f, seconds(f)));
    if (!add(sheet.name, {{"loop", true}, {"frames", std::move(list)}})) return false;
  }
  std::map<std::string, const SheetFrame*> byName;
  for (const SheetFrame& f : frames) byName[f.name] = &f;
  for (const SheetAnimation& a : sheet.input.animations) {
    ordered_json list = ordered_json::array();
    for (const std::string& name : a.frames) list.push_back(frame(sheet, *byName[name], 1 / fps));
    if (!add(a.name, {{"loop", true}, {"frames", std::move(list)}})) return false;
  }
  return true;
}

ordered_json sheetJson(const Sheet& sheet) {
  ordered_json sprites = ordered_json::object();
  for (size_t i = 0; i < sheet.input.frames.size(); ++i) {
    const SheetFrame& f = sheet.input.frames[i];
    const Placement& at = sheet.atlas.places[sheet.pictureOf[i]];
    // The tools measure the pivot from the top; our anchors count from the bottom.
    sprites[f.name] = {{"x", at.x},      {"y", at.y},      {"w", f.sourceW},
                       {"h", f.sourceH}, {"ax", f.pivotX}, {"ay", 1 - f.pivotY}};
  }
  return {{"image", sheet.atlasFile}, {"sprites", std::move(sprites)}};
}

Picture atlasPicture(const Sheet& sheet) {
  Picture atlas(sheet.atlas.width, sheet.atlas.height);
  for (size_t i = 0; i < sheet.pictures.size(); ++i) {
    const Picture& p = sheet.pictures[i];
    const Placement& at = sheet.atlas.places[i];
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) atlas.set(at.x + x, at.y + y, p.at(x, y));
  }
  return atlas;
}

}  // namespace

bool SheetImporter::run(const ImportOptions& options, std::string& error) {
  if (options.inputs.empty()) {
    error = "no input files";
    return false;
  }
  if (!(options.fps > 0 && options.fps <= 1000)) {
    error = "--fps must be above 0 and at most 1000";
    return false;
  }
  const fs::path output(options.output);
  if (output.extension() != ".pshs") {
    error = "the output must be a .pshs file";
    return false;
  }
  std::vector<Sheet> sheets;
  std::set<std::string> names;
  uint64_t animationFrames = 0;
  for (const std::string& input : options.inputs) {
    Sheet sheet;
    sheet.name = fs::path(input).stem().string();
    if (!names.insert(sheet.name).second) {
      error = input + ": a second input named \"" + sheet.name + "\"";
      return false;
    }
    sheet.atlasFile = output.stem().string() +
                      (options.inputs.size() > 1 ? "-" + sheet.name : std::string()) + ".png";
    if (!readSheet(input, sheet, error)) {
      error = input + ": " + error;
      return false;
    }
    animationFrames += animationFramesAtMost(sheet.input);
    if (animationFrames > kMaxAnimationFrames) {
      error = input + ": the animations play more than " + std::to_string(kMaxAnimationFrames) +
              " frames";
      return false;
    }
    sheets.push_back(std::move(sheet));
  }
  for (size_t i = 0; i < sheets.size(); ++i)
    if (!buildSheet(options.inputs[i], sheets[i], error)) {
      error = options.inputs[i] + ": " + error;
      return false;
    }
  ordered_json document = {
      {"version", 1}, {"sheets", ordered_json::object()}, {"animations", ordered_json::object()}};
  for (const Sheet& sheet : sheets) {
    document["sheets"][sheet.name] = sheetJson(sheet);
    if (!addAnimations(sheet, options.fps, document["animations"], error)) return false;
  }
  const std::string text = document.dump(2) + "\n";
  if (text.size() > kMaxDocumentBytes) {
    error = output.string() + ": the document would be larger than " +
            std::to_string(kMaxDocumentBytes >> 20) + " MiB";
    return false;
  }
  for (const Sheet& sheet : sheets)
    if (!atlasPicture(sheet).save((output.parent_path() / sheet.atlasFile).string(), error))
      return false;
  std::ofstream out(output, std::ios::binary);
  out << text;
  if (!out.flush()) {
    error = output.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace sheets
