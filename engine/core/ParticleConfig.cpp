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

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The number a plist value holds: <real>, <integer> or a numeric <string>; <true/> and
// <false/> count as 1 and 0.
std::optional<double> numberOf(const pugi::xml_node& value) {
  const std::string_view kind = value.name();
  if (kind == "true") return 1.0;
  if (kind == "false") return 0.0;
  std::string_view text = trimmed(value.text().get());
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = DecimalText::parse(text.data(), text.data() + text.size(), v);
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  if (ec != std::errc() || end != text.data() + text.size() || std::isnan(v)) return std::nullopt;
  return v;
}

bool decodeBase64(std::string_view text, std::vector<unsigned char>& out) {
  uint32_t bits = 0;
  int count = 0;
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
    else if (c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    else
      return false;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
    }
  }
  return true;
}

// Inflates gzip (or zlib) data; refuses output larger than kMaxImageBytes.
bool inflateImage(const std::vector<unsigned char>& packed, std::vector<unsigned char>& out,
                  std::string& error) {
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) {
    error = "cannot start decompressing textureImageData";
    return false;
  }
  zs.next_in = const_cast<Bytef*>(packed.data());
  zs.avail_in = static_cast<uInt>(packed.size());
  unsigned char chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      error = "textureImageData is not gzip data";
      break;
    }
    out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
    if (out.size() > kMaxImageBytes) {
      error = "textureImageData inflates to more than 16 MiB";
      rc = Z_DATA_ERROR;
      break;
    }
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      error = "textureImageData is truncated";
      rc = Z_DATA_ERROR;
      break;
    }
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END;
}

class PlistParser {
 public:
  explicit PlistParser(std::string& error) : error_(error) {}

  std::optional<ParticleConfig> run(std::string_view xml) {
    pugi::xml_document doc;
    const auto loaded = doc.load_buffer(xml.data(), xml.size());
    if (!loaded)
      return fail("not valid XML at byte " + std::to_string(loaded.offset) + ": " +
                  loaded.description());
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return fail("no <plist><dict> in the file");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
      const pugi::xml_node value = key.next_sibling();
      if (!value || std::string_view(value.name()) == "key")
        return fail("key \"" + std::string(key.text().get()) + "\" has no value");
      values_[trimmed(key.text().get())] = value;
    }
    if (!readNumbers() || !readImage()) return std::nullopt;
    return std::move(config_);
  }

 private:
  std::nullopt_t fail(const std::string& why) {
    error_ = why;
    return std::nullopt;
  }

  std::optional<double> number(std::string_view key, bool& ok) {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    auto v = numberOf(it->second);
    if (!v) {
      error_ = "\"" + std::string(key) + "\" is not a number";
      ok = false;
    }
    return v;
  }

  bool readNumbers() {
    bool ok = true;
    for (const auto& f : kFloatFields) {
      if (const auto v = number(f.key, ok))
        f.field(config_) = static_cast<float>(std::clamp(*v, double(f.lo), double(f.hi)));
    }
    if (config_.duration < 0) config_.duration = -1;
    if (const auto v = number("maxParticles", ok))
      config_.maxParticles =
          static_cast<int>(std::clamp(*v, 0.0, double(ParticleConfig::kMaxParticles)));
    if (const auto v = number("emitterType", ok))
      config_.mode = *v == 1 ? ParticleConfig::Mode::Radial : ParticleConfig::Mode::Gravity;
    const auto source = number("blendFuncSource", ok);
    const auto destination = number("blendFuncDestination", ok);
    // GL_ONE / GL_ONE and GL_SRC_ALPHA / GL_ONE add light; anything else blends normally.
    if (destination && *destination == 1 && source && (*source == 1 || *source == 770))
      config_.blend = BlendMode::Additive;
    return ok;
  }

  bool readImage() {
    if (const auto it = values_.find("textureFileName"); it != values_.end())
      config_.textureFileName = std::string(trimmed(it->second.text().get()));
    const auto it = values_.find("textureImageData");
    if (it == values_.end()) return true;
    const std::string_view text = it->second.text().get();
    if (trimmed(text).empty()) return true;
    std::vector<unsigned char> packed;
    if (!decodeBase64(text, packed)) {
      error_ = "textureImageData is not base64";
      return false;
    }
    return inflateImage(packed, config_.textureImageData, error_);
  }

  std::string& error_;
  ParticleConfig config_;
  std::map<std::string_view, pugi::xml_node, std::less<>> values_;
};

}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string& error) {
  return PlistParser(error).run(xml);
}

}  // namespace engine
