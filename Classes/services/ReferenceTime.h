#pragma once
// The MP refill's reference time as the store keeps it: decimal text of the seconds since 1970.

#include <string>

class ReferenceTime {
 public:
  // "%ld".
  static std::string format(long seconds);
  // A leading decimal integer: leading blanks and a sign accepted, no digits reads 0, a value
  // too large for long reads as LONG_MAX (LONG_MIN when negative).
  static long parse(const std::string& text);
  // A reference the refill can count from at `now`: after 1970 and not after now. A time in
  // the future (a clock set back) or before 1970 (a corrupt store) is none.
  static bool countsFrom(long reference, long now);
  // The stored time (0 when absent or unreadable) / store one and flush / store one for the
  // next flush to take along.
  static long read();
  static void write(long seconds);
  static void store(long seconds);
};
