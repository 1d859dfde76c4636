#pragma once
// The format and size a picture file claims, read from its header (PNG IHDR, JPEG frame
// header, WebP VP8 / VP8L / VP8X) without decoding anything. A decoder allocates what the
// header says, so a file of a few bytes claiming 30000 x 30000 pixels would cost gigabytes
// before it failed: every picture is checked here first.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PictureHeader {
  enum class Format { Png, Jpeg, Webp };
  // The largest side we decode (and the texture limit of many renderers).
  static constexpr int kMaxSide = 8192;

  Format format = Format::Png;
  long width = 0, height = 0;

  // What `bytes` (a whole picture file) claims; nothing, and `error` says why, when it is not
  // a PNG, JPEG or WebP picture whose size can be read.
  static std::optional<PictureHeader> read(std::string_view bytes, std::string& error);
  // As read(), also refusing a picture without pixels or larger than kMaxSide on a side.
  static std::optional<PictureHeader> check(std::string_view bytes, std::string& error);
};

}  // namespace engine
