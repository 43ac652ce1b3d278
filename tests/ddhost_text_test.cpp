// ddhost's presentation helpers: JSON numbers and strings, languages, display formats, names.

#include <gtest/gtest.h>

#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/base/language.h"
#include "tools/ddhost/base/name_suggestion.h"
#include "tools/ddhost/views/value_text.h"

namespace {

using ddhost::Json;
using ddhost::Language;

// FormatNumber gives the shortest digits that read back to the same double and switches to
// exponent form at large or tiny magnitudes, e.g. 1e21 and -1e-7.
TEST(Json, NumbersPrintInShortestRoundTripForm) {
  EXPECT_EQ(ddhost::FormatNumber(0.1), "0.1");
  EXPECT_EQ(ddhost::FormatNumber(100), "100");
  EXPECT_EQ(ddhost::FormatNumber(1e21), "1e+21");
  EXPECT_EQ(ddhost::FormatNumber(-1e-7), "-1e-07");
  EXPECT_EQ(ddhost::FormatNumber(0.00027778), "0.00027778");
  // FormatSingle uses float precision, so 0.1F prints as 0.1. Widening to double first exposes the
  // float's exact binary value.
  EXPECT_EQ(ddhost::FormatSingle(0.1F), "0.1");
  EXPECT_EQ(ddhost::FormatNumber(static_cast<double>(0.1F)), "0.10000000149011612");
  // NaN prints as null, since JSON has no NaN.
  EXPECT_EQ(ddhost::FormatNumber(std::numeric_limits<double>::quiet_NaN()), "null");
}

TEST(Json, StringsAreEscapedAndUtf8PassesThrough) {
  EXPECT_EQ(ddhost::QuoteJson("a\"b\\c\n\x01 °C"), "\"a\\\"b\\\\c\\n\\u0001 °C\"");
}

TEST(Json, ShortScalarListsStayOnOneLine) {
  Json object = Json::MakeObject();
  object.Add("flags", Json(Json::Array{Json(2), Json(9)}));
  object.Add("none", Json());
  // Add returns a reference to the member it added, so the nested object is filled in place.
  Json& nested = object.Add("ref", Json::MakeObject());
  nested.Add("name", "x");
  nested.Add("kind", 0);
  object.Add("empty", Json::MakeArray());
  // Dump puts each top-level member on its own line but keeps arrays of scalars and small nested
  // objects inline; an empty array prints as [].
  EXPECT_EQ(object.Dump(),
            "{\n  \"flags\": [2, 9],\n  \"none\": null,\n  \"ref\": {\"name\": \"x\", \"kind\": "
            "0},\n  \"empty\": []\n}\n");
  EXPECT_EQ(object.DumpCompact(),
            "{\"flags\": [2, 9], \"none\": null, \"ref\": {\"name\": \"x\", \"kind\": 0}, "
            "\"empty\": []}");
}

TEST(Language, PicksThePartThenEnglishThenTheDefaultThenTheFirst) {
  const char* tagged = "|en|LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA";
  // Tagged text is a run of |code|text pairs, and the part in the language asked for is taken.
  EXPECT_EQ(ddhost::InLanguage(tagged, Language::English), "LANGUAGE");
  EXPECT_EQ(ddhost::InLanguage(tagged, Language::German), "SPRACHE");
  EXPECT_EQ(ddhost::InLanguage(tagged, Language::Italian), "LINGUA");
  // Japanese has no part of its own here, so the English part is taken.
  EXPECT_EQ(ddhost::InLanguage(tagged, Language::Japanese), "LANGUAGE");
  // Text before the first tag is the default part, used when neither the language asked for nor
  // English has a part, as French shows.
  const char* untagged = "Device status|de|Gerätestatus";
  EXPECT_EQ(ddhost::InLanguage(untagged, Language::English), "Device status");
  EXPECT_EQ(ddhost::InLanguage(untagged, Language::French), "Device status");
  EXPECT_EQ(ddhost::InLanguage(untagged, Language::German), "Gerätestatus");
  // With neither English nor a default part, the first part is taken.
  EXPECT_EQ(ddhost::InLanguage("|de|WERT|fr|VALEUR", Language::Italian), "WERT");
  EXPECT_EQ(ddhost::InLanguage("PV % rnge|kt|.b.PV %.e.rennzi", Language::Japanese), "PV %rennzi");
  EXPECT_EQ(ddhost::InLanguage("|en| ", Language::English), " ");
  // Bars without a known language code mark no parts, so the text comes back whole.
  EXPECT_EQ(ddhost::InLanguage("a|b|c", Language::German), "a|b|c");
  EXPECT_EQ(ddhost::InLanguage("", Language::English), "");
  // Language codes are recognised in lower case only; "kt" gives Japanese.
  EXPECT_FALSE(ddhost::ParseLanguage("EN"));
  EXPECT_EQ(ddhost::ParseLanguage("kt"), Language::Japanese);
}

TEST(DisplayFormat, AppliesPlainConversionsOnly) {
  // A format without its leading % is still applied.
  EXPECT_EQ(ddhost::ApplyDisplayFormat("7.6f", 3600), "3600.000000");
  // Precision 0 with an 'f' conversion drops the decimal point.
  EXPECT_EQ(ddhost::ApplyDisplayFormat("4.0f", 5), "5");
  EXPECT_EQ(ddhost::ApplyDisplayFormat("%G", 0.5), "0.5");
  EXPECT_EQ(ddhost::ApplyDisplayFormat("8u", 1040001), "1040001");
  EXPECT_EQ(ddhost::ApplyDisplayFormat(".2f", 25), "25.00");
  // Anything else never reaches printf as it stands.
  EXPECT_EQ(ddhost::ApplyDisplayFormat("%s%n", 1.5), "1.5");
  // A format with two dots, like an empty one or one with an oversized width, falls back to the
  // plain number text.
  EXPECT_EQ(ddhost::ApplyDisplayFormat("1.2.3f", 1.5), "1.5");
  EXPECT_EQ(ddhost::ApplyDisplayFormat("", 2), "2");
  EXPECT_EQ(ddhost::ApplyDisplayFormat("999999999f", 2), "2");
}

TEST(NameSuggestion, OffersTheClosestNameWhenItIsCloseEnough) {
  const std::vector<std::string> names = {"HMILANGUAGE", "HMIACCESSCODE", "device_status"};
  // Matching ignores case and allows small misspellings, so a swapped letter pair still finds
  // HMILANGUAGE.
  EXPECT_EQ(ddhost::ClosestName("HMILANGAUGE", names), "HMILANGUAGE");
  EXPECT_EQ(ddhost::ClosestName("Device_Status", names), "device_status");
  // Nothing is offered when no name is close enough.
  EXPECT_EQ(ddhost::ClosestName("xyz", names), std::nullopt);
  EXPECT_EQ(ddhost::SuggestionSuffix("hmiaccesscod", names), " (did you mean \"HMIACCESSCODE\"?)");
  // SuggestionSuffix wraps the match in the message's tail and gives an empty string when there is
  // no match.
  EXPECT_EQ(ddhost::SuggestionSuffix("", names), "");
}

}  // namespace
