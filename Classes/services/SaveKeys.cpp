#include "services/SaveKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"

namespace {
engine::SettingsStore& store() {
  return engine::Engine::get().store();
}
}  // namespace

bool SaveKeys::read(const SavedKey<bool>& key) {
  return store().boolValue(key.name, key.fallback);
}

int32_t SaveKeys::read(const SavedKey<int32_t>& key) {
  return store().intValue(key.name, key.fallback);
}

float SaveKeys::read(const SavedKey<float>& key) {
  return store().floatValue(key.name, key.fallback);
}

std::string SaveKeys::read(const SavedKey<const char*>& key) {
  return store().textValue(key.name, key.fallback);
}

void SaveKeys::write(const SavedKey<bool>& key, bool value) {
  store().setBool(key.name, value);
}

void SaveKeys::write(const SavedKey<int32_t>& key, int32_t value) {
  store().setInt(key.name, value);
}

void SaveKeys::write(const SavedKey<float>& key, float value) {
  store().setFloat(key.name, value);
}

void SaveKeys::write(const SavedKey<const char*>& key, const std::string& value) {
  store().setText(key.name, value);
}

// The game never acts on a failed flush: the store logs it and keeps the old file.
void SaveKeys::flush() {
  store().flush();
}
