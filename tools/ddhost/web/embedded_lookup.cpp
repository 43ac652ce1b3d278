#include "tools/ddhost/web/embedded_files.h"

namespace ddhost::web {
namespace {

constexpr std::pair<std::string_view, std::string_view> kMediaTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
};

}  // namespace

std::optional<EmbeddedFile> FindEmbeddedFile(std::string_view path) {
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    if (file.path == path) return file;
  }
  return std::nullopt;
}

std::string_view MediaTypeOf(std::string_view path) {
  for (const auto& [extension, type] : kMediaTypes) {
    if (path.size() >= extension.size() &&
        path.substr(path.size() - extension.size()) == extension) {
      return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace ddhost::web
