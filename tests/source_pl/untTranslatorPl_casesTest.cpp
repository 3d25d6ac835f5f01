// The Spanish case, number and preposition of the nominal groups of plain
// sentences, on the small dictionaries of tests/data/pl-cases.  A feature
// the stages before gave is changed by hand only to show the other path of
// a rule.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;

class SpanishCases : public polish_test::PolishFixtureTest {
protected:
    SpanishCases() : PolishFixtureTest("pl-cases") {}
};

// Word K's group as "<target case><target number> <prepositions>".
std::string targetOf(AnalysedSentence& s, int k) {
    const TCustomWypGrupa* g = s.group(k);
    if (!g) return "no group";
    std::string text = g->TargetCase + std::to_string(g->TargetNumber);
    for (const std::string& p : g->PrepositionTexts) text += " " + p;
    if (g->HasRole(PhraseRole::DU) != !g->PrepositionTexts.empty()) text += " (role DU?)";
    return text;
}

void kind(AnalysedSentence& s, int k, int kind) { s.group(k)->Kind = kind; }

TEST_F(SpanishCases, GroupsTakeTheirSpanishCaseNumberAndPreposition) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(AnalysedSentence&)> marks;
        int word;
        const char* expected;
    } cases[] = {
        // The genitive: "de" for an attribute of the noun before it.
        {"genitive attribute", "Dom ojca.", nullptr, 1, "21 de"},
        {"genitive attribute of an object", "Widzę dom ojca.", nullptr, 2, "21 de"},
        // A numeral and its genitive are one phrase.
        {"genitive after a numeral", "Pięć domów.", nullptr, 1, "A2"},
        {"genitive after a number", "Mam 5 domów.", nullptr, 2, "D2"},
        {"genitive object of a verb", "Nie mam domu.", nullptr, 2, "21"},
        {"genitive subject", "Dom ojca.", [](AnalysedSentence& s) { s.group(1)->IncludeRole(PhraseRole::S); },
         1, "21"},
        // The instrumental: "con" for a means.
        {"instrumental", "Piszę ołówkiem.", nullptr, 1, "51 con"},
        {"coordinated instrumentals share one con", "Piszę ołówkiem i długopisem.", nullptr, 3, "51"},
        {"the first of coordinated instrumentals", "Piszę ołówkiem i długopisem.", nullptr, 1, "51 con"},
        {"predicative instrumental after być", "Jestem lekarzem.", nullptr, 1, "51"},
        {"predicative instrumental", "Piszę ołówkiem.",
         [](AnalysedSentence& s) { s.word(1).IncludeFlag(WordFlag::ORZ); }, 1, "51"},
        {"instrumental after its preposition", "Idę z psem.", nullptr, 2, "51"},
        // The accusative: the personal "a" before a person object.
        {"person object", "Kocham Marię.", nullptr, 1, "41 a"},
        {"accusative that is no object", "Kocham Marię.", [](AnalysedSentence& s) { kind(s, 1, PhraseRole::X); },
         1, "41"},
        {"object of tener", "Mam brata.", nullptr, 1, "41"},
        {"object that is no person", "Widzę dom.", nullptr, 1, "41"},
        {"predicative object", "Kocham Marię.", [](AnalysedSentence& s) { s.word(1).IncludeFlag(WordFlag::ORZ); },
         1, "41"},
        {"person object beside a dative", "Przedstawiam Marię ojcu.", nullptr, 1, "41"},
        // The dative: "a", unless the pronoun becomes a clitic.
        {"dative object", "Przedstawiam Marię ojcu.", nullptr, 2, "31 a"},
        {"dative clitic next to its verb", "Daję mu książkę.", nullptr, 1, "31"},
        {"dative pronoun that is no clitic", "Daję mu książkę.",
         [](AnalysedSentence& s) { s.word(1).PronounKind = PronounPlace::None; }, 1, "31 a"},
        {"person object beside a dative clitic", "Daję mu Marię.", nullptr, 2, "41 a"},
        // The case the group is generated in.
        {"a group that is nominative or accusative, as an object", "Widzę dom.", nullptr, 1, "41"},
        {"nominative or accusative as no object", "Widzę dom.", [](AnalysedSentence& s) { kind(s, 1, PhraseRole::X); },
         1, "11"},
        {"dative or locative as a dative", "Przedstawiam Marię ojcu.", nullptr, 2, "31 a"},
        {"a group without cases", "Widzę dom.", [](AnalysedSentence& s) { s.group(1)->Cases.clear(); }, 1, "11"},
        {"nominative plural of a dative or locative singular", "Widzę dom.",
         [](AnalysedSentence& s) { s.group(1)->Cases = "36AD"; }, 1, "A2"},
        {"plural standing alone", "Widzę te.", nullptr, 1, "A2"},
        {"a preposition the verb gives", "Przedstawiam Marię ojcu.",
         [](AnalysedSentence& s) { s.group(2)->IncludeRole(PhraseRole::VB); }, 2, "31"},
        {"a group that keeps its case", "Przedstawiam Marię ojcu.",
         [](AnalysedSentence& s) { s.group(2)->IncludeRole(PhraseRole::SD); }, 2, "31"},
        // The verbal noun is said as the Spanish infinitive: "leer los libros".
        {"genitive after a verbal noun", "Czytanie książek.", nullptr, 1, "B2"},
        {"genitive after a noun", "Dom ojca.", nullptr, 1, "21 de"},
        // "niczym" read as "como" and as "por nada" says its case itself.
        {"instrumental read as a conjunction", "Śpi niczym dziecko.", nullptr, 1, "51"},
        {"instrumental whose translation begins with a preposition", "Nie śpi niczym.", nullptr, 2, "51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("ResolveClockTimes");
        if (c.marks) c.marks(s);
        s->InsertPrepositionsForCases();
        EXPECT_EQ(targetOf(s, c.word), c.expected);
    }
}

