// Any bytes given to the font parser (it picks the encoding): no crash, and whatever it
// accepts stays within the limits the label's layout relies on.
#include "FontInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto font = engine::BitmapFont::parse({reinterpret_cast<const char*>(data), size}, error);
  if (font) checkFont(*font);
  return 0;
}
