// Any bytes given to the binary font reader itself (block sizes, page names, entry counts).
#include "FontInvariants.h"
#include "engine/core/FontBinaryReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto font =
      engine::FontBinaryReader::read({reinterpret_cast<const char*>(data), size}, error);
  if (font) checkFont(*font);
  return 0;
}
