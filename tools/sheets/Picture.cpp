/*
 * Loads a picture file into tightly packed 32-bit pixels and writes such pixels out as PNG, using
 * SDL surfaces that are freed before each function returns.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/backend/PictureDecoder.h"

namespace sheets {

std::optional<Picture> Picture::load(const std::string& path, std::string& error) {
  // Through the game's own decoder: its size is read from its header, and refused above 8192 a
  // side, before any pixel is decoded.
  SDL_Surface* decoded = engine::PictureDecoder::load(path, error);
  if (!decoded) {
    error = path + ": " + error;
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    error = path + ": " + SDL_GetError();
    return std::nullopt;
  }
  Picture picture(rgba->w, rgba->h);
  // Copied row by row because a surface's pitch may be larger than width * 4, while pixels_ has no
  // padding between rows.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&picture.pixels_[size_t(y) * picture.width_],
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return picture;
}

bool Picture::save(const std::string& path, std::string& error) const {
  // The surface borrows pixels_ instead of copying it, hence the const_cast; freeing the surface
  // leaves the vector's memory alone.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels_.data()), width_, height_, 32,
                                         width_ * 4, SDL_PIXELFORMAT_RGBA32);
  // If the surface could not be made, the save is skipped and SDL_GetError tells why.
  const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) error = path + ": " + SDL_GetError();
  if (surface) SDL_FreeSurface(surface);
  return saved;
}

}  // namespace sheets
