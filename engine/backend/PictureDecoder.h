#pragma once
// Pictures decoded by SDL_image once PictureHeader has read the format and size their header
// claims and found them acceptable. The decoder is the one the header names: SDL_image does
// not get to guess, nor to try decoders of formats whose headers nobody checked.

#include <SDL.h>

#include <string>
#include <string_view>

namespace engine {

struct PictureDecoder {
  // The picture in `bytes` (a whole picture file); empty, and `error` says why, when it is
  // refused or cannot be decoded. The caller frees the surface.
  static SDL_Surface* decode(std::string_view bytes, std::string& error);
  // The picture file at `path`, read whole through ResourceFile.
  static SDL_Surface* load(const std::string& path, std::string& error);
};

}  // namespace engine
