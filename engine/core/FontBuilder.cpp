/*
 * Assembles a font from records whose fields are still text, checking numbers against a range
 * before they are stored. Records may come in any order through add(); checks that need the whole
 * font, such as whether a glyph's page exists, wait for finish(). The private readers leave a bare
 * reason in error_, and add() puts the record's place in front of it. finish() moves the font out,
 * so a builder serves for one font.
 */
#include "engine/core/FontBuilder.h"

#include <charconv>

namespace engine {

namespace {

constexpr int kMaxPages = 16;
constexpr int kMaxGlyphs = 65536;
constexpr int kMaxKernings = 100000;
constexpr int kMaxPixels = 8192;  // the largest page, glyph or offset a real font has
constexpr int kMaxCodePoint = 0x10FFFF;

}  // namespace

// Reads whole-number fields of one record with their allowed ranges.
class FontBuilder::Fields {
 public:
  Fields(const FontRecord& record, FontRecordName name, std::string& error)
      : record_(record), name_(name), error_(error) {}

  // Absent fields keep `out` and count as fine unless `required`.
  bool read(std::string_view key, int& out, int lo, int hi, bool required = false) {
    const std::string* value = record_.find(key);
    if (!value) {
      // An optional field that is absent is no error, so error_ stays untouched and the caller's
      // default stands.
      if (required) error_ = name_(record_.tag) + " lacks \"" + std::string(key) + "\"";
      return !required;
    }
    int v = 0;
    const char* first = value->data();
    const char* last = first + value->size();
    const auto [end, ec] = std::from_chars(first, last, v);
    // Tested before the general failure, so that "99999999999" is reported as out of range and not
    // as no number.
    if (ec == std::errc::result_out_of_range) {
      error_ = "\"" + std::string(key) + "\" is out of range (\"" + *value + "\")";
      return false;
    }
    // from_chars stops at the first character it cannot use, so "12px" parses as 12 and is caught
    // by end != last. It takes no leading space or plus sign either.
    if (ec != std::errc() || end != last || value->empty()) {
      error_ = "\"" + std::string(key) + "\" is not a number (\"" + *value + "\")";
      return false;
    }
    if (v < lo || v > hi) {
      error_ = "\"" + std::string(key) + "\" = " + std::to_string(v) + " is out of range (" +
               std::to_string(lo) + ".." + std::to_string(hi) + ")";
      return false;
    }
    // Written last, so a refused value never reaches the font.
    out = v;
    return true;
  }

