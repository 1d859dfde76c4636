/*
 * Turns parsed sprite documents into sprites and animations, with pictures supplied by the texture
 * cache. Each request first finds its document through documents_, then looks up names inside it,
 * and a name that is not found goes to reportOnce(). Sprites are made anew on each call, while
 * built animations are kept in animations_ and shared between callers. The texture cache and the
 * log are held by reference, so both must outlive this object.
 */
#include "engine/core/SpriteDocumentCache.h"

#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"
#include "engine/core/TextureCache.h"

namespace engine {

SpriteDocumentCache::SpriteDocumentCache(TextureCache& textures, Log& log, std::string resourceDir)
    : textures_(textures),
      log_(log),
      documents_(log, std::move(resourceDir), "sprite document", &SpriteDocument::parse) {}

void SpriteDocumentCache::reportOnce(const std::string& what, const std::string& line) {
  // operator[] inserts false for a key not seen before, so the first report passes and later ones
  // stop here.
  if (reported_[what]) return;
  reported_[what] = true;
  log_.warn(line);
}

const SpriteDocument* SpriteDocumentCache::document(const std::string& file) {
  return documents_.get(file);
}

RefPtr<Sprite> SpriteDocumentCache::createSprite(const std::string& document,
                                                 const std::string& sheet,
                                                 const std::string& sprite) {
  const SpriteDocument* doc = this->document(document);
  // Without a document nothing is reported here, because document() has done so; control falls
  // through to the placeholder.
  if (doc) {
    const auto s = doc->sheets.find(sheet);
    if (s != doc->sheets.end()) {
      if (const auto found = s->second.sprites.find(sprite); found != s->second.sprites.end()) {
        auto texture = textures_.get(ResourceFile::sibling(document, s->second.image));
        auto result = Sprite::create(texture, found->second.rect);
        if (result) result->setAnchor(found->second.anchor);
        return result;
      }
      reportOnce(document + "/" + sheet + "/" + sprite, "sprite document " + document +
                                                            ": sheet \"" + sheet +
                                                            "\" has no sprite \"" + sprite + "\"");
    } else {
      reportOnce(document + "/" + sheet,
                 "sprite document " + document + ": no sheet \"" + sheet + "\"");
    }
  }
  // Reached when the document, sheet or sprite is missing; the rectangle covers the whole
  // placeholder picture.
  auto placeholder = textures_.placeholder();
  return Sprite::create(placeholder,
                        Rect(0, 0, placeholder->size().width, placeholder->size().height));
}

RefPtr<Animation> SpriteDocumentCache::animation(const std::string& document,
                                                 const std::string& name) {
  const std::string key = document + "/" + name;
  // A built animation is returned without touching its document again. Failures are not stored, so
  // an unknown name is looked up on each call, though logged once.
  if (const auto it = animations_.find(key); it != animations_.end()) return it->second;
  const SpriteDocument* doc = this->document(document);
  if (!doc) return nullptr;
  const auto found = doc->animations.find(name);
  if (found == doc->animations.end()) {
    // The suffix keeps this key apart from a missing sheet of the same name: in document "a",
    // sheet "run" reports under "a/run" and animation "run" under "a/run#animation".
    reportOnce(key + "#animation",
               "sprite document " + document + ": no animation \"" + name + "\"");
    return nullptr;
  }
  // Frames name only sheets and sprites the document has: parse() made sure of it.
  std::vector<AnimationFrame> frames;
  for (const auto& f : found->second.frames) {
    const DocumentSheet& sheet = doc->sheets.at(f.sheet);
    const DocumentSprite& sprite = sheet.sprites.at(f.sprite);
    frames.push_back({textures_.get(ResourceFile::sibling(document, sheet.image)), sprite.rect,
                      sprite.anchor, f.seconds});
  }
  RefPtr<Animation> result(new Animation(name, std::move(frames), found->second.loop));
  animations_.emplace(key, result);
  return result;
}

void SpriteDocumentCache::playAnimation(Sprite* sprite, const std::string& document,
                                        const std::string& name) {
  if (!sprite) return;
  if (auto a = animation(document, name)) sprite->playAnimation(a);
}

// Goes through animation(), so asking for a duration also builds and caches the animation and
// loads its frames' pictures.
float SpriteDocumentCache::duration(const std::string& document, const std::string& name) {
  const auto a = animation(document, name);
  return a ? a->duration() : 0;
}

}  // namespace engine
