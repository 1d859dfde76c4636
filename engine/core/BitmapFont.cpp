#include "engine/core/BitmapFont.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

constexpr int kMaxPages = 16;
constexpr int kMaxGlyphs = 65536;
constexpr int kMaxKernings = 100000;
constexpr int kMaxPixels = 8192;  // the largest page, glyph or offset a real font has
constexpr int kMaxCodePoint = 0x10FFFF;

// One line of the format: a tag, then key=value pairs; values may be quoted.
struct FontLine {
  std::string_view tag;
  std::vector<std::pair<std::string_view, std::string_view>> pairs;

  const std::string_view* find(std::string_view key) const {
    for (const auto& p : pairs)
      if (p.first == key) return &p.second;
    return nullptr;
  }
};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

bool splitLine(std::string_view line, FontLine& out, std::string& error) {
  size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < line.size() && isBlank(line[i])) ++i;
  };
  skipBlanks();
  const size_t tagStart = i;
  while (i < line.size() && !isBlank(line[i])) ++i;
  out.tag = line.substr(tagStart, i - tagStart);
  while (true) {
    skipBlanks();
    if (i >= line.size()) return true;
    const size_t keyStart = i;
    while (i < line.size() && !isBlank(line[i]) && line[i] != '=') ++i;
    const std::string_view key = line.substr(keyStart, i - keyStart);
    if (i >= line.size() || line[i] != '=') continue;  // a bare word: nothing we read
    ++i;
    std::string_view value;
    if (i < line.size() && line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "unterminated quoted value of \"" + std::string(key) + "\"";
        return false;
      }
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const size_t valueStart = i;
      while (i < line.size() && !isBlank(line[i])) ++i;
      value = line.substr(valueStart, i - valueStart);
    }
    out.pairs.emplace_back(key, value);
  }
}

// Reads whole-number fields of one line with their allowed ranges.
class FieldReader {
 public:
  FieldReader(const FontLine& line, std::string& error) : line_(line), error_(error) {}

  // Absent fields keep `out` and count as fine unless `required`.
  bool read(std::string_view key, int& out, int lo, int hi, bool required = false) {
    const std::string_view* value = line_.find(key);
    if (!value) {
      if (required)
        error_ = "\"" + std::string(line_.tag) + "\" lacks \"" + std::string(key) + "\"";
      return !required;
    }
    int v = 0;
    const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), v);
    if (ec == std::errc::result_out_of_range) {
      error_ = "\"" + std::string(key) + "\" is out of range (\"" + std::string(*value) + "\")";
      return false;
    }
    if (ec != std::errc() || end != value->data() + value->size() || value->empty()) {
      error_ = "\"" + std::string(key) + "\" is not a number (\"" + std::string(*value) + "\")";
      return false;
    }
    if (v < lo || v > hi) {
      error_ = "\"" + std::string(key) + "\" = " + std::to_string(v) + " is out of range (" +
               std::to_string(lo) + ".." + std::to_string(hi) + ")";
      return false;
    }
    out = v;
    return true;
  }

 private:
  const FontLine& line_;
  std::string& error_;
};

class FontParser {
 public:
  explicit FontParser(std::string& error) : error_(error) {}

