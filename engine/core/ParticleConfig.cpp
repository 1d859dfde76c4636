/*
 * Turns the XML text of a particle effect, in either of two layouts, into a ParticleConfig. The
 * layout's reader first flattens the file into one map from lowercase key to text; the numbers and
 * the picture are then read from that map without regard to the layout. A missing key leaves the
 * setting's default and a number out of range is clamped. Broken XML, a known number that does not
 * parse, or a bad embedded picture fails the whole file, with the reason in the caller's error
 * string.
 */
#include "engine/core/ParticleConfig.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <pugixml.hpp>

#include "engine/core/DecimalText.h"

namespace engine {

namespace {

constexpr size_t kMaxImageBytes = 16u << 20;  // an embedded picture inflates to at most this
constexpr float kBig = 1e6f;                  // keeps every other value far from overflow

// One row of the number table. field is a function returning a reference, because a plain member
// pointer cannot reach a nested value such as startColor.r. Rows run in table order, so where two
// spellings share a field, as radialAccelVariance and radialAccelerationVariance do, the later row
// wins if the file has both.
struct FloatField {
  const char* key;
  float lo, hi;
  float& (*field)(ParticleConfig&);
};

// Every plain number of the file, with the range it is clamped to.
const FloatField kFloatFields[] = {
    {"duration", -1, kBig, [](ParticleConfig& c) -> float& { return c.duration; }},
    {"particleLifespan", 0, 3600, [](ParticleConfig& c) -> float& { return c.life; }},
    {"particleLifespanVariance", 0, 3600,
     [](ParticleConfig& c) -> float& { return c.lifeVariance; }},
    {"angle", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.angle; }},
    {"angleVariance", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.angleVariance; }},
    {"startParticleSize", 0, 8192, [](ParticleConfig& c) -> float& { return c.startSize; }},
    {"startParticleSizeVariance", 0, 8192,
     [](ParticleConfig& c) -> float& { return c.startSizeVariance; }},
    {"finishParticleSize", -1, 8192, [](ParticleConfig& c) -> float& { return c.endSize; }},
    {"finishParticleSizeVariance", 0, 8192,
     [](ParticleConfig& c) -> float& { return c.endSizeVariance; }},
    {"rotationStart", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.startSpin; }},
    {"rotationStartVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.startSpinVariance; }},
    {"rotationEnd", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.endSpin; }},
    {"rotationEndVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.endSpinVariance; }},
    {"startColorRed", 0, 1, [](ParticleConfig& c) -> float& { return c.startColor.r; }},
    {"startColorGreen", 0, 1, [](ParticleConfig& c) -> float& { return c.startColor.g; }},
    {"startColorBlue", 0, 1, [](ParticleConfig& c) -> float& { return c.startColor.b; }},
    {"startColorAlpha", 0, 1, [](ParticleConfig& c) -> float& { return c.startColor.a; }},
    {"startColorVarianceRed", 0, 1,
     [](ParticleConfig& c) -> float& { return c.startColorVariance.r; }},
    {"startColorVarianceGreen", 0, 1,
     [](ParticleConfig& c) -> float& { return c.startColorVariance.g; }},
    {"startColorVarianceBlue", 0, 1,
     [](ParticleConfig& c) -> float& { return c.startColorVariance.b; }},
    {"startColorVarianceAlpha", 0, 1,
     [](ParticleConfig& c) -> float& { return c.startColorVariance.a; }},
    {"finishColorRed", 0, 1, [](ParticleConfig& c) -> float& { return c.endColor.r; }},
    {"finishColorGreen", 0, 1, [](ParticleConfig& c) -> float& { return c.endColor.g; }},
    {"finishColorBlue", 0, 1, [](ParticleConfig& c) -> float& { return c.endColor.b; }},
    {"finishColorAlpha", 0, 1, [](ParticleConfig& c) -> float& { return c.endColor.a; }},
    {"finishColorVarianceRed", 0, 1,
     [](ParticleConfig& c) -> float& { return c.endColorVariance.r; }},
    {"finishColorVarianceGreen", 0, 1,
     [](ParticleConfig& c) -> float& { return c.endColorVariance.g; }},
    {"finishColorVarianceBlue", 0, 1,
     [](ParticleConfig& c) -> float& { return c.endColorVariance.b; }},
    {"finishColorVarianceAlpha", 0, 1,
     [](ParticleConfig& c) -> float& { return c.endColorVariance.a; }},
    {"sourcePositionVariancex", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.sourcePositionVariance.x; }},
    {"sourcePositionVariancey", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.sourcePositionVariance.y; }},
    {"gravityx", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.gravity.x; }},
    {"gravityy", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.gravity.y; }},
    {"speed", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.speed; }},
    {"speedVariance", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.speedVariance; }},
    {"radialAcceleration", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.radialAcceleration; }},
    {"radialAccelVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.radialAccelerationVariance; }},
    {"radialAccelerationVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.radialAccelerationVariance; }},
    {"tangentialAcceleration", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.tangentialAcceleration; }},
    {"tangentialAccelVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.tangentialAccelerationVariance; }},
    {"tangentialAccelerationVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.tangentialAccelerationVariance; }},
    {"maxRadius", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.maxRadius; }},
    {"maxRadiusVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.maxRadiusVariance; }},
    {"minRadius", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.minRadius; }},
    {"minRadiusVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.minRadiusVariance; }},
    {"rotatePerSecond", -kBig, kBig, [](ParticleConfig& c) -> float& { return c.rotatePerSecond; }},
    {"rotatePerSecondVariance", -kBig, kBig,
     [](ParticleConfig& c) -> float& { return c.rotatePerSecondVariance; }},
};

// The result is a view into the caller's characters and lasts no longer than they do.
std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Keys are matched without regard to case: the .pex files of the editors spell some of them
// with capitals the .plist files lack ("particleLifeSpan", "FinishParticleSizeVariance").
std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The number a value holds, "+" allowed.
std::optional<double> numberOf(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = DecimalText::parse(text.data(), text.data() + text.size(), v);
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  // The number has to fill the whole text, so a parse that stops early, as at the "p" of "12px",
  // is refused. NaN is refused because std::clamp would let it through: its comparisons with both
  // limits are false.
  if (ec != std::errc() || end != text.data() + text.size() || std::isnan(v)) return std::nullopt;
  return v;
}

// Decodes base64 (blanks skipped); false on a character that is not base64, or `truncated`
// when the text stops short of a whole group of four.
bool decodeBase64(std::string_view text, std::vector<unsigned char>& out, bool& truncated) {
  // bits gathers six bits per symbol and count says how many of them are not yet written. For "TW"
  // the values 19 and 22 make 12 bits; the top eight give the byte 0x4D and four wait for the next
  // symbol. Older bits shift out of the top of the unsigned value without harm, as the output is
  // masked to a byte.
  uint32_t bits = 0;
  int count = 0;
  size_t symbols = 0;
  for (const char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else if (c == '=') {
      // Padding fills up the group but brings no bits: "TQ==" is four symbols and one byte, and
      // its four spare bits are dropped.
      ++symbols;
      continue;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    else
      return false;
    ++symbols;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
    }
  }
  // "TWF" without its "=" has three symbols and counts as truncated, though the bytes decoded so
  // far are in out.
  truncated = symbols % 4 != 0;
  return true;
}

bool isCompressed(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 2) return false;
  // A gzip stream opens with 1F 8B. A zlib header has 8 (deflate) in the low half of its first
  // byte and, read as a 16-bit big-endian number, divides by 31: 78 9C is 30876, or 31 * 996. A
  // PNG starts with 89 and a JPEG with FF, so neither passes for zlib.
  const bool gzip = bytes[0] == 0x1F && bytes[1] == 0x8B;
  const bool zlib = (bytes[0] & 0x0F) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
  return gzip || zlib;
}

// Inflates gzip (or zlib) data; refuses output larger than kMaxImageBytes.
bool inflateImage(const std::vector<unsigned char>& packed, std::vector<unsigned char>& out,
                  const std::string& field, std::string& error) {
  z_stream zs{};
  // 15 is the largest window; adding 32 makes zlib detect a gzip or a zlib header by itself.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) {
    error = "cannot start decompressing " + field;
    return false;
  }
  zs.next_in = const_cast<Bytef*>(packed.data());
  zs.avail_in = static_cast<uInt>(packed.size());
  // Inflating in small pieces lets the size be checked as it grows, so out passes the limit by at
  // most one chunk.
  unsigned char chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    // Input used up while the chunk still has room means that inflate wanted more data. With the
    // chunk full there may be output still pending, so the loop goes round again.
    const bool starved = zs.avail_in == 0 && zs.avail_out != 0;
    // Reached when the input ran out just as the previous chunk filled up: this call can make no
    // progress. It is tested before the general error below so that the message speaks of cut-off
    // data.
    if (rc == Z_BUF_ERROR && starved) {
      error = "embedded texture: truncated base64 (the gzip data in " + field + " ends early)";
      break;
    }
    if (rc != Z_OK && rc != Z_STREAM_END) {
      error = field + " is not gzip data";
      break;
    }
    out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
    if (out.size() > kMaxImageBytes) {
      // The limit is written out in the text, so the message has to change together with
      // kMaxImageBytes.
      error = field + " inflates to more than 16 MiB";
      // The chunk that passes the limit may also be the one that ends the stream; without this, rc
      // would still be Z_STREAM_END and the function would report success.
      rc = Z_DATA_ERROR;
      break;
    }
    // A stream that ends exactly with its input has rc Z_STREAM_END and is not caught here.
    if (rc == Z_OK && starved) {
      error = "embedded texture: truncated base64 (the gzip data in " + field + " ends early)";
      rc = Z_DATA_ERROR;
      break;
    }
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END;
}

