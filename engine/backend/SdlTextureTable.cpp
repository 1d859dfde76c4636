/*
 * Turns pictures, raw pixels and text into SDL textures, keeping each one's source so that its
 * pixels can be produced again later. New ids come out of make(), which has decode() build a
 * surface and upload() turn it into a texture, then stores that texture with its source.
 * recreate(), pixels() and opaqueCopy() go back to decode() with the stored source rather than
 * reading a texture back. Failures come out as id 0, null or false. The renderer must outlive the
 * table, because the destructor still destroys textures made with it.
 */
#include "engine/backend/SdlTextureTable.h"

#include "engine/backend/OpaqueBounds.h"
#include "engine/backend/PictureDecoder.h"
#include "engine/core/ResourceFile.h"

#include <algorithm>

namespace engine {

namespace {

// Largest size, in points, that font() will open.
constexpr int kMaxFontPoints = 1000;

// Whether a decoded picture holds an alpha channel, a transparent colour or palette entry.
bool holdsAlpha(SDL_Surface* surface) {
  // A surface can be see-through in three ways: an alpha channel in its format, a colour key, or a
  // palette colour with alpha below 255. A paletted format does not count as an alpha format for
  // SDL, so its colours are looked through one by one.
  const SDL_PixelFormat* format = surface->format;
  bool alpha = SDL_ISPIXELFORMAT_ALPHA(format->format) || SDL_HasColorKey(surface);
  if (const SDL_Palette* palette = format->palette)
    for (int i = 0; i < palette->ncolors && !alpha; ++i) alpha = palette->colors[i].a < 255;
  return alpha;
}

// Call this straight after the SDL call that failed, as a later failing call replaces the text
// SDL_GetError() returns.
std::string sdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

}  // namespace

SdlTextureTable::SdlTextureTable(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {}

SdlTextureTable::~SdlTextureTable() {
  // The fonts still stream from the bytes in fontFiles_. Members are destroyed only after this
  // body has run, so the bytes outlast the fonts closed here.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  for (auto& [id, entry] : textures_) {
    SDL_DestroyTexture(entry.texture);
    if (entry.opaque) SDL_DestroyTexture(entry.opaque);
  }
  if (white_) SDL_DestroyTexture(white_);
}

// Returns a surface that the caller must free, or null with `error` set. It works from the source
// alone, so it can be run as often as the pixels are needed.
SDL_Surface* SdlTextureTable::decode(const Source& source, std::string& error) {
  SDL_Surface* surface = nullptr;
  switch (source.kind) {
    case Source::Kind::File:
      return PictureDecoder::load(source.path, error);
    case Source::Kind::Memory:
      return PictureDecoder::decode(
          {reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()}, error);
    case Source::Kind::Pixels:
      // SDL_DuplicateSurface gives the texture pixels of its own.
      if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
              const_cast<uint32_t*>(source.pixels.data()), source.width, source.height, 32,
              source.width * 4, SDL_PIXELFORMAT_RGBA8888)) {
        // The view only borrows the source's vector, so freeing it leaves the stored pixels in
        // place for the next decode.
        surface = SDL_DuplicateSurface(view);
        SDL_FreeSurface(view);
      }
      break;
    case Source::Kind::Text: {
      TTF_Font* f = font(source.path, source.points, error);
      if (!f) return nullptr;
      // White, so that the node's tint colours it.
      surface = TTF_RenderUTF8_Blended(f, source.text.c_str(), SDL_Color{255, 255, 255, 255});
      break;
    }
  }
  // Reached by the pixel and text kinds only; the picture decoder fills in `error` itself. SDL_ttf
  // reports through SDL_GetError() too.
  if (!surface) error = SDL_GetError();
  return surface;
}

