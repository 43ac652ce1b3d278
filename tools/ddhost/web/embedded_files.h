#pragma once

// The page's files, built into the program (cmake/embed_files.cmake): our HTML, CSS and
// JavaScript modules and the chart library, each under the URL path it is served at.

#include <optional>
#include <span>
#include <string_view>

namespace ddhost::web {

struct EmbeddedFile {
  std::string_view path;  // "/index.html"
  std::span<const unsigned char> bytes;
};

// Every embedded file; defined by the generated source.
std::span<const EmbeddedFile> EmbeddedFiles();

// The file served at `path`, if there is one.
std::optional<EmbeddedFile> FindEmbeddedFile(std::string_view path);

// The media type of a path by its extension ("text/html; charset=utf-8").
std::string_view MediaTypeOf(std::string_view path);

}  // namespace ddhost::web