 private:
  const FontRecord& record_;
  FontRecordName name_;
  std::string& error_;
};

bool FontBuilder::fail(const FontRecord& record, const std::string& why) {
  // `why` may be error_ itself, as it is when add() calls this; the new text is complete before it
  // is assigned.
  error_ = record.where.empty() ? why : record.where + ": " + why;
  return false;
}

bool FontBuilder::add(const FontRecord& record) {
  bool ok = true;
  if (record.tag == "common") {
    ok = readCommon(record);
  } else if (record.tag == "page") {
    ok = readPage(record);
  } else if (record.tag == "chars") {
    // The count is checked for range and then dropped; the glyph records themselves decide what
    // the font holds.
    int count = 0;
    ok = Fields(record, name_, error_).read("count", count, 0, kMaxGlyphs);
  } else if (record.tag == "char") {
    ok = readGlyph(record);
  } else if (record.tag == "kerning") {
    ok = readKerning(record);
  }
  // "kernings" counts are often -1 or wrong, so the pairs that follow are what counts; "info"
  // and anything a newer tool adds is not needed to draw.
  return ok || fail(record, error_);
}

bool FontBuilder::readChannel(Fields& fields, const char* key, ChannelContent& out) {
  // Starting from the present value keeps the default when the field is absent. The range 0 to 4
  // is what makes the cast back to ChannelContent valid.
  int v = static_cast<int>(out);
  if (!fields.read(key, v, 0, 4)) return false;
  out = static_cast<ChannelContent>(v);
  return true;
}

bool FontBuilder::readCommon(const FontRecord& record) {
  if (haveCommon_) {
    error_ = "a second " + name_("common");
    return false;
  }
  haveCommon_ = true;
  Fields fields(record, name_, error_);
  int packed = 0;
  // The chain stops at the first bad field, so its message is the one kept. Without "pages",
  // pageCount_ keeps its value, and finish() counts the page records if that is 0.
  if (!fields.read("lineHeight", font_.lineHeight, 0, kMaxPixels, true) ||
      !fields.read("base", font_.base, 0, kMaxPixels) ||
      !fields.read("scaleW", font_.scaleW, 1, kMaxPixels, true) ||
      !fields.read("scaleH", font_.scaleH, 1, kMaxPixels, true) ||
      !fields.read("pages", pageCount_, 1, kMaxPages) || !fields.read("packed", packed, 0, 1) ||
      !readChannel(fields, "alphaChnl", font_.alpha) ||
      !readChannel(fields, "redChnl", font_.red) ||
      !readChannel(fields, "greenChnl", font_.green) ||
      !readChannel(fields, "blueChnl", font_.blue))
    return false;
  font_.packed = packed == 1;
  return true;
}

bool FontBuilder::readPage(const FontRecord& record) {
  Fields fields(record, name_, error_);
  int id = -1;
  if (!fields.read("id", id, 0, kMaxPages - 1, true)) return false;
  const std::string* file = record.find("file");
  if (!file || file->empty()) {
    error_ = "page " + std::to_string(id) + " names no file";
    return false;
  }
  // A repeated page is an error, whereas a repeated character or kerning pair replaces the earlier
  // one.
  if (pageFiles_.count(id)) {
    error_ = "page " + std::to_string(id) + " appears twice";
    return false;
  }
  pageFiles_[id] = *file;
  return true;
}

bool FontBuilder::readGlyph(const FontRecord& record) {
  // Checked before the insert, so the map never grows past the limit. Once it is full, even a
  // repeated id is refused.
  if (static_cast<int>(font_.glyphs.size()) >= kMaxGlyphs) {
    error_ = "more than " + std::to_string(kMaxGlyphs) + " characters";
    return false;
  }
  Fields fields(record, name_, error_);
  int id = 0;
  Glyph g;
  // Offsets and the advance may be negative, while a size may be zero but not less. The page is
  // held to the general limit for now, because the font's own page count may not have been read
  // yet.
  if (!fields.read("id", id, 0, kMaxCodePoint, true) ||
      !fields.read("x", g.x, 0, kMaxPixels, true) || !fields.read("y", g.y, 0, kMaxPixels, true) ||
      !fields.read("width", g.width, 0, kMaxPixels, true) ||
      !fields.read("height", g.height, 0, kMaxPixels, true) ||
      !fields.read("xoffset", g.xOffset, -kMaxPixels, kMaxPixels) ||
      !fields.read("yoffset", g.yOffset, -kMaxPixels, kMaxPixels) ||
      !fields.read("xadvance", g.xAdvance, -kMaxPixels, kMaxPixels) ||
      !fields.read("page", g.page, 0, kMaxPages - 1) || !fields.read("chnl", g.channels, 0, 15))
    return false;
  font_.glyphs[id] = g;
  return true;
}

bool FontBuilder::readKerning(const FontRecord& record) {
  if (static_cast<int>(font_.kerning.size()) >= kMaxKernings) {
    error_ = "more than " + std::to_string(kMaxKernings) + " kerning pairs";
    return false;
  }
  Fields fields(record, name_, error_);
  int first = 0, second = 0, amount = 0;
  if (!fields.read("first", first, 0, kMaxCodePoint, true) ||
      !fields.read("second", second, 0, kMaxCodePoint, true) ||
      !fields.read("amount", amount, -kMaxPixels, kMaxPixels, true))
    return false;
  // The pair is ordered: an amount for A then V says nothing about V then A.
  font_.kerning[{first, second}] = amount;
  return true;
}

std::optional<BitmapFontData> FontBuilder::finish() {
  const auto fail = [&](const std::string& why) -> std::optional<BitmapFontData> {
    error_ = why;
    return std::nullopt;
  };
  if (!haveCommon_) return fail("no " + name_("common"));
  if (pageFiles_.empty()) return fail("no " + name_("page"));
  // A count still at 0 falls back to the number of page records, so pages 0 and 1 give 2, while a
  // lone page 1 gives 1 and fails the check below.
  if (pageCount_ == 0) pageCount_ = static_cast<int>(pageFiles_.size());
  // This must come before the names are stored: ids index the vector directly, and id 2 in a font
  // of 2 pages would write past its end.
  for (const auto& [id, file] : pageFiles_)
    if (id >= pageCount_)
      return fail("page id " + std::to_string(id) + " is out of range (the font has " +
                  std::to_string(pageCount_) + " pages)");
  // Tools count pages they never write; that only matters when a glyph is on one.
  font_.pages.assign(static_cast<size_t>(pageCount_), "");
  for (const auto& [id, file] : pageFiles_) font_.pages[static_cast<size_t>(id)] = file;
  // readPage() refuses empty names, so an empty entry here means a page that no record named. With
  // a count of 3 and files for pages 0 and 1, the font loads unless a glyph is on page 2. The
  // count is compared first, which keeps the index in range.
  for (const auto& [id, glyph] : font_.glyphs)
    if (glyph.page >= pageCount_ || font_.pages[static_cast<size_t>(glyph.page)].empty())
      return fail("character " + std::to_string(id) + " is on page " + std::to_string(glyph.page) +
                  ", which the font lacks");
  // font_ is a member, so without the move its glyph and kerning tables would be copied.
  return std::move(font_);
}

}  // namespace engine
