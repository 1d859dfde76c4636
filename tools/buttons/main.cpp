// tools/buttons: prints the game's button table (Classes/services/ButtonLayout.h) as JSON, one
// [x, y] pair in design points for each button's name, for the browser test and benchmark.
// scripts/web.sh builds and runs it for every web build.
#include <iostream>

#include <nlohmann/json.hpp>

#include "services/ButtonLayout.h"

int main() {
  nlohmann::json places = nlohmann::json::object();
  for (const ButtonLayout::Place& place : ButtonLayout::kAll)
    places[place.name] = {place.at.x, place.at.y};
  std::cout << places.dump(2) << "\n";
  return std::cout.good() ? 0 : 1;
}
