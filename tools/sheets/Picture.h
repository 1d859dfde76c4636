#pragma once
// An RGBA picture in memory (bytes R, G, B, A, rows from the top), read from and written to
// PNG through SDL_image.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sheets {

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height)
      : width_(width), height_(height), pixels_(size_t(width) * height) {}
  // The picture in `path` (PNG, JPEG or WebP, at most 8192 a side); nothing, and `error`, on
  // failure.
  static std::optional<Picture> load(const std::string& path, std::string& error);
  bool save(const std::string& path, std::string& error) const;

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  void set(int x, int y, uint32_t rgba) { pixels_[size_t(y) * width_ + x] = rgba; }
  bool operator==(const Picture&) const = default;
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;  // packed as SDL's RGBA32: bytes R, G, B, A in memory
};

}  // namespace sheets
