#pragma once
// Pictures by file name (relative to the resources folder). A file that cannot be read is
// logged once and replaced by a visible placeholder (magenta checks) of 64 x 64.

#include <map>
#include <string>
#include <vector>

#include "engine/core/PictureChannel.h"
#include "engine/core/Texture.h"

namespace engine {

class Backend;
class Log;

class TextureCache {
 public:
  TextureCache(Backend& backend, Log& log, std::string resourceDir);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  RefPtr<Texture> get(const std::string& file);
  // The picture's `channel` as the alpha of a white picture of the same size (a mask kept in a
  // colour channel, then tinted like any picture). A bad file gives the placeholder.
  RefPtr<Texture> get(const std::string& file, PictureChannel channel);
  // Whether the picture file has an alpha channel (true for a file that cannot be read, whose
  // placeholder has one).
  bool hasAlpha(const std::string& file);
  bool contains(const std::string& file) const;
  // Decodes every cached picture again (after a lost drawing context).
  void reloadAll();
  void clear();
  // Decodes image bytes held in memory (a particle file's embedded picture) under `key`.
  RefPtr<Texture> getFromMemory(const std::string& key, const unsigned char* data, size_t size);
  // The checker picture shown for missing files (valid() is false).
  RefPtr<Texture> placeholder();
  const std::string& resourceDir() const { return resourceDir_; }
  int reloadCount() const { return reloads_; }

 private:
  Backend& backend_;
  Log& log_;
  std::string resourceDir_;
  TextureId decode(const std::string& file, Size& size, std::string& error);
  TextureId makeChecker();
  std::map<std::string, RefPtr<Texture>> textures_;
  std::map<std::string, std::vector<unsigned char>> memory_;  // bytes of in-memory pictures
  struct Mask {
    std::string file;
    PictureChannel channel;
  };
  std::map<std::string, Mask> masks_;  // pictures made from one channel of a file, by key
  TextureId makeMask(const Mask& mask, Size& size, std::string& error);
  RefPtr<Texture> placeholder_;
  int reloads_ = 0;
};

}  // namespace engine
