#pragma once

// Texts that came from outside (names, values and paths given on the command line, read from a
// file or standard input, or sent by a device) as ddhost shows them: on one line, with every
// control character and every byte that is not UTF-8 written as an escape (\n, \t, \x1b, \u009b),
// and cut after a bounded length with a mark that says how long the text was. Errors and listings
// all go through here, so no input reaches the terminal raw or unbounded.

#include <cstddef>
#include <string>
#include <string_view>

namespace ddhost {

// How many bytes of an outside text are shown before it is cut: a name, a value, an answer.
inline constexpr std::size_t kShownTextBytes = 80;
// The same for a file's path.
inline constexpr std::size_t kShownPathBytes = 256;
// The same for a whole error line, whatever it quotes.
inline constexpr std::size_t kShownErrorBytes = 1024;

// The text escaped, cut after `limit` bytes of it: "abc... (1048576 bytes)".
std::string Printable(std::string_view text, std::size_t limit = kShownTextBytes);

// The text in double quotes, escaped as Printable does and with \" and \\ besides, so the quotes
// delimit it unambiguously; cut as `"abc"... (1048576 bytes)`.
std::string Quoted(std::string_view text, std::size_t limit = kShownTextBytes);

}  // namespace ddhost
