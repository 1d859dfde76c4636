/*
 * Turns the bytes of a picture file into an SDL surface, going on to SDL_image only after the
 * header check has passed and given the format.
 */
#include "engine/backend/PictureDecoder.h"

#include <SDL_image.h>

#include "engine/core/PictureHeader.h"
#include "engine/core/ResourceFile.h"

namespace engine {

namespace {

// SDL_image's name of the decoder of a format.
const char* decoderName(PictureHeader::Format format) {
  // WEBP is returned after the switch, so the function has a value on every path.
  switch (format) {
    case PictureHeader::Format::Png:
      return "PNG";
    case PictureHeader::Format::Jpeg:
      return "JPG";
    case PictureHeader::Format::Webp:
      break;
  }
  return "WEBP";
}

}  // namespace

SDL_Surface* PictureDecoder::decode(std::string_view bytes, std::string& error) {
  const auto header = PictureHeader::check(bytes, error);
  if (!header) return nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream whether or not decoding succeeds. The bytes need to
  // last only for this call, as the surface has its own pixels.
  SDL_Surface* surface = in ? IMG_LoadTyped_RW(in, 1, decoderName(header->format)) : nullptr;
  if (!surface) error = SDL_GetError();
  return surface;
}

SDL_Surface* PictureDecoder::load(const std::string& path, std::string& error) {
  const auto bytes = ResourceFile::read(path, error);
  return bytes ? decode(*bytes, error) : nullptr;
}

}  // namespace engine
