/*
 * Reads and writes typed settings through the running engine's store. Numbers are clamped as they
 * are read, and a repaired value goes back into the store's memory, so even a read can leave
 * something for the next flush. Writes store a number as given, without a range check; the next
 * read does the clamping.
 */
#include "services/SaveKeys.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"

namespace {

engine::SettingsStore& store() {
  return engine::Engine::get().store();
}

void put(const char* name, int32_t value) {
  store().setInt(name, value);
}

void put(const char* name, float value) {
  store().setFloat(name, value);
}

// `value` within [key.lowest, highest]; a stored value that was not is replaced by the result.
template <class T>
T inRange(const SavedNumber<T>& key, T value, T highest) {
  // The upper bound is raised to key.lowest where needed, because std::clamp requires its bounds
  // in order. With a lowest of 0 and a caller's limit of -5, both bounds become 0 and so does the
  // result.
  const T kept = std::clamp(value, key.lowest, std::max(key.lowest, highest));
  if (kept != value) put(key.name, kept);
  return kept;
}

}  // namespace

bool SaveKeys::read(const SavedKey<bool>& key) {
  return read(key, key.fallback);
}

bool SaveKeys::read(const SavedKey<bool>& key, bool fallback) {
  return store().boolValue(key.name, fallback);
}

int32_t SaveKeys::read(const SavedNumber<int32_t>& key) {
  return read(key, key.highest);
}

int32_t SaveKeys::read(const SavedNumber<int32_t>& key, int32_t highest) {
  // The caller's limit can only tighten the key's own. For kGameSpeed, a limit of 80 turns a
  // stored 100 into 80, and that 80 replaces the 100 in the store.
  return inRange(key, store().intValue(key.name, key.fallback), std::min(highest, key.highest));
}

float SaveKeys::read(const SavedNumber<float>& key) {
  return inRange(key, store().floatValue(key.name, key.fallback), key.highest);
}

std::string SaveKeys::read(const SavedKey<const char*>& key) {
  return store().textValue(key.name, key.fallback);
}

void SaveKeys::write(const SavedKey<bool>& key, bool value) {
  store().setBool(key.name, value);
}

void SaveKeys::write(const SavedNumber<int32_t>& key, int32_t value) {
  put(key.name, value);
}

void SaveKeys::write(const SavedNumber<float>& key, float value) {
  put(key.name, value);
}

void SaveKeys::write(const SavedKey<const char*>& key, const std::string& value) {
  store().setText(key.name, value);
}

// The game never acts on a failed flush: the store logs it and keeps the old file.
void SaveKeys::flush() {
  store().flush();
}

void SaveKeys::flushUnsaved() {
  if (store().unsaved()) flush();
}

int32_t SaveKeys::countUp(int32_t count, int32_t more) {
  // Added in 64 bits so that the sum cannot overflow before it is capped: kMost plus 1 gives
  // kMost.
  return static_cast<int32_t>(std::min<int64_t>(int64_t{count} + more, kMost));
}