  std::optional<BitmapFontData> run(std::string_view text) {
    if (text.starts_with("BMF")) return fail(0, "binary BMFont files are not supported");
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
      ++number;
      const size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      if (!readLine(line)) return fail(number, error_);
    }
    if (!finish()) return fail(0, error_);
    return std::move(font_);
  }

 private:
  std::optional<BitmapFontData> fail(int line, const std::string& why) {
    error_ = line > 0 ? "line " + std::to_string(line) + ": " + why : why;
    return std::nullopt;
  }

  bool readLine(std::string_view text) {
    FontLine line;
    if (!splitLine(text, line, error_)) return false;
    FieldReader fields(line, error_);
    if (line.tag == "common") return readCommon(fields);
    if (line.tag == "page") return readPage(line, fields);
    if (line.tag == "chars") {
      int count = 0;
      return fields.read("count", count, 0, kMaxGlyphs);
    }
    if (line.tag == "char") return readGlyph(fields);
    if (line.tag == "kernings") {
      int count = 0;
      return fields.read("count", count, 0, kMaxKernings);
    }
    if (line.tag == "kerning") return readKerning(fields);
    return true;  // info and anything a newer tool adds
  }

  bool readCommon(FieldReader& fields) {
    if (haveCommon_) {
      error_ = "a second \"common\" line";
      return false;
    }
    haveCommon_ = true;
    return fields.read("lineHeight", font_.lineHeight, 0, kMaxPixels, true) &&
           fields.read("base", font_.base, 0, kMaxPixels) &&
           fields.read("scaleW", font_.scaleW, 1, kMaxPixels, true) &&
           fields.read("scaleH", font_.scaleH, 1, kMaxPixels, true) &&
           fields.read("pages", pageCount_, 1, kMaxPages);
  }

  bool readPage(const FontLine& line, FieldReader& fields) {
    int id = -1;
    if (!fields.read("id", id, 0, kMaxPages - 1, true)) return false;
    const std::string_view* file = line.find("file");
    if (!file || file->empty()) {
      error_ = "page " + std::to_string(id) + " names no file";
      return false;
    }
    if (pageFiles_.count(id)) {
      error_ = "page " + std::to_string(id) + " appears twice";
      return false;
    }
    pageFiles_[id] = std::string(*file);
    return true;
  }

  bool readGlyph(FieldReader& fields) {
    if (static_cast<int>(font_.glyphs.size()) >= kMaxGlyphs) {
      error_ = "more than " + std::to_string(kMaxGlyphs) + " characters";
      return false;
    }
    int id = 0;
    Glyph g;
    if (!fields.read("id", id, 0, kMaxCodePoint, true) ||
        !fields.read("x", g.x, 0, kMaxPixels, true) ||
        !fields.read("y", g.y, 0, kMaxPixels, true) ||
        !fields.read("width", g.width, 0, kMaxPixels, true) ||
        !fields.read("height", g.height, 0, kMaxPixels, true) ||
        !fields.read("xoffset", g.xOffset, -kMaxPixels, kMaxPixels) ||
        !fields.read("yoffset", g.yOffset, -kMaxPixels, kMaxPixels) ||
        !fields.read("xadvance", g.xAdvance, -kMaxPixels, kMaxPixels) ||
        !fields.read("page", g.page, 0, kMaxPages - 1))
      return false;
    font_.glyphs[id] = g;
    return true;
  }

  bool readKerning(FieldReader& fields) {
    if (static_cast<int>(font_.kerning.size()) >= kMaxKernings) {
      error_ = "more than " + std::to_string(kMaxKernings) + " kerning pairs";
      return false;
    }
    int first = 0, second = 0, amount = 0;
    if (!fields.read("first", first, 0, kMaxCodePoint, true) ||
        !fields.read("second", second, 0, kMaxCodePoint, true) ||
        !fields.read("amount", amount, -kMaxPixels, kMaxPixels, true))
      return false;
    font_.kerning[{first, second}] = amount;
    return true;
  }

  bool finish() {
    if (!haveCommon_) {
      error_ = "no \"common\" line";
      return false;
    }
    if (pageFiles_.empty()) {
      error_ = "no \"page\" line";
      return false;
    }
    if (pageCount_ == 0) pageCount_ = static_cast<int>(pageFiles_.size());
    for (const auto& [id, file] : pageFiles_) {
      if (id >= pageCount_) {
        error_ = "page id " + std::to_string(id) + " is out of range (the font has " +
                 std::to_string(pageCount_) + " pages)";
        return false;
      }
    }
    for (int id = 0; id < pageCount_; ++id) {
      const auto it = pageFiles_.find(id);
      if (it == pageFiles_.end()) {
        error_ = "page " + std::to_string(id) + " is missing";
        return false;
      }
      font_.pages.push_back(it->second);
    }
    for (const auto& [id, glyph] : font_.glyphs) {
      if (glyph.page >= pageCount_) {
        error_ = "character " + std::to_string(id) + " is on page " + std::to_string(glyph.page) +
                 ", which the font lacks";
        return false;
      }
    }
    return true;
  }

  std::string& error_;
  BitmapFontData font_;
  bool haveCommon_ = false;
  int pageCount_ = 0;
  std::map<int, std::string> pageFiles_;
};

}  // namespace

std::optional<BitmapFontData> BitmapFont::parse(std::string_view text, std::string& error) {
  return FontParser(error).run(text);
}

}  // namespace engine
