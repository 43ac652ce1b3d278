// Build tool: writes the component's resource section as a C++ source that places it in the
// module's ".rsrc" section. Usage: ddc_resource_compiler MANUFACTURER.ico DEVICE.ico OUT.cpp

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/icon_picture.h"
#include "platform/resource_section.h"
#include "platform/server/component_resources.h"

namespace {

// Binary mode, so no byte is translated; a path that cannot be opened throws with its name.
std::vector<std::uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
}

// Checking at build time means a file that IconPicture cannot read stops the build instead of
// reaching the module's resources.
std::vector<std::uint8_t> ReadIcon(const char* path) {
  auto icon = ReadFile(path);
  if (!platform::IconPicture::FromIconFile(icon)) {
    throw std::runtime_error(std::string(path) + " is not an icon file");
  }
  return icon;
}

std::string SectionSource(const std::vector<std::uint8_t>& section) {
  // The array goes into the .rsrc section and is marked used, so it is still emitted even though
  // the accessor below is its only reference.
  std::string out =
      "// Written by ddc_resource_compiler from platform/server/component_resources.cpp and the\n"
      "// icon files; not to be edited.\n\n"
      "#include \"platform/server/own_resources.h\"\n\n"
      "namespace platform::server {\n"
      "namespace {\n\n"
      "__attribute__((section(\".rsrc\"), used)) const std::uint8_t kSection[] = {";
  char byte[8];
  // Sixteen bytes to a line, each as " 0xHH,". The section is never empty, since it always holds
  // at least the format word and count.
  for (std::size_t i = 0; i < section.size(); ++i) {
    out += (i % 16 == 0) ? "\n   " : "";
    std::snprintf(byte, sizeof byte, " 0x%02X,", static_cast<unsigned>(section[i]));
    out += byte;
  }
  out +=
      "\n};\n\n"
      "}  // namespace\n\n"
      "std::span<const std::uint8_t> OwnResourceSection() { return kSection; }\n\n"
      "}  // namespace platform::server\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2, any failure reading, encoding or writing exits with 1, and success
  // exits with 0.
  if (argc != 4) {
    std::cerr << "usage: ddc_resource_compiler MANUFACTURER.ico DEVICE.ico OUT.cpp\n";
    return 2;
  }
  try {
    const auto resources =
        platform::server::ComponentResources(ReadIcon(argv[1]), ReadIcon(argv[2]));
    const std::string source = SectionSource(platform::EncodeResourceSection(resources));
    // Truncates any earlier output. The stream is tested only after close, so a failure in writing
    // or in the final flush is reported the same way.
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& error) {
    std::cerr << "ddc_resource_compiler: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
