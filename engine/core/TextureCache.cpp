/*
 * Maps names to shared textures, decoding each on first request. decode() picks the source for a
 * name: a colour channel recorded in masks_, bytes kept in memory_, or a file under the resource
 * folder. Those records outlive the first decoding because reloadAll() runs decode() again for the
 * cached names. It swaps the new id into the existing Texture, so whoever holds one sees the new
 * picture without asking again.
 */
#include "engine/core/TextureCache.h"

#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"
#include "engine/core/ShippedFile.h"

namespace engine {

namespace {

constexpr int kCheckerSize = 64;
constexpr int kCheckerCell = 8;
constexpr uint32_t kMagenta = 0xFF00FFFF;  // RGBA
constexpr uint32_t kBlack = 0x000000FF;

}  // namespace

TextureCache::TextureCache(Backend& backend, Log& log, std::string resourceDir)
    : backend_(backend), log_(log), resourceDir_(std::move(resourceDir)) {}

TextureCache::~TextureCache() {
  clear();
}

TextureId TextureCache::makeChecker() {
  std::vector<uint32_t> pixels(kCheckerSize * kCheckerSize);
  // Cells are 8 pixels wide, and the parity of column plus row picks the colour: (0,0) gives 0,
  // magenta; (8,0) gives 1, black; (8,8) gives 2, magenta again.
  for (int y = 0; y < kCheckerSize; ++y)
    for (int x = 0; x < kCheckerSize; ++x)
      pixels[y * kCheckerSize + x] =
          ((x / kCheckerCell + y / kCheckerCell) % 2 == 0) ? kMagenta : kBlack;
  return backend_.createTexture(pixels.data(), kCheckerSize, kCheckerSize);
}

// Made on first use and shared by all names that fail, which lets reloadAll() recognise them by
// comparing pointers.
RefPtr<Texture> TextureCache::placeholder() {
  if (!placeholder_) {
    placeholder_ = RefPtr<Texture>(
        new Texture(makeChecker(), Size(kCheckerSize, kCheckerSize), "(missing picture)"));
    placeholder_->markPlaceholder();
  }
  return placeholder_;
}

TextureId TextureCache::decode(const std::string& file, Size& size, std::string& error) {
  // Mask and memory keys are not file names, so they must be tried before the path is built.
  if (const auto mask = masks_.find(file); mask != masks_.end())
    return makeMask(mask->second, size, error);
  if (const auto bytes = memory_.find(file); bytes != memory_.end())
    return backend_.loadTextureFromMemory(bytes->second.data(), bytes->second.size(), size, error);
  return backend_.loadTexture(ShippedFile::resolve(ResourceFile::join(resourceDir_, file)), size,
                              error);
}

RefPtr<Texture> TextureCache::get(const std::string& file) {
  if (const auto it = textures_.find(file); it != textures_.end()) return it->second;
  Size size;
  std::string error;
  const TextureId id = decode(file, size, error);
  RefPtr<Texture> texture;
  if (id != 0) {
    texture = RefPtr<Texture>(new Texture(id, size, file));
  } else {
    // Remembering the placeholder under the name keeps the report to one line per file.
    log_.warn("picture " + file + ": " + (error.empty() ? "cannot be decoded" : error));
    texture = placeholder();
  }
  textures_.emplace(file, texture);
  return texture;
}

TextureId TextureCache::makeMask(const Mask& mask, Size& size, std::string& error) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!backend_.decodePixels(ShippedFile::resolve(ResourceFile::join(resourceDir_, mask.file)),
                             pixels, width, height, error))
    return 0;
  // Moves the wanted channel into the low byte, where alpha sits. For green the shift is 24 - 8 =
  // 16, so 0x11223344 yields 0x22 and the pixel becomes 0xFFFFFF22.
  const int shift = 24 - 8 * static_cast<int>(mask.channel);  // 0xRRGGBBAA
  for (uint32_t& p : pixels) p = 0xFFFFFF00u | ((p >> shift) & 0xFF);
  const TextureId id = backend_.createTexture(pixels.data(), width, height);
  // createTexture() gives no reason of its own, so the text for the caller's log line is set here.
  if (id == 0) error = "cannot make a texture of its mask";
  size = Size(static_cast<float>(width), static_cast<float>(height));
  return id;
}

RefPtr<Texture> TextureCache::get(const std::string& file, PictureChannel channel) {
  static constexpr const char* kNames[] = {"red", "green", "blue", "alpha"};
  const std::string key = file + "#" + kNames[static_cast<int>(channel)];
  // The recipe must be stored before get(key), or decode() would take a key such as
  // "hud.png#green" for a file name.
  if (!textures_.count(key)) masks_.emplace(key, Mask{file, channel});
  return get(key);
}

bool TextureCache::hasAlpha(const std::string& file) {
  const RefPtr<Texture> texture = get(file);
  // The placeholder answers true without asking the backend.
  return !texture->valid() || backend_.hasAlpha(texture->id());
}

RefPtr<Texture> TextureCache::getFromMemory(const std::string& key, const unsigned char* data,
                                            size_t size) {
  // A known key wins: the new bytes are ignored, even if they differ.
  if (const auto it = textures_.find(key); it != textures_.end()) return it->second;
  // The bytes are copied, so the caller may free its buffer and a reload can still decode them.
  memory_[key].assign(data, data + size);
  return get(key);
}

bool TextureCache::contains(const std::string& file) const {
  // Also true for a name that failed to decode, as it is cached with the placeholder.
  return textures_.count(file) > 0;
}

void TextureCache::reloadAll() {
  ++reloads_;
  if (placeholder_) {
    const TextureId old = placeholder_->id();
    placeholder_->replace(makeChecker());
    backend_.destroyTexture(old);
  }
  for (auto& [file, texture] : textures_) {
    // The shared placeholder was renewed above. Names that failed earlier keep it; their files are
    // not tried again.
    if (texture == placeholder_) continue;
    Size size;
    std::string error;
    const TextureId id = decode(file, size, error);
    if (id == 0) {
      log_.warn("picture " + file + ": cannot be reloaded: " + error);
      // On failure the texture keeps its old id and stays in the cache.
      continue;
    }
    const TextureId old = texture->id();
    texture->replace(id);
    backend_.destroyTexture(old);
  }
}

// Textures still referenced elsewhere live on, but reloadAll() no longer reaches them. In-memory
// pictures must be supplied again through getFromMemory().
void TextureCache::clear() {
  textures_.clear();
  memory_.clear();
  masks_.clear();
  placeholder_ = nullptr;
}

}  // namespace engine
