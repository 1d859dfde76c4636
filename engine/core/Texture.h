#pragma once
// A picture decoded by the backend. Owned by the texture cache (by file name) or by the
// node that made it (rendered text). `valid()` is false for the placeholder of a missing file.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

using TextureId = unsigned;  // 0 = none

class Texture : public Ref {
 public:
  Texture(TextureId id, Size size, std::string file)
      : id_(id), size_(size), file_(std::move(file)) {}
  ~Texture() override;
  TextureId id() const { return id_; }
  Size size() const { return size_; }
  const std::string& file() const { return file_; }
  bool valid() const { return valid_; }
  void markPlaceholder() { valid_ = false; }
  // The backend re-created the picture (a lost drawing context).
  void replace(TextureId id) { id_ = id; }

 private:
  TextureId id_;
  Size size_;
  std::string file_;
  bool valid_ = true;
};

}  // namespace engine
