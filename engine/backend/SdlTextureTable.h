#pragma once
// The backend's textures by id: pictures decoded from files or memory, pixels handed over,
// and text rendered through SDL_ttf (its fonts opened once per file and size). Each texture
// keeps where its pixels came from, so that a reset drawing device can have them all made
// again under the same ids, and so that a picture can be made opaque for composed blends.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"

namespace engine {

class OpaqueBounds;

class SdlTextureTable {
 public:
  // Where a texture's pixels come from, kept so that a lost texture can be made again.
  struct Source {
    enum class Kind { File, Memory, Pixels, Text } kind = Kind::File;
    std::string path;  // file, or font
    int points = 0;
    std::string text;
    std::vector<unsigned char> bytes;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* opaque = nullptr;  // the picture with alpha 255 everywhere, made when needed
    Source source;
    std::unique_ptr<OpaqueBounds> bounds;  // where the picture shows anything
    bool hasAlpha = true;
  };

  // Textures for `renderer`; offscreen `target` is the memory image drawn into (null in a
  // window), and textures are made in its pixel format.
  SdlTextureTable(SDL_Renderer* renderer, SDL_Surface* target);
  ~SdlTextureTable();
  SdlTextureTable(const SdlTextureTable&) = delete;
  SdlTextureTable& operator=(const SdlTextureTable&) = delete;

  TextureId load(const std::string& path, Size& size, std::string& error);
  TextureId loadFromMemory(const unsigned char* data, size_t length, Size& size,
                           std::string& error);
  TextureId create(const uint32_t* rgba, int width, int height);
  TextureId renderText(const std::string& fontPath, int pointSize, const std::string& text,
                       Size& size, std::string& error);
  void destroy(TextureId id);
  bool hasAlpha(TextureId id) const;
  // The picture file's pixels packed 0xRRGGBBAA row by row from the top.
  static bool decodePixels(const std::string& path, std::vector<uint32_t>& rgba, int& width,
                           int& height, std::string& error);
  // The pixels texture `id` was made from, packed as decodePixels packs them.
  bool pixels(TextureId id, std::vector<uint32_t>& rgba, int& width, int& height,
              std::string& error);
  // Makes every texture again from its source; the ids stay the same.
  void recreate();
  size_t count() const { return textures_.size(); }
  // The texture `id`; nullptr when there is none.
  Entry* find(TextureId id);
  // `entry`'s picture with alpha 255 everywhere; nullptr when it cannot be made.
  SDL_Texture* opaqueCopy(Entry& entry);
  // A white pixel: the software renderer fills flat rectangles in plain alpha whatever the
  // blend mode, so flat quads of other modes are drawn as this picture, tinted.
  SDL_Texture* white();

 private:
  SDL_Surface* decode(const Source& source, std::string& error);
  // The texture of a decoded picture (offscreen in the target's pixel format); `bounds` learns
  // where it shows anything. Empty (and `error` says why) when SDL cannot make it.
  SDL_Texture* upload(SDL_Surface* surface, std::unique_ptr<OpaqueBounds>& bounds,
                      std::string& error);
  TextureId make(Source source, Size& size, std::string& error);
  // `surface`'s pixels packed 0xRRGGBBAA row by row from the top; frees the surface.
  static bool pack(SDL_Surface* surface, std::vector<uint32_t>& rgba, int& width, int& height,
                   std::string& error);
  TTF_Font* font(const std::string& path, int pointSize, std::string& error);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  std::map<TextureId, Entry> textures_;
  SDL_Texture* white_ = nullptr;
  TextureId nextId_ = 1;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, std::string> fontFiles_;  // the bytes the fonts of each file read
};

}  // namespace engine
