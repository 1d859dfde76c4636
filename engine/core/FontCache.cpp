/*
 * Assembles the faces that labels draw. The parsed font comes from the cache of parsed files, each
 * page it names gets a picture from the texture cache, and the finished face is kept under its
 * file name. Masks of single colour channels wait until a glyph needs one and are then stored in
 * the page, which is why texture() takes a face it can change.
 */
#include "engine/core/FontCache.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"
#include "engine/core/ShippedFile.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {

std::string number(float v) {
  return std::to_string(static_cast<int>(v));
}

// "fonts/a_0.png" -> "fonts/a_0-hd.png".
std::string hdName(const std::string& file) {
  // A dot counts as the start of an extension only after the last slash: "v1.2/a" becomes
  // "v1.2/a-hd", not "v1-hd.2/a".
  const size_t slash = file.rfind('/');
  const size_t dot = file.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return hasExtension ? file.substr(0, dot) + "-hd" + file.substr(dot) : file + "-hd";
}

}  // namespace

FontCache::FontCache(TextureCache& textures, Log& log, std::string resourceDir)
    : textures_(textures),
      log_(log),
      fonts_(log, std::move(resourceDir), "font", &BitmapFont::parse) {}

FontCache::Face* FontCache::face(const std::string& fntFile) {
  // Only complete faces are stored, so a font that failed goes through font() again at the next
  // call.
  if (const auto it = faces_.find(fntFile); it != faces_.end()) return &it->second;
  const BitmapFontData* data = font(fntFile);
  if (!data) return nullptr;
  Face face;
  face.data = data;
  // A page without a name still takes its slot, because glyph.page indexes this vector directly.
  for (size_t id = 0; id < data->pages.size(); ++id)
    face.pages.push_back(data->pages[id].empty() ? Face::Page{} : page(fntFile, *data, id));
  // Map elements stay where they are when others are added, so the returned pointer outlasts later
  // insertions.
  return &faces_.emplace(fntFile, std::move(face)).first->second;
}

FontCache::Face::Page FontCache::page(const std::string& fntFile, const BitmapFontData& data,
                                      size_t id) {
  Face::Page page;
  page.file = ResourceFile::sibling(fntFile, data.pages[id]);
  page.picture = textures_.get(page.file);
  const Size fontSize(static_cast<float>(data.scaleW), static_cast<float>(data.scaleH));
  const auto describe = [&](const Size& size) {
    return "font " + fntFile + ": page " + std::to_string(id) + " (" + data.pages[id] + ") is " +
           number(size.width) + " x " + number(size.height) +
           " pixels, not scaleW=" + std::to_string(data.scaleW) +
           " scaleH=" + std::to_string(data.scaleH);
  };
  Size size = page.picture->size();
  // One short side is enough to look for the dense picture; a picture larger than the font says
  // goes straight to the warning below.
  if (page.picture->valid() && (size.width < fontSize.width || size.height < fontSize.height)) {
    // Fonts for dense screens often name the small page and give coordinates for the large
    // one beside it.
    const std::string dense = hdName(page.file);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(
            ShippedFile::resolve(ResourceFile::join(textures_.resourceDir(), dense)), ignored)) {
      RefPtr<Texture> picture = textures_.get(dense);
      if (picture->valid() && picture->size() == fontSize) {
        // Logged before `size` changes, since the message gives the size of the page being
        // replaced.
        log_.info(describe(size) + "; " + dense + " beside it is, and is used");
        page.file = dense;
        page.picture = picture;
        size = fontSize;
      }
    }
  }
  if (page.picture->valid() && size != fontSize)
    log_.warn(describe(size) + "; the picture's size is used");
  // Asked last, so the answer belongs to the file that is drawn, whether named or dense.
  page.hasAlpha = textures_.hasAlpha(page.file);
  return page;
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