// Leaves `surface` to the caller. A copy converted to the target's format belongs to this method
// and is freed before it returns.
SDL_Texture* SdlTextureTable::upload(SDL_Surface* surface, std::unique_ptr<OpaqueBounds>& bounds,
                                     std::string& error) {
  SDL_Surface* converted = nullptr;
  if (target_ && surface->format->format != target_->format->format) {
    // The software renderer blends a picture fastest onto a target of its own format (about a
    // tenth faster than with red and blue swapped, several times faster than other pairs).
    converted = SDL_ConvertSurfaceFormat(surface, target_->format->format, 0);
    if (!converted) {
      error = sdlError("cannot convert the picture");
      return nullptr;
    }
    surface = converted;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture) {
    // Offscreen frames sample the nearest texel whatever scale hint the process has set, so
    // they come out the same in every program that draws them.
    if (target_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // Measured on the surface that was uploaded, which may be the converted copy, so this has to
    // come before that copy is freed.
    bounds = std::make_unique<OpaqueBounds>(*surface);
  } else {
    error = sdlError("cannot make a texture");
  }
  if (converted) SDL_FreeSurface(converted);
  return texture;
}

// The common end of load(), loadFromMemory(), create() and renderText(). `size` is written only on
// success, and a failure at either stage returns 0 and stores nothing.
TextureId SdlTextureTable::make(Source source, Size& size, std::string& error) {
  SDL_Surface* surface = decode(source, error);
  if (!surface) return 0;
  // Asked of the decoded surface, because upload() may convert to a target format whose alpha
  // channel says nothing about the picture.
  const bool alpha = holdsAlpha(surface);
  std::unique_ptr<OpaqueBounds> bounds;
  SDL_Texture* texture = upload(surface, bounds, error);
  const Size decoded{static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  if (!texture) return 0;
  size = decoded;
  // Ids count up from 1 and are not handed out again after destroy(), so 0 is free to mean failure
  // and an old id does not come to name a new picture.
  const TextureId id = nextId_++;
  textures_[id] = Entry{texture, nullptr, std::move(source), std::move(bounds), alpha};
  return id;
}

bool SdlTextureTable::hasAlpha(TextureId id) const {
  const auto it = textures_.find(id);
  // An unknown id is reported as having alpha, the same answer as an Entry's default.
  return it == textures_.end() || it->second.hasAlpha;
}

TextureId SdlTextureTable::load(const std::string& path, Size& size, std::string& error) {
  Source source;
  source.path = path;
  return make(std::move(source), size, error);
}

TextureId SdlTextureTable::loadFromMemory(const unsigned char* data, size_t length, Size& size,
                                          std::string& error) {
  // The upper limit keeps the length within a signed 32-bit int.
  if (!data || length == 0 || length > static_cast<size_t>(INT32_MAX)) {
    error = "no picture data";
    return 0;
  }
  Source source;
  source.kind = Source::Kind::Memory;
  source.bytes.assign(data, data + length);
  return make(std::move(source), size, error);
}

// Takes over `surface` and frees it whether or not the conversion works, so callers must not touch
// it afterwards.
bool SdlTextureTable::pack(SDL_Surface* surface, std::vector<uint32_t>& rgba, int& width,
                           int& height, std::string& error) {
  SDL_Surface* packed = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(surface);
  if (!packed) {
    error = sdlError("cannot convert the picture");
    return false;
  }
  width = packed->w;
  height = packed->h;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows are copied one at a time because SDL may pad them: `pitch` is the row's length in bytes
    // and can exceed width * 4, while `rgba` is packed without gaps.
    const auto* row = static_cast<const uint8_t*>(packed->pixels) + y * packed->pitch;
    std::copy_n(reinterpret_cast<const uint32_t*>(row), width, rgba.begin() + y * width);
  }
  SDL_FreeSurface(packed);
  return true;
}

bool SdlTextureTable::decodePixels(const std::string& path, std::vector<uint32_t>& rgba, int& width,
                                   int& height, std::string& error) {
  SDL_Surface* surface = PictureDecoder::load(path, error);
  return surface && pack(surface, rgba, width, height, error);
}

bool SdlTextureTable::pixels(TextureId id, std::vector<uint32_t>& rgba, int& width, int& height,
                             std::string& error) {
  const auto it = textures_.find(id);
  if (it == textures_.end()) {
    error = "no texture " + std::to_string(id);
    return false;
  }
  // Decodes afresh, so for a file source this reads the file as it is now.
  SDL_Surface* surface = decode(it->second.source, error);
  return surface && pack(surface, rgba, width, height, error);
}

TextureId SdlTextureTable::create(const uint32_t* rgba, int width, int height) {
  // The limit also keeps the arithmetic small: at 16384 pixels a row takes 65536 bytes, well
  // within the int that decode() passes as pitch.
  if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384) return 0;
  Source source;
  source.kind = Source::Kind::Pixels;
  source.pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height));
  source.width = width;
  source.height = height;
  Size size;
  // Dropped on return; callers of create() learn of a failure only through id 0.
  std::string error;
  return make(std::move(source), size, error);
}

