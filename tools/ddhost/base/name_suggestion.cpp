/*
 * Finds, among candidate names, the one nearest a mistyped name and turns it into a hint for error
 * messages. Distance computes an edit distance that ignores case. ClosestName keeps the candidate
 * with the smallest distance, but only if that distance is within a bound scaled to the name's
 * length. SuggestionSuffix wraps that candidate in a quoted "did you mean" phrase, or gives an
 * empty string.
 */
#include "tools/ddhost/base/name_suggestion.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Keeps one row of the edit-distance table: before row[j] is overwritten it holds the cell above,
// and diagonal carries the old row[j-1]. Memory therefore grows with b only, and time with a times
// b.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::optional<std::string> ClosestName(std::string_view name,
                                       std::span<const std::string> candidates) {
  // Names longer than any item's are not worth comparing letter by letter.
  if (name.empty() || name.size() > 200) return std::nullopt;
  std::optional<std::string> best;
  std::size_t best_distance = 0;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = Distance(name, candidate);
    // Strict less-than keeps the earliest candidate among equal distances; an empty span leaves
    // best unset, which gives no suggestion.
    if (!best || distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  // For "tempreature" (11 letters) the bound is max(2, 3) = 3, so "temperature", two swapped
  // letters and distance 2, is suggested; a 4-letter name still allows 2.
  const std::size_t allowed = std::max<std::size_t>(2, name.size() / 3);
  if (!best || best_distance > allowed) return std::nullopt;
  return best;
}

std::string SuggestionSuffix(std::string_view name, std::span<const std::string> candidates) {
  const auto closest = ClosestName(name, candidates);
  return closest ? " (did you mean " + Quoted(*closest) + "?)" : std::string();
}

}  // namespace ddhost
