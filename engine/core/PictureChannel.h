#pragma once
// One channel of a picture, for pictures that keep a mask in a colour channel (bitmap-font
// pages without alpha, or packed with one glyph per channel).

namespace engine {

enum class PictureChannel { Red, Green, Blue, Alpha };

}  // namespace engine