TTF_Font* SdlTextureTable::font(const std::string& path, int pointSize, std::string& error) {
  const auto key = std::make_pair(path, pointSize);
  // Only fonts that opened are stored, so a size found here has already passed the range check
  // below.
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (pointSize <= 0 || pointSize > kMaxFontPoints) {
    error = "font size " + std::to_string(pointSize) + " is out of range";
    return nullptr;
  }
  // Read whole, like every resource, so that only a regular file of a sane size is opened;
  // the font streams from these bytes for as long as it lives.
  auto file = fontFiles_.find(path);
  if (file == fontFiles_.end()) {
    auto bytes = ResourceFile::read(path, error);
    if (!bytes) return nullptr;
    file = fontFiles_.emplace(path, std::move(*bytes)).first;
  }
  // The stream refers to the bytes in fontFiles_ without copying them. That entry must therefore
  // stay unchanged while a font uses it; being in a std::map, it does not move when other files
  // are added. Several sizes of one font share the same bytes.
  SDL_RWops* in = SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
  // The 1 hands the stream to SDL_ttf, which closes it with the font, and also when opening fails.
  TTF_Font* opened = in ? TTF_OpenFontRW(in, 1, pointSize) : nullptr;
  if (!opened) {
    error = SDL_GetError();
    return nullptr;
  }
  fonts_[key] = opened;
  return opened;
}

TextureId SdlTextureTable::renderText(const std::string& fontPath, int pointSize,
                                      const std::string& text, Size& size, std::string& error) {
  if (text.empty()) {
    // SDL_ttf refuses empty text; an empty label is a transparent pixel one line high.
    TTF_Font* f = font(fontPath, pointSize, error);
    if (!f) return 0;
    const uint32_t clear = 0;
    const TextureId id = create(&clear, 1, 1);
    // Overrides the pixel's own 1 x 1 size: the label takes no width but keeps the font's line
    // height.
    size = {0, static_cast<float>(TTF_FontHeight(f))};
    return id;
  }
  Source source;
  source.kind = Source::Kind::Text;
  source.path = fontPath;
  source.points = pointSize;
  source.text = text;
  return make(std::move(source), size, error);
}

// Unknown ids are ignored. A text's font stays open for later texts in the same file and size.
void SdlTextureTable::destroy(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.texture);
  if (it->second.opaque) SDL_DestroyTexture(it->second.opaque);
  textures_.erase(it);
}

void SdlTextureTable::recreate() {
  // Only cleared here; white() makes it again when next asked.
  if (white_) SDL_DestroyTexture(std::exchange(white_, nullptr));
  for (auto& [id, entry] : textures_) {
    std::string error;
    SDL_Surface* surface = decode(entry.source, error);
    if (!surface) continue;  // a file gone since: the texture stays as it is
    std::unique_ptr<OpaqueBounds> bounds;
    // The old texture is given up only once its replacement exists, so a failed upload leaves the
    // entry's texture and bounds paired as they were.
    if (SDL_Texture* texture = upload(surface, bounds, error)) {
      SDL_DestroyTexture(entry.texture);
      entry.texture = texture;
      entry.bounds = std::move(bounds);
    }
    SDL_FreeSurface(surface);
    // Cleared so that opaqueCopy() makes it again from the source on its next call.
    if (entry.opaque) SDL_DestroyTexture(std::exchange(entry.opaque, nullptr));
  }
}

SdlTextureTable::Entry* SdlTextureTable::find(TextureId id) {
  const auto found = textures_.find(id);
  return found == textures_.end() ? nullptr : &found->second;
}

// Made on first use and then kept in the entry, which owns it; callers must not destroy it. A
// failure is not remembered, so the next call tries again.
SDL_Texture* SdlTextureTable::opaqueCopy(Entry& entry) {
  if (entry.opaque) return entry.opaque;
  std::string error;
  SDL_Surface* decoded = decode(entry.source, error);
  if (!decoded) return nullptr;
  // RGBA32 names a byte order, not a packed integer, so alpha is the fourth byte of a pixel on
  // little and big endian machines alike.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!surface) return nullptr;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) row[x * 4 + 3] = 255;  // bytes R, G, B, A
  }
  entry.opaque = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  return entry.opaque;
}

SDL_Texture* SdlTextureTable::white() {
  if (!white_) {
    const uint32_t pixel = 0xFFFFFFFF;
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(&pixel), 1, 1, 32, 4, SDL_PIXELFORMAT_RGBA8888)) {
      // The texture gets its own copy of the pixel, so the local variable may go out of scope.
      white_ = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
    }
  }
  return white_;
}

}  // namespace engine