// The GL blend factors the editors write, and how we draw each pair.
enum GlFactor {
  // Files give these as decimal numbers: source 770 (0x302) with destination 1 is looked up as
  // kSrcAlpha, kOne and draws as Additive.
  kZero = 0,
  kOne = 1,
  kSrcColor = 0x300,
  kOneMinusSrcColor = 0x301,
  kSrcAlpha = 0x302,
  kOneMinusSrcAlpha = 0x303,
  kDstColor = 0x306,
  kOneMinusDstColor = 0x307,
};

struct BlendPair {
  int source, destination;
  BlendMode mode;
};

// The pairs are all different, so at most one row matches. The lookup does not stop at a match, so
// in a repeated pair the later row would win.
constexpr BlendPair kBlendPairs[] = {
    {kSrcAlpha, kOneMinusSrcAlpha, BlendMode::Alpha},
    {kSrcAlpha, kOne, BlendMode::Additive},
    {kOne, kOneMinusSrcAlpha, BlendMode::Premultiplied},
    {kOne, kOne, BlendMode::AdditivePremultiplied},
    {kOne, kOneMinusSrcColor, BlendMode::Screen},
    {kOneMinusDstColor, kOne, BlendMode::Screen},  // the same sum, written the other way
    {kDstColor, kOneMinusSrcAlpha, BlendMode::Multiply},
    {kDstColor, kZero, BlendMode::Modulate},
    {kZero, kSrcColor, BlendMode::Modulate},
    {kOne, kZero, BlendMode::Opaque},
};

