/*
 * Passes the arguments after the program's name on; the result becomes the exit status.
 */
#include <iostream>

#include "server/ScoresProgram.h"

int main(int argc, char** argv) {
  return scores::ScoresProgram::run(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                    std::cerr);
}
