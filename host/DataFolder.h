#pragma once
// Where the desktop game keeps its saved settings: the folder given on the command line, or
// the user's data folder as the XDG rules name it ($XDG_DATA_HOME when it is an absolute path,
// else $HOME/.local/share) with Korvath/Korvath Run under it. The folder is made if missing.

#include <string>

struct DataFolder {
  static constexpr const char* kUnder = "Korvath/Korvath Run";

  // The folder, made ready; empty when there is none, and then `error` says why, naming the
  // folder it tried and the system's reason.
  static std::string prepare(const std::string& given, std::string& error);
  // The user's data folder (not made); empty when the environment names none.
  static std::string usersFolder();
};
