// Any bytes as the contents of settings.json: no crash; an accepted store is an object and
// can be written out again.
#include <cstdlib>

#include "engine/core/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto contents =
      engine::SettingsStore::parseContents({reinterpret_cast<const char*>(data), size}, error);
  if (!contents) return 0;
  if (!contents->is_object()) std::abort();
  (void)contents->dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  return 0;
}
