// ddhost on Windows: the same command line, over the component's COM classes. Output is written
// as bytes (no line-end translation), so that it is the same as the native ddhost's.

#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/ddhost/cli/app.h"

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::cerr << "ddhost: cannot initialise COM\n";
    return 1;
  }
  int code = 0;
  {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    code = ddhost::Main(arguments, std::cout, std::cerr, std::cin);
  }
  std::cout.flush();
  CoUninitialize();
  return code;
}
