// The collocations of plain sentences on the small dictionaries of
// tests/data/pl-collocations: each head's own translation differs from the
// one its collocations give, so a test sees which entry, if any, applied.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;

class Collocations : public polish_test::PolishFixtureTest {
protected:
    Collocations() : PolishFixtureTest("pl-collocations") {}
};

// The Spanish lemma of word K, readable, with "!" in front when the word's
// translation was forced.
std::string translation(AnalysedSentence& s, int k) {
    TWypSlowoPl& w = s.word(k);
    return (w.HasFlag(WordFlag::Forced) ? "!" : "") + driver_test::readable(w.GetTranslationLemma());
}

TEST_F(Collocations, TheFirstEntryWhosePatternTheSentenceMeetsForcesItsTranslation) {
    struct Case {
        const char* name;
        const char* text;
        // Features changed by hand, to show the other path of a rule.
        std::function<void(AnalysedSentence&)> marks;
        int head;
        const char* expected;
    } cases[] = {
        {"a verb and its preposition with the case", "Czekam na autobus.", nullptr, 0, "!esperar"},
        // Also no entry whose label names no class ("czekać_x.").
        {"the preposition in another case", "Czekam na stole.", nullptr, 0, "aguardar"},
        {"a bare accusative", "Grasz piosenkę.", nullptr, 0, "!tocar"},
        // "piłkę" is accusative too, but after a preposition.
        {"the first entry fails, the second fits", "Grasz w piłkę.", nullptr, 0, "!jugar"},
        {"an entry without items applies when nothing else does", "Grasz w domu.", nullptr, 0, "!actuar"},
        {"an adjective and its preposition right after it", "Jestem dumny z syna.", nullptr, 1, "!orgulloso"},
        {"an adjective without its preposition", "Jestem dumny.", nullptr, 1, "altivo"},
        {"two items in order", "Dziękuję ojcu za list.", nullptr, 0, "!agradecer"},
        {"the second item missing", "Dziękuję ojcu.", nullptr, 0, "dar las gracias"},
        {"a category name in the pattern", "Spędzam rok.", nullptr, 0, "!pasar"},
        {"an object outside the category", "Spędzam pieniądze.", nullptr, 0, "gastar"},
        {"a phrase that is no object", "Spędzam rok.",
         [](AnalysedSentence& s) { s.group(1)->Kind = PhraseRole::X; }, 0, "gastar"},
        // "X" stands for the head itself: "dom" after "w" in the locative.
        {"a noun after the preposition its entry names", "Jestem w domu.", nullptr, 2, "!hogar"},
        {"a noun entry that asks for a group head", "Jestem w domu.",
         [](AnalysedSentence& s) { s.word(2).ExcludeFlag(WordFlag::GroupHead); }, 2, "casa"},
        {"a question", "Śpisz?", nullptr, 0, "!dormir"},
        {"not a question", "Śpisz.", nullptr, 0, "descansar"},
        {"an object of the verb", "Piszę list.", nullptr, 1, "!carta"},
        {"a phrase after a preposition is no object", "Czekam na list.", nullptr, 2, "hoja"},
        {"an entry found by the word's own text", "Grasz piosenkę.", nullptr, 1, "!canto"},
        {"an adjective entry on a verb", "Kochasz.", nullptr, 0, "amar"},
        {"an adjective entry on a word that may be an adjective", "Kochasz.",
         [](AnalysedSentence& s) { s.word(0).IncludeFlag(WordFlag::AdjectiveReading); }, 0, "!amoroso"},
        {"a verb of unknown transitivity and an intransitive frame", "Idę.", nullptr, 0, "!ir"},
        {"a transitive verb ignores intransitive frames", "Idę.",
         [](AnalysedSentence& s) { s.word(0).TransitivityCode = 4; }, 0, "andar"},
        {"an intransitive verb takes intransitive frames", "Idę.",
         [](AnalysedSentence& s) { s.word(0).TransitivityCode = 5; }, 0, "!ir"},
        {"an intransitive verb ignores the other frames", "Piszę list.",
         [](AnalysedSentence& s) { s.word(0).TransitivityCode = 5; }, 0, "redactar"},
        {"a frame of a verb of unknown transitivity", "Piszę list.", nullptr, 0, "!escribir"},
        {"a forced translation stays", "Piszę list.",
         [](AnalysedSentence& s) { s.word(0).ForceTranslation("componer *4"); }, 0, "!componer"},
        {"a word the collocations pass over", "Piszę list.",
         [](AnalysedSentence& s) { s.word(0).IncludeFlag(WordFlag::NoCollocation); }, 0, "redactar"},
        {"a word of a compound tense", "Piszę list.",
         [](AnalysedSentence& s) { s.word(0).IncludeFlag(WordFlag::PERFOPER); }, 0, "redactar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("InsertHiddenSubjects");
        if (c.marks) c.marks(s);
        s->FindCollocations();
        EXPECT_EQ(translation(s, c.head), c.expected);
    }
}

// The label names the head's class: the verb entry "dom_v." leaves the
// noun alone.
TEST_F(Collocations, AnEntryOfAnotherClassOrLabelIsNotTried) {
    AnalysedSentence s("Mam dom.");
    s.runTo("InsertHiddenSubjects");
    s->FindCollocations();
    EXPECT_EQ(translation(s, 1), "casa");
}

TEST_F(Collocations, WithoutACollocationDictionaryNothingChanges) {
    AnalysedSentence s("Czekam na autobus.");
    s.runTo("InsertHiddenSubjects");
    TTransSlownikKolokacji* const loaded = ::Collocations;
    ::Collocations = nullptr;
    s->FindCollocations();
    ::Collocations = loaded;
    EXPECT_EQ(translation(s, 0), "aguardar");
}

}  // namespace
