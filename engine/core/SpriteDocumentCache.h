#pragma once
// Loads sprite documents by file name (once) and makes sprites and animations from them.
// Unknown documents, sheets, sprites or animations log one line naming them; a sprite is
// still returned (showing the placeholder) so callers never get an empty body.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Animation.h"
#include "engine/core/ParsedFileCache.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteDocument.h"

namespace engine {

class TextureCache;
class Log;

class SpriteDocumentCache {
 public:
  SpriteDocumentCache(TextureCache& textures, Log& log, std::string resourceDir);
  SpriteDocumentCache(const SpriteDocumentCache&) = delete;
  SpriteDocumentCache& operator=(const SpriteDocumentCache&) = delete;

  // Sprite `sprite` of sheet `sheet` of document `document`; loads the sheet's atlas.
  RefPtr<Sprite> createSprite(const std::string& document, const std::string& sheet,
                              const std::string& sprite);
  // The animation, or empty (logged) when unknown.
  RefPtr<Animation> animation(const std::string& document, const std::string& name);
  // Plays the animation on the sprite; an unknown animation leaves the sprite as it is.
  void playAnimation(Sprite* sprite, const std::string& document, const std::string& name);
  // One pass in seconds; 0 when unknown.
  float duration(const std::string& document, const std::string& name);
  // The parsed document, or nullptr (logged once) when missing or bad.
  const SpriteDocument* document(const std::string& file);

 private:
  TextureCache& textures_;
  Log& log_;
  ParsedFileCache<SpriteDocument> documents_;
  std::map<std::string, RefPtr<Animation>> animations_;  // "doc/name"
  // Logs `line` the first time `what` is reported.
  void reportOnce(const std::string& what, const std::string& line);
  std::map<std::string, bool> reported_;
};

}  // namespace engine
