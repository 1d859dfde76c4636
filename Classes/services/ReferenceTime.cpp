#include "services/ReferenceTime.h"

#include <cstdio>
#include <cstdlib>

#include "services/SaveKeys.h"

std::string ReferenceTime::format(long seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld", seconds);
  return text;
}

long ReferenceTime::parse(const std::string& text) {
  // strtol does exactly what the stored text needs: blanks, a sign, the leading digits, 0 when
  // there are none, and LONG_MAX/LONG_MIN (not wrapped garbage) when a corrupt store holds a
  // number that does not fit.
  return std::strtol(text.c_str(), nullptr, 10);
}

bool ReferenceTime::countsFrom(long reference, long now) {
  return reference > 0 && reference <= now;
}

long ReferenceTime::read() {
  return parse(SaveKeys::read(SaveKeys::kLastTime));
}

void ReferenceTime::write(long seconds) {
  store(seconds);
  SaveKeys::flush();
}

void ReferenceTime::store(long seconds) {
  SaveKeys::write(SaveKeys::kLastTime, format(seconds));
}
