// Any bytes given to the XML font reader itself, so that mutations that lose the leading '<'
// still reach it.
#include "FontInvariants.h"
#include "engine/core/FontXmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto font = engine::FontXmlReader::read({reinterpret_cast<const char*>(data), size}, error);
  if (font) checkFont(*font);
  return 0;
}
