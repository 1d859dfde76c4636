/*
 * Starts the browser shell under Emscripten, otherwise the host shell with the command-line
 * arguments.
 */
#ifdef __EMSCRIPTEN__
#include "host/WebShell.h"

int main() {
  return WebShell::run();
}
#else
#include <iostream>

#include "host/HostShell.h"

int main(int argc, char** argv) {
  return HostShell::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
#endif
