#pragma once
// Who posts the runs: an id made up once and kept with the settings (the service tells players
// apart by it and never shows it), and the name the boards show. Until the player gives a name,
// runs post under one made from the id.

#include <string>

class PlayerIdentity {
 public:
  static constexpr size_t kMaxName = 16;

  // The id, made and saved at the first call: 16 hexadecimal digits.
  static std::string id();
  // The name the player gave; empty until they give one.
  static std::string chosenName();
  // The name runs post under: the chosen one, else the default.
  static std::string name();
  static std::string defaultName(const std::string& id);
  // Keeps `name` with its outer blanks taken off; false (and nothing kept) for one the boards
  // would refuse: empty, longer than kMaxName, or with a character outside printable ASCII.
  static bool choose(const std::string& name);
  static std::string cleaned(const std::string& name);
};
