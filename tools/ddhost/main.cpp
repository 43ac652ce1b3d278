/*
 * Passes the arguments after the program name, and the standard streams, to ddhost::Main.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/ddhost/lib/app.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return ddhost::Main(arguments, std::cout, std::cerr, std::cin);
}
