// quellstone-sim: the simulators of the windows on the command line.
#include <iostream>
#include <string>
#include <vector>

#include "simulator.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quellstone::cli::runSimulator(args, std::cout, std::cerr);
}
