// Any bytes given to the sprite-document parser: no crash, and every frame of an accepted
// document names a sheet and sprite the document has.
#include <cstdlib>

#include "engine/core/SpriteDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto doc =
      engine::SpriteDocument::parse({reinterpret_cast<const char*>(data), size}, error);
  if (!doc) return 0;
  for (const auto& [name, animation] : doc->animations) {
    if (animation.frames.empty()) std::abort();
    for (const auto& f : animation.frames) {
      const auto sheet = doc->sheets.find(f.sheet);
      if (sheet == doc->sheets.end() || !sheet->second.sprites.count(f.sprite) || f.seconds < 0)
        std::abort();
    }
  }
  return 0;
}
