// Choosing the part of a multilingual text to show.

#include <gtest/gtest.h>

#include "refhost/multilingual.h"

namespace {

struct Case {
  const char* text;
  const char* language;
  const char* expected;
};

// The leading untagged part, if any, serves as English unless an en part exists. Language names
// match tags without regard to case. An unknown language falls back to English and then to the
// first part. Text whose tags do not start with a bar is returned whole.
constexpr Case kCases[] = {
    {"|en|ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO", "de", "CODE EINGABE"},
    {"|en|ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO", "it", "CODICE ACCESSO"},
    {"|en|ACCESS CODE|de|CODE EINGABE", "DE", "CODE EINGABE"},
    {"|en|ACCESS CODE|de|CODE EINGABE", "kt", "ACCESS CODE"},
    {"Device status|de|Gerätestatus", "en", "Device status"},
    {"Device status|de|Gerätestatus", "fr", "Device status"},
    {"Device status|de|Gerätestatus", "de", "Gerätestatus"},
    {"Default|en|English", "en", "English"},
    {"Default|en|English", "fr", "Default"},
    {"|de|WERT SIMUL.STROM|fr|VALEUR.COUR.SIM.|it|VALORE SIM.CORR.|en|VALUE SIM.CURR.", "en",
     "VALUE SIM.CURR."},
    {"|de|WERT SIMUL.STROM|fr|VALEUR.COUR.SIM.", "kt", "WERT SIMUL.STROM"},
    {"|en| |de|X", "en", " "},
    {"|en||de|X", "en", "X"},
    {"|en|", "en", ""},
    {"", "de", ""},
    {"plain text", "de", "plain text"},
    {"a|b|c|EN|d", "en", "a|b|c|EN|d"},
    {"|en|mA", "", "mA"},
    {"|en|mA|de|mA de", "english", "mA"},
    {"x|kt|.b.NOTE - .e.ru-pu", "kt", ".b.NOTE - .e.ru-pu"},
};

TEST(Multilingual, SelectsTheLanguagePartAndFallsBackToEnglish) {
  // Each case names its text and language on failure, so one bad case does not hide the others.
  for (const Case& c : kCases) {
    EXPECT_EQ(refhost::SelectLanguage(c.text, c.language), c.expected)
        << c.text << " in " << c.language;
  }
}

}  // namespace