// "ręce" is the dative or locative singular and the nominative or
// accusative plural of "ręka": read as a plural, its noun takes the reading
// of the plural.  The second reading is made by hand, a copy of the first
// with the plural cases only, the first keeping the singular ones.
TEST_F(SpanishCases, ANominativeOrDativeGroupTakesItsPluralReading) {
    AnalysedSentence s("Widzę ręce.");
    s.runTo("ResolveClockTimes");
    ASSERT_EQ(s.group(1)->Cases, "36AD");
    TZnaczenia& meanings = s.word(1).Meanings;
    ASSERT_EQ(meanings.Count(), 1);
    const int plural = meanings.Add();
    meanings.GetItem(plural).Assign(meanings.GetItem(0));
    meanings.GetItem(0).Cases = "36";
    meanings.GetItem(1).Cases = "AD";
    s->InsertPrepositionsForCases();
    EXPECT_EQ(s.group(1)->Cases, "A");
    EXPECT_EQ(meanings.GetItem(0).Cases, "AD");
}

TEST_F(SpanishCases, ANounAfterANumberOrNumeralIsCounted) {
    for (const char* text : {"Pięć domów.", "Mam 5 domów."}) {
        SCOPED_TRACE(text);
        AnalysedSentence s(text);
        s.runTo("ResolveClockTimes");
        s->InsertPrepositionsForCases();
        const int noun = s->Words.Count() - 1;
        EXPECT_TRUE(s.word(noun).HasFlag(WordFlag::CountedNoun));
        EXPECT_FALSE(s.word(noun - 1).HasFlag(WordFlag::CountedNoun));
    }
    AnalysedSentence s("Widzę dom ojca.");
    s.runTo("ResolveClockTimes");
    s->InsertPrepositionsForCases();
    EXPECT_FALSE(s.word(1).HasFlag(WordFlag::CountedNoun));
}

}  // namespace
