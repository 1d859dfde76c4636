#include "engine/core/FontCache.h"

#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {

std::string number(float v) {
  return std::to_string(static_cast<int>(v));
}

}  // namespace

FontCache::FontCache(TextureCache& textures, Log& log, std::string resourceDir)
    : textures_(textures),
      log_(log),
      fonts_(log, std::move(resourceDir), "font", &BitmapFont::parse) {}

FontCache::Face* FontCache::face(const std::string& fntFile) {
  if (const auto it = faces_.find(fntFile); it != faces_.end()) return &it->second;
  const BitmapFontData* data = font(fntFile);
  if (!data) return nullptr;
  Face face;
  face.data = data;
  for (size_t id = 0; id < data->pages.size(); ++id) {
    Face::Page page;
    if (!data->pages[id].empty()) {
      page.file = ResourceFile::sibling(fntFile, data->pages[id]);
      page.hasAlpha = textures_.hasAlpha(page.file);
      page.picture = textures_.get(page.file);
      const Size size = page.picture->size();
      if (page.picture->valid() && (size.width != static_cast<float>(data->scaleW) ||
                                    size.height != static_cast<float>(data->scaleH)))
        log_.warn("font " + fntFile + ": page " + std::to_string(id) + " (" + data->pages[id] +
                  ") is " + number(size.width) + " x " + number(size.height) +
                  " pixels, not scaleW=" + std::to_string(data->scaleW) +
                  " scaleH=" + std::to_string(data->scaleH) + "; the picture's size is used");
    }
    face.pages.push_back(std::move(page));
  }
  return &faces_.emplace(fntFile, std::move(face)).first->second;
}

RefPtr<Texture> FontCache::texture(Face& face, const Glyph& glyph) {
  Face::Page& page = face.pages[static_cast<size_t>(glyph.page)];
  const auto channel = face.data->coverage(glyph, page.hasAlpha);
  if (!channel) return page.picture;
  RefPtr<Texture>& mask = page.masks[static_cast<size_t>(*channel)];
  if (!mask) mask = textures_.get(page.file, *channel);
  return mask;
}

}  // namespace engine
