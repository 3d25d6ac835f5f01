/*
 * Follows verb groups and their partners through several stages: compound passives, the courtesy
 * readings of "pan", "pani" and "państwo", groups turned into subjects or predicates, and copula
 * complements. The tests mostly stop a sentence just before the stage in question, note or
 * overwrite what earlier stages left, call the stage and compare. Flags, group kinds and word
 * order are thus the state that passes from stage to stage. Word order can change on the way, so a
 * position holds only for the moment it was taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PolishStagesFixture.h"
#include "untGenEspCzasownik.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishPassiveStagesTest;

using CompoundPassive = PolishPassiveStagesTest;
using CourtesyForms = PolishPassiveStagesTest;
using PredicateGroups = PolishPassiveStagesTest;
using CopulaComplements = PolishPassiveStagesTest;

// The Texts of the words joined by blanks.
std::string texts(AnalysedSentence& s) {
    // Reads the texts as they are after analysis, so the expected strings show the lowered first
    // letter and numbered keys such as "nie1".
    std::string joined;
    for (int i = 0; i < s->Count(); ++i) joined += (i ? " " : "") + s.text(i);
    return joined;
}

// The auxiliary may change its place, so its position is given twice. "zbudowany nie był dom." has
// "był" at 2; the participle moves behind it, and "był" ends at 1 in "nie1 był zbudowany dom".
TEST_F(CompoundPassive, AnAgreeingParticipleFollowsItsAuxiliaryWhichTakesItsPassiveSense) {
    struct Case {
        const char* name;
        const char* text;
        const char* order;  // the words afterwards
        int auxiliaryBefore;
        int auxiliary;
        const char* sense;
    } cases[] = {
        {"zostać before its participle", "Dom został zbudowany.", "dom został zbudowany", 1, 1, "zostać2"},
        {"a participle before być", "Zbudowany był dom.", "był zbudowany dom", 1, 0, "być1"},
        {"over a negation", "zbudowany nie był dom.", "nie1 był zbudowany dom", 2, 1, "być1"},
        {"the last word of a phrase", "Dom zbudowany był.", "dom był zbudowany", 2, 1, "być1"},
        // An imperfective participle tells a state: estar.
        {"an imperfective participle", "Dom był budowany.", "dom był budowany", 1, 1, "być2"},
        {"feminine forms", "Książka była zbudowana.", "książka była zbudowana", 1, 1, "być1"},
        {"an infinitive auxiliary", "Dom musi być zbudowany.", "dom musi być zbudowany", 2, 2, "być1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("SetVerbGroupTenseAndPerson");
        // Has to be read before the stage runs, at the old position; afterwards the same word is
        // looked up at the new one.
        const int category = s.word(c.auxiliaryBefore).Category;
        s->DetectCompoundPassive();
        EXPECT_EQ(texts(s), c.order);
        EXPECT_EQ(s.source(c.auxiliary), c.sense);
        // Only the sense changes: the auxiliary keeps its form.
        EXPECT_EQ(s.word(c.auxiliary).Category, category);
        // The participle always ends right behind its auxiliary. For an auxiliary at 1 it is word
        // 2, and the expected span "2-2" says that it forms a group alone, even if it was part of
        // a noun phrase before.
        const int participle = c.auxiliary + 1;
        EXPECT_EQ(s.span(participle), std::to_string(participle) + "-" + std::to_string(participle));
        EXPECT_EQ(s.group(participle)->TenseMood, TenseMoodCode::PassiveParticiple);
        EXPECT_EQ(s.group(participle)->TargetVerbForm, SpanishVerbForm::Participle);
    }
}

TEST_F(CompoundPassive, AParticipleThatDoesNotAgreeLeavesTheSentence) {
    for (const char* text : {"Dom był zbudowana.", "Dom został zbudowane."}) {
        SCOPED_TRACE(text);
        AnalysedSentence s(text);
        s.runTo("DetectCompoundPassive");
        // The texts differ at byte 4, right after "Dom ": 'b' for "był", otherwise "został". The
        // expected key has no number, so without agreement no passive sense is chosen.
        EXPECT_EQ(s.source(1), text[4] == 'b' ? "być" : "zostać");
    }
}

// Position, capital letter, verb and setting decide together. A small "pan" inside a sentence is
// pan4, or pan3 when courtesy is preferred, while a capital "Pan" there is pan3 even with the
// setting off.
TEST_F(CourtesyForms, PanPaniAndPanstwoTakeTheirCourtesyOrNounReading) {
    struct Case {
        const char* name;
        const char* text;
        int word;
        bool courtesySetting;
        const char* key;
    } cases[] = {
        {"pan inside a phrase", "ten pan przyjdzie.", 1, false, "pan1"},
        {"a title before a name", "pan Kowalski.", 0, false, "pan2"},
        {"Pan opening the sentence", "Pan przyjdzie.", 0, false, "pan4"},
        {"Pan opening the sentence, courtesy preferred", "Pan przyjdzie.", 0, true, "pan3"},
        {"a small pan inside the sentence", "Czy pan przyjdzie?", 1, false, "pan4"},
        {"a small pan, courtesy preferred", "Czy pan przyjdzie?", 1, true, "pan3"},
        {"a capital Pan inside the sentence", "Czy Pan przyjdzie?", 1, false, "pan3"},
        {"pani", "Czy pani przyjdzie?", 1, false, "pani4"},
        {"a capital Państwo inside the sentence", "Czy Państwo przyjdą?", 1, false, "Panstwo3"},
        {"Państwo with a third-person singular verb", "Państwo pracuje.", 0, false, "panstwo00"},
        {"Państwo without a verb", "Państwo.", 0, false, "panstwo01"},
        {"a small państwo inside the sentence", "i państwo pracują.", 1, false, "państwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each row, also when false, so a row never inherits the value of the one before
        // it.
        use([&](TEngineSettings& settings) { settings.PanPaniGrzecznosciowe = c.courtesySetting; });
        AnalysedSentence s(c.text);
        // Taken before the stages run, so that the later comparison proves that they changed the
        // key and not the wording.
        const std::string text = s.text(c.word);
        s.runTo("ResolvePanPani");
        EXPECT_EQ(s.source(c.word), c.key);
        // The key comes from the main dictionary; the word keeps its text.
        EXPECT_EQ(s.text(c.word), text);
        // The exception goes by the text, not by the key: where the word reads "państwo" in lower
        // case, nothing is claimed about FoundCapitalised.
        if (text != "państwo") {
            EXPECT_FALSE(s.word(c.word).FoundCapitalised);
        }
    }
}

TEST_F(CourtesyForms, PanstwoWithASecondOrThirdPluralVerbIsUstedes) {
    AnalysedSentence s("Państwo pracują.");
    s.runTo("ResolvePanPani");
    EXPECT_EQ(s.source(0), "Panstwo3");
    // The verb is third person plural in Polish, yet the group gets the second plural. The flag on
    // the verb records that it goes with this courtesy form.
    EXPECT_EQ(s.group(0)->Person, GrammaticalPerson::SecondPlural);
    EXPECT_TRUE(s.word(1).HasFlag(WordFlag::CourtesyPluralVerb));
}

// Three sentences with different verbs serve for all rows. What varies is the kind placed on one
// group, and whether the verb still counts as transitive.
TEST_F(PredicateGroups, AVerbWithoutAnObjectMakesItsAmbiguousGroupsSubjectsOrPredicates) {
    struct Case {
        const char* name;
        const char* text;
        int group;  // the word whose group an earlier stage gave Before
        int before;
        int after;
        // The verb's entry is marked intransitive: "być" is read as
        // transitive by the sample entries, which carry no mark.
        bool markedIntransitive = false;
    } cases[] = {
        {"subject or object of an intransitive verb", "Pies wraca.", 0, PhraseRole::SD, PhraseRole::S},
        {"its variant taking the person", "Pies wraca.", 0, PhraseRole::SDU, PhraseRole::SU},
        {"the object of być is its predicate", "Dom jest dom.", 2, PhraseRole::D, PhraseRole::X, true},
        {"być read as transitive keeps it", "Dom jest dom.", 2, PhraseRole::D, PhraseRole::D},
        {"the object of another intransitive verb stays", "Pies wraca dom.", 2, PhraseRole::D, PhraseRole::D},
        {"a transitive verb keeps them", "Pies czeka.", 0, PhraseRole::SD, PhraseRole::SD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("FindSubjectsInAllClauses");
        // Must come after the earlier stages, which set T, and before MarkPredicateGroups, which
        // acts on it. With T gone, the D group of "Dom jest dom." becomes X; with T kept it stays
        // D.
        if (c.markedIntransitive) s.word(1).ExcludeFlag(WordFlag::T);
        // Overwrites whatever kind the earlier stages found, so the outcome does not depend on how
        // they read the sentence.
        s.group(c.group)->Kind = c.before;
        s->MarkPredicateGroups();
        EXPECT_EQ(s.group(c.group)->Kind, c.after);
    }
}

TEST_F(PredicateGroups, AVerbOfBothKindsWithoutObjectIsIntransitive) {
    struct Case {
        const char* name;
        int kind;  // of the group of "pies"
        bool transitive;
    } cases[] = {
        {"no group that could be an object", PhraseRole::S, false},
        {"a group that could be its object", PhraseRole::SD, true},
        {"a genitive group", PhraseRole::G, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s("Pies czeka.");
        s.runTo("FindSubjectsInAllClauses");
        // Both marks must be present at the start, or the check on T below would say nothing about
        // the decision between them.
        ASSERT_TRUE(s.word(1).HasFlag(WordFlag::T));
        ASSERT_TRUE(s.word(1).HasFlag(WordFlag::I));
        s.group(0)->Kind = c.kind;
        s->MarkPredicateGroups();
        EXPECT_EQ(s.word(1).HasFlag(WordFlag::T), c.transitive);
    }
}

// The case required depends on the word: a noun has to be instrumental and an adjective
// nominative. "Jest zadowolonym." and "Dom jest dom." each have the other one and are left as they
// are.
TEST_F(CopulaComplements, TheComplementOfACopulaIsPredicative) {
    struct Case {
        const char* name;
        const char* text;
        int word;
        bool predicative;
        int kind;  // of its group, when predicative
    } cases[] = {
        {"an instrumental noun after być", "Jest lekarzem.", 1, true, PhraseRole::W},
        {"an instrumental noun after zostać", "Został lekarzem.", 1, true, PhraseRole::W},
        {"a nominative adjective", "Jest zadowolony.", 1, true, PhraseRole::A},
        {"być after a modal", "Musi być zadowolony.", 2, true, PhraseRole::A},
        {"an adjective not in the nominative", "Jest zadowolonym.", 1, false, 0},
        {"after a verb that is no copula", "Pies wraca zadowolony.", 2, false, 0},
        {"a nominative noun", "Dom jest dom.", 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("MarkPredicateGroups");
        // Read before the stage runs, for the rows that are not predicative: their kind must stay
        // exactly what it was, and the 0 in the table is not used.
        const int before = s.group(c.word)->Kind;
        s->MarkCopulaComplements();
        EXPECT_EQ(s->IsCopulaComplement(c.word), c.predicative);
        // The query and the flag must give the same answer, since a stage may consult either one.
        EXPECT_EQ(s.word(c.word).HasFlag(WordFlag::ORZ), c.predicative);
        EXPECT_EQ(s.group(c.word)->Kind, c.predicative ? c.kind : before);
    }
}

TEST_F(CopulaComplements, AGroupAnEarlierStageMadeASubjectKeepsItsKind) {
    AnalysedSentence s("Jest lekarzem.");
    s.runTo("MarkPredicateGroups");
    // Without this line the same sentence ends with kind W. The stage fills in the kind only where
    // no subject was found, but it sets ORZ in both cases.
    s.group(1)->Kind = PhraseRole::S;
    s->MarkCopulaComplements();
    EXPECT_TRUE(s.word(1).HasFlag(WordFlag::ORZ));
    EXPECT_EQ(s.group(1)->Kind, PhraseRole::S);
}

}  // namespace