// Reads a particle file into settings. The two encodings differ only in how they hold a
// value: a .plist dict (<key>speed</key><real>90</real>) or the attributes of a .pex element
// (<speed value="90"/>, <gravity x="0" y="-9"/>, <startColor red="1" .../>).
class ConfigParser {
 public:
  // Keeps a reference to the caller's string, which has to outlive the parser.
  explicit ConfigParser(std::string& error) : error_(error) {}

  std::optional<ParticleConfig> run(std::string_view xml) {
    pugi::xml_document doc;
    // load_buffer parses a copy of its own, so xml is not changed.
    const auto loaded = doc.load_buffer(xml.data(), xml.size());
    if (!loaded)
      return fail("not valid XML at byte " + std::to_string(loaded.offset) + ": " +
                  loaded.description());
    bool read = false;
    if (const pugi::xml_node dict = doc.child("plist").child("dict"))
      read = readPlist(dict);
    else if (const pugi::xml_node pex = doc.child("particleEmitterConfig"))
      read = readPex(pex);
    else
      return fail("no <plist><dict> nor <particleEmitterConfig> in the file");
    // The order matters: the readers fill values_, which the other two read. The first step to
    // fail ends the run with its message in error_.
    if (!read || !readNumbers() || !readImage()) return std::nullopt;
    // Done after clamping; the mirrored fields have ranges symmetric about zero, so a change of
    // sign keeps them in range.
    if (flipY_) flip();
    // The settings are moved out, so a parser is good for one run.
    return std::move(config_);
  }

 private:
  // Returning nullopt_t lets run() set the message and leave in one statement.
  std::nullopt_t fail(const std::string& why) {
    error_ = why;
    return std::nullopt;
  }

