#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/ddhost/cli/app.h"

int main(int argc, char** argv) {
  // A reader that goes away (a packet viewer that read the capture FIFO) makes a write fail, which
  // ddhost notes and goes on; the signal would end it without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return ddhost::Main(arguments, std::cout, std::cerr, std::cin);
}
