#include "SheetImporter.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AtlasPacker.h"
#include "Picture.h"
#include "SheetInput.h"

namespace sheets {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr int kAsepriteDefaultMs = 100;

struct Sheet {
  std::string name;
  SheetInput input;
  std::vector<Picture> pictures;  // distinct whole frames
  std::vector<size_t> pictureOf;  // by frame
  PackedAtlas atlas;
  std::string atlasFile;
};

bool readText(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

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

bool loadSheet(const std::string& path, Sheet& sheet, std::string& error) {
  std::string text;
  if (!readText(path, text, error)) return false;
  auto input = SheetInput::parse(text, error);
  if (!input) return false;
  sheet.input = std::move(*input);
  const std::string atlasPath = (fs::path(path).parent_path() / sheet.input.image).string();
  const auto atlas = Picture::load(atlasPath, error);
  if (!atlas) return false;
  std::map<std::vector<uint32_t>, size_t> seen;  // repeated frames share one picture
  for (const SheetFrame& f : sheet.input.frames) {
    Picture whole;
    if (!wholeFrame(*atlas, f, whole, error)) return false;
    std::vector<uint32_t> key = whole.pixels();
    key.push_back(uint32_t(whole.width()));
    const auto [it, fresh] = seen.emplace(std::move(key), sheet.pictures.size());
    if (fresh) sheet.pictures.push_back(std::move(whole));
    sheet.pictureOf.push_back(it->second);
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
  for (const std::string& input : options.inputs) {
    Sheet sheet;
    sheet.name = fs::path(input).stem().string();
    if (!names.insert(sheet.name).second) {
      error = input + ": a second input named \"" + sheet.name + "\"";
      return false;
    }
    sheet.atlasFile = output.stem().string() +
                      (options.inputs.size() > 1 ? "-" + sheet.name : std::string()) + ".png";
    if (!loadSheet(input, sheet, error)) {
      error = input + ": " + error;
      return false;
    }
    sheets.push_back(std::move(sheet));
  }
  ordered_json document = {
      {"version", 1}, {"sheets", ordered_json::object()}, {"animations", ordered_json::object()}};
  for (const Sheet& sheet : sheets) {
    document["sheets"][sheet.name] = sheetJson(sheet);
    if (!addAnimations(sheet, options.fps, document["animations"], error)) return false;
  }
  for (const Sheet& sheet : sheets)
    if (!atlasPicture(sheet).save((output.parent_path() / sheet.atlasFile).string(), error))
      return false;
  std::ofstream out(output, std::ios::binary);
  out << document.dump(2) << "\n";
  if (!out.flush()) {
    error = output.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace sheets