  bool readPlist(const pugi::xml_node& dict) {
    imageField_ = "textureImageData";
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
      // The value is whatever node follows the key. Two keys in a row, or a key at the end of the
      // dict, would shift the pairing, so both are errors.
      const pugi::xml_node value = key.next_sibling();
      const std::string_view kind = value.name();
      if (!value || kind == "key") {
        error_ = "key \"" + std::string(key.text().get()) + "\" has no value";
        return false;
      }
      // <true/> and <false/> carry no text, so the element's name supplies the number.
      std::string text = kind == "true" ? "1" : kind == "false" ? "0" : value.text().get();
      // A repeated key replaces the earlier one. Keys that nothing asks for stay in the map
      // unread, so their values need not be numbers.
      values_[lowered(trimmed(key.text().get()))] = {std::string(trimmed(key.text().get())),
                                                     std::move(text)};
    }
    return true;
  }

  bool readPex(const pugi::xml_node& root) {
    imageField_ = "<texture data>";
    // Remembered here and applied at the end of run(), once the numbers are known.
    flipY_ = true;
    for (const pugi::xml_node& element : root.children()) {
      if (element.type() != pugi::node_element) continue;
      const std::string name = element.name();
      for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view part = attribute.name();
        std::string key;
        if (name == "texture")
          key = part == "name" ? "textureFileName" : part == "data" ? "textureImageData" : "";
        else if (part == "value")
          key = name;
        else
          key = name + std::string(part);  // gravity x -> gravityx, startColor red -> ...Red
        // Attributes of <texture> other than name and data have no counterpart and are skipped.
        if (key.empty()) continue;
        // <startColor red="1"> is stored under "startcolorred", the same key that the table's
        // "startColorRed" is lowered to. The name kept for messages is "<startColor red>".
        values_[lowered(key)] = {"<" + name + " " + std::string(part) + ">", attribute.value()};
      }
    }
    return true;
  }

  // An absent key and a bad number both return nothing, but the bad one also clears ok. ok is
  // never set back to true here, so the caller can read many values and test it once.
  std::optional<double> number(std::string_view key, bool& ok) {
    const auto it = values_.find(lowered(key));
    if (it == values_.end()) return std::nullopt;
    auto v = numberOf(it->second.text);
    if (!v) {
      error_ = "\"" + it->second.name + "\" is not a number";
      ok = false;
    }
    return v;
  }

  bool readNumbers() {
    bool ok = true;
    for (const auto& f : kFloatFields) {
      // Clamping is done in double, before the narrowing: a value such as 1e300 does not fit a
      // float, and converting it first would be undefined. A particleLifespan of 5000 becomes
      // 3600.
      if (const auto v = number(f.key, ok))
        f.field(config_) = static_cast<float>(std::clamp(*v, double(f.lo), double(f.hi)));
    }
    // Every negative duration is brought to one value, so -0.5 also becomes -1.
    if (config_.duration < 0) config_.duration = -1;
    // Clamped before the cast, as a double beyond int's range must not be converted; a fraction is
    // cut off, 10.7 giving 10.
    if (const auto v = number("maxParticles", ok))
      config_.maxParticles =
          static_cast<int>(std::clamp(*v, 0.0, double(ParticleConfig::kMaxParticles)));
    // Exactly 1 selects Radial; any other number means Gravity.
    if (const auto v = number("emitterType", ok))
      config_.mode = *v == 1 ? ParticleConfig::Mode::Radial : ParticleConfig::Mode::Gravity;
    // Both factors are needed: with one alone the blend mode keeps its default.
    const auto source = number("blendFuncSource", ok);
    const auto destination = number("blendFuncDestination", ok);
    // A pair we have no drawing for blends normally.
    if (source && destination)
      for (const auto& pair : kBlendPairs)
        if (*source == pair.source && *destination == pair.destination) config_.blend = pair.mode;
    // Checked after all values have been read, so with several bad numbers error_ names the last
    // one met.
    return ok;
  }

  // A .pex's y axis points down: the same effect has its directions mirrored.
  void flip() {
    config_.angle = -config_.angle;
    config_.gravity.y = -config_.gravity.y;
    config_.tangentialAcceleration = -config_.tangentialAcceleration;
    config_.rotatePerSecond = -config_.rotatePerSecond;
  }

  bool readImage() {
    // The map is searched directly here, without lowered(), so the literals have to be lowercase.
    if (const auto it = values_.find("texturefilename"); it != values_.end())
      config_.textureFileName = std::string(trimmed(it->second.text));
    const auto it = values_.find("textureimagedata");
    // No picture, or a blank one, is not an error: textureImageData just stays as it was.
    if (it == values_.end()) return true;
    const std::string_view text = it->second.text;
    if (trimmed(text).empty()) return true;
    std::vector<unsigned char> packed;
    bool truncated = false;
    if (!decodeBase64(text, packed, truncated)) {
      error_ = imageField_ + " is not base64";
      return false;
    }
    if (truncated) {
      error_ = "embedded texture: truncated base64 (" + imageField_ + " stops mid-group)";
      return false;
    }
    // Some editors embed the picture file itself rather than gzip of it.
    if (!isCompressed(packed)) {
      // Data with neither header is passed on as it is; its format is not checked here.
      config_.textureImageData = std::move(packed);
      return true;
    }
    return inflateImage(packed, config_.textureImageData, imageField_, error_);
  }

  struct Value {
    std::string name;  // as the file spells it, for messages
    std::string text;
  };
  std::string& error_;
  ParticleConfig config_;
  // Keys are lowercase. std::less<> allows a lookup by literal or view without building a string
  // for it.
  std::map<std::string, Value, std::less<>> values_;
  std::string imageField_;
  bool flipY_ = false;
};

}  // namespace

// A new parser per call, since the map and the settings gather state. error is written on failure
// and left alone on success.
std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string& error) {
  return ConfigParser(error).run(xml);
}

}  // namespace engine
