/*
 * Checks the Polish utterance's lookups and searches: giving a word another dictionary key,
 * predicates on words and their groups, searches kept within a clause, and the items of
 * collocation patterns. Sentences come in two kinds. An AnalysedSentence starts from text and,
 * where groups matter, is run up to a named stage before it is asked anything. A PolishSentence is
 * put together by hand from word specs, after which the test adds groups and kinds, so that a rule
 * can be tried apart from analysis. Through either kind the test reaches the same utterance
 * methods, which answer with a word index, -1 for nothing found, or a truth value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "PolishSentenceFixture.h"
#include "PolishStagesFixture.h"
#include "untTransSlowniki.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishSentence;
using polish_test::TWordSpec;

constexpr int kAdverb = 218;

// Adds the user dictionary to the base fixture. The tests that expect dkUser readings for "kot"
// and "mruczek" depend on it.
class PolishSearches : public polish_test::PolishStagesTest {
protected:
    void SetUp() override {
        PolishStagesTest::SetUp();
        LoadUserDictionary("polesp.su");
    }
};

// ---- Keys ----------------------------------------------------------------------

TEST_F(PolishSearches, SetWordKeyLooksTheWordUpAfreshUnderTheKey) {
    AnalysedSentence s("o domu");
    (*s).SetWordKey(0, "o2");
    // SetWordKey replaces the word's own text by the key, whereas SetWordKeyFromMainDictionary,
    // tested next, leaves Text as it was.
    EXPECT_EQ(s.word(0).Text, "o2");
    ASSERT_EQ(s.word(0).Meanings.Count(), 1);
    EXPECT_EQ(s.word(0).Meanings.GetItem(0).Headword, "o2");
    (*s).SetWordKey(5, "o1");  // no such word: nothing happens
    // Word 5 lies past the two words of "o domu"; the count shows that the call does not add one.
    EXPECT_EQ(s->Words.Count(), 2);
}

// The key goes into SourceText, while Text keeps the word as written. A user reading is left in
// place and the first reading from another dictionary is given the key's entry; a word with no
// readings gains one.
TEST_F(PolishSearches, SetWordKeyFromMainDictionaryGivesTheFirstReadingTheKeysEntry) {
    struct Case {
        const char* name;
        const char* text;
        const char* key;
        // False for "mruczek", where the user's reading is the sole one. A key that no dictionary
        // holds still gives true, and the reading then keeps its old headword.
        bool result;
        // The readings afterwards: headword and dictionary kind.
        std::vector<std::pair<std::string, int>> readings;
    } cases[] = {
        {"a user reading stays, the main reading takes the key", "kot", "o1", true,
         {{"kot", dkUser}, {"o1", dkMain}}},
        {"only a user reading: nothing changes", "mruczek", "o1", false, {{"mruczek", dkUser}}},
        {"a word without readings is given one", "xyzzy", "o1", true, {{"o1", dkMain}}},
        {"a key only the priority dictionary holds", "domu", "klucz3", true, {{"klucz3", dkPriority}}},
        {"the later readings not from the user dictionary go", "prawie", "o1", true, {{"o1", dkMain}}},
        {"a key found nowhere still counts", "domu", "brak9", true, {{"dom", dkMain}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        // Saved before the call so that the last check can show Text unchanged.
        const std::string text = s.word(0).Text;
        EXPECT_EQ((*s).SetWordKeyFromMainDictionary(0, c.key), c.result);
        // Gathered in order and compared as a whole, so an extra, missing or reordered reading
        // fails as well as a wrong one.
        std::vector<std::pair<std::string, int>> readings;
        for (int m = 0; m < s.word(0).Meanings.Count(); ++m) {
            const TZnaczenie& meaning = s.word(0).Meanings.GetItem(m);
            readings.emplace_back(meaning.Headword, meaning.DictionaryKind);
        }
        EXPECT_EQ(readings, c.readings);
        // This holds even for rows whose result is false or whose key is found nowhere: the key is
        // recorded whatever happens to the readings.
        EXPECT_EQ(s.word(0).SourceText, c.key);
        EXPECT_EQ(s.word(0).Text, text);
    }
    {
        SCOPED_TRACE("the entry of the key replaces the reading's entry");
        AnalysedSentence s("domu");
        (*s).SetWordKeyFromMainDictionary(0, "o2");
        const TZnaczenie& meaning = s.word(0).Meanings.GetItem(0);
        int row = -1;
        // The row is looked up here rather than written as a number, so the test does not depend
        // on where the entry sits in the dictionary.
        ASSERT_TRUE(MainDictionary->FindWord("o2", row));
        EXPECT_EQ(meaning.EntryIndex, row);
        // Index and entry have to change together; "por" is the translation found under "o2",
        // which proves that the entry itself was exchanged and not just its number.
        EXPECT_EQ(meaning.Entry->SubRecords.GetItem(0)->Meanings.GetItem(0)->GetText(), "por");
    }
}

TEST_F(PolishSearches, IsKnownKeySearchesTheUserReferenceAndMainDictionaries) {
    AnalysedSentence s("dom");
    // "klucz3" is held by the priority dictionary alone, so it is unknown here although
    // SetWordKeyFromMainDictionary accepts it. "mruczek" is known through the user dictionary.
    for (const auto& [key, known] : std::vector<std::pair<const char*, bool>>{
             {"o1", true}, {"domu", true}, {"mruczek", true}, {"klucz3", false}, {"nic", false}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ((*s).IsKnownKey(key, false), known);
    }
}

// ---- Word and group predicates -----------------------------------------------------

TEST_F(PolishSearches, WordPredicatesOfPlainSentences) {
    struct Case {
        const char* text;
        const char* name;
        // The predicate and the word it is asked about are both fixed inside the lambda, so a
        // row's word index is found there and not in a column.
        std::function<bool(TWypowiedzeniePl&)> holds;
        bool expected;
    } cases[] = {
        {"zrobił dom", "a perfective verb carries the class mark", [](auto& u) { return u.ReadingHasClassMark(0); },
         true},
        {"robił dom", "an imperfective verb does not", [](auto& u) { return u.ReadingHasClassMark(0); }, false},
        {"robił dom", "a noun has no verb code", [](auto& u) { return u.ReadingHasClassMark(1); }, false},
        {"stary dom", "a phrase with a noun", [](auto& u) { return u.NominalGroupHasCategoryOfSet(0); }, true},
        {"widzę stary", "an adjective phrase", [](auto& u) { return u.NominalGroupHasCategoryOfSet(1); }, false},
        {"widzę nim", "a pronoun phrase", [](auto& u) { return u.NominalGroupHasCategoryOfSet(1); }, true},
        {"widzę dom", "a verb is in no phrase", [](auto& u) { return u.NominalGroupHasCategoryOfSet(0); }, false},
        {"widzę niego", "after a verb", [](auto& u) { return u.NextToAuxiliary(1); }, true},
        {"niego bardzo widzę", "before a verb past an adverb", [](auto& u) { return u.NextToAuxiliary(0); },
         true},
        {"niego nie widzę", "before a verb past a negation", [](auto& u) { return u.NextToAuxiliary(0); }, true},
        {"dom niego", "no verb around", [](auto& u) { return u.NextToAuxiliary(1); }, false},
        {"widzę dom", "a finite verb heads its group", [](auto& u) { return u.IsVerbHead(0); }, true},
        {"widzę dom", "a noun is no verb head", [](auto& u) { return u.IsVerbHead(1); }, false},
        {"jest dobry", "a bare adjective phrase", [](auto& u) { return u.IsObjectOfVerb(1); }, true},
        {"jest bardzo dobry", "an adverb may lead it", [](auto& u) { return u.IsObjectOfVerb(2); }, true},
        {"jest bardzo dobry", "asked at the adverb", [](auto& u) { return u.IsObjectOfVerb(1); }, true},
        {"jest dobry dom", "an adjective before its noun", [](auto& u) { return u.IsObjectOfVerb(1); }, false},
        {"jest dom", "a noun phrase", [](auto& u) { return u.IsObjectOfVerb(1); }, false},
        {"jest dom", "a verb", [](auto& u) { return u.IsObjectOfVerb(0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + ": " + c.name);
        AnalysedSentence s(c.text);
        // The group predicates look at the phrase a word belongs to, so the sentence must have
        // gone through grouping before they are asked.
        s.runTo("ResolvePrepositions");
        EXPECT_EQ(c.holds(*s), c.expected);
    }
}

// The choice of "ser" or "estar" asks whether the phrase after "być" is a
// bare adjective phrase; once a later stage makes it the verb's
// complement (kind 17), the adjective decides.
TEST_F(PolishSearches, SerOrEstarSeesTheBareAdjectivePhraseAfterByc) {
    struct Case {
        const char* text;
        const char* verb;
    } cases[] = {
        {"jest zadowolony", "estar"},
        {"jest wysoki", "ser"},
        {"jest bardzo zadowolony", "estar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        // Stopping here leaves the phrase without the kind a later stage gives it; the test then
        // sets that kind by hand and calls the choice directly.
        s.runTo("FindCollocations");
        // In "jest bardzo zadowolony" word 1 is the adverb, which belongs to the same phrase as
        // the adjective, so index 1 serves all three rows.
        ASSERT_NE(s.group(1), nullptr);
        s.group(1)->Kind = PhraseRole::A;
        (*s).ChooseLexicalVariants();
        EXPECT_EQ(s.word(0).GetTranslationLemma(), c.verb);
    }
}

TEST_F(PolishSearches, LastNounOfGroup) {
    AnalysedSentence s("widzę stary dom dobry");
    s.runTo("ResolvePrepositions");
    // The whole phrase, trailing adjective included, must be one group, or the two questions that
    // follow would not be about the same phrase.
    ASSERT_EQ(s.span(1), "1-3");
    // Asked at the first word and at the last word of the phrase 1-3, the answer is the noun at 2
    // both times: the group decides, not the side from which it is asked.
    EXPECT_EQ((*s).LastNounOfGroup(1), 2);
    EXPECT_EQ((*s).LastNounOfGroup(3), 2);
    EXPECT_EQ((*s).LastNounOfGroup(0), -1);  // a verb group
    AnalysedSentence adjective("jest dobry");
    adjective.runTo("ResolvePrepositions");
    EXPECT_EQ((*adjective).LastNounOfGroup(1), -1);
    // Word 7 is beyond the two-word sentence and gives the same -1 as a phrase without a noun.
    EXPECT_EQ((*adjective).LastNounOfGroup(7), -1);
}

TEST_F(PolishSearches, WordPredicatesOfGivenFeatures) {
    PolishSentence s({{"x", 1, WordClass::Noun, "", {}, -1, -1, "", {WordFlag::T}},
                      {"y", 1, WordClass::Noun, "", {}, -1, -1, "", {WordFlag::I}},
                      {"z", 1, WordClass::Noun}});
    s.group(2, 2, GroupLevel::Phrase).Kind = PhraseRole::E;
    EXPECT_TRUE(s->HasFlag43(0));
    EXPECT_FALSE(s->HasFlag44(0));
    EXPECT_TRUE(s->HasFlag44(1));
    // An index past the last word answers false.
    EXPECT_FALSE(s->HasFlag43(5));
    // A phrase of kind 27 is no nominal phrase, even with a noun in it.
    EXPECT_FALSE(s->NominalGroupHasCategoryOfSet(2));
}

// Shows that an option admits its own kinds and no others. Kind 15, for example, passes with
// option 1 alone, fails with 0, 2, 3 or 4 alone, and passes again when all five are on.
TEST_F(PolishSearches, SubjectKindsAreTestedByTheirOptions) {
    struct Case {
        int kind;
        // The option that admits it: 0 Main, 1 Extended, 2 kind 35, 3 kind
        // 36, 4 kind 32; -1 none.
        int option;
    } cases[] = {{6, 0}, {9, 0}, {10, 0}, {31, 0}, {15, 1}, {34, 1}, {35, 2}, {36, 3}, {32, 4}, {11, -1}, {0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PolishSentence s({{"x", 1, WordClass::Noun}});
        s.group(0, 0, GroupLevel::Phrase).Kind = c.kind;
        for (int option = 0; option < 5; ++option) {
            // Exactly one of the five switches is on in a pass, in the order of the method's
            // parameters; changing that order would shift the option numbers in the table.
            const bool o[5] = {option == 0, option == 1, option == 2, option == 3, option == 4};
            EXPECT_EQ(s->IsSubjectGroupWord(0, o[0], o[1], o[2], o[3], o[4]), option == c.option) << option;
        }
        EXPECT_EQ(s->IsSubjectGroupWord(0, true, true, true, true, true), c.option >= 0);
        EXPECT_FALSE(s->IsSubjectGroupWord(0, false, false, false, false, false));
    }
    PolishSentence ungrouped({{"x", 1, WordClass::Noun}});
    // Without a group there is no kind to test, so even all options together do not make the word
    // a subject.
    EXPECT_FALSE(ungrouped->IsSubjectGroupWord(0, true, true, true, true, true));
}

// ---- Clause searches ------------------------------------------------------------

// Words 0..5, a second clause starting at word 3; word 1 a subject phrase
// of kind 15, word 4 one of kind 6; finite verbs at 2 and 5.
std::unique_ptr<PolishSentence> twoClauses() {
    // The comma is a word of its own and carries the clause start, so the clauses are words 0 to 2
    // and 3 to 5.
    auto s = std::make_unique<PolishSentence>(std::vector<TWordSpec>{{"a", 1, WordClass::Noun},
                      {"b", 1, WordClass::Noun},
                      {"c", 103, WordClass::Verb},
                      {",", 1, WordClass::Other, "", {}, -1, -1, "", {WordFlag::ClauseStart}},
                      {"d", 1, WordClass::Noun},
                      {"e", 103, WordClass::Verb}});
    // Kind 15 needs the Extended option and kind 6 the Main option, so the two clauses answer to
    // different switches and a search that strays into the other clause shows up.
    s->group(1, 1, GroupLevel::Phrase).Kind = PhraseRole::SD;
    s->group(4, 4, GroupLevel::Phrase).Kind = PhraseRole::S;
    return s;
}

class PolishClauseSearches : public PolishSearches {
protected:
    void SetUp() override {
        PolishSearches::SetUp();
        // Built after the base set-up and, in TearDown, released before the base is torn down, so
        // the sentence lives wholly within the environment the base provides.
        twoClauses_ = twoClauses();
    }
    void TearDown() override {
        twoClauses_.reset();
        PolishSearches::TearDown();
    }
    // Held by pointer because the sentence can be made only once SetUp has run, later than the
    // fixture's own construction.
    std::unique_ptr<PolishSentence> twoClauses_;
};

TEST_F(PolishClauseSearches, ClauseSubjectAndVerb) {
    PolishSentence& s = *twoClauses_;
    EXPECT_EQ(s->FindClauseSubject(0, true, true, true, true, true), 1);
    // With Extended off, the kind 15 phrase at 1 no longer counts, and the kind 6 phrase at 4 is
    // not taken in its place because it stands in the next clause.
    EXPECT_EQ(s->FindClauseSubject(0, true, false, true, true, true), -1);
    EXPECT_FALSE(s->ClauseHasSubject(2, true, false, false, false, false));
    // Asked from the verb at the clause's end, the search still finds the subject standing before
    // it.
    EXPECT_EQ(s->FindClauseSubject(5, true, false, false, false, false), 4);
    EXPECT_TRUE(s->ClauseHasSubject(3, true, false, false, false, false));
    EXPECT_EQ(s->FindSubjectWord(2, false), 1);
    EXPECT_EQ(s->FindSubjectWord(4, true), 4);
    // Word 9 does not exist; out-of-range starts give -1 here, as the negative start does for
    // FindClauseVerb below.
    EXPECT_EQ(s->FindSubjectWord(9, true), -1);
    EXPECT_EQ(s->FindClauseVerb(0), 2);
    EXPECT_EQ(s->FindClauseVerb(4), 5);
    // A verb that produces no output (an absorbed auxiliary) does not count.
    s.word(5).IsOutput = false;
    // The verb at 2 is not offered as a substitute, since it belongs to the first clause.
    EXPECT_EQ(s->FindClauseVerb(4), -1);
    EXPECT_EQ(s->FindClauseVerb(-1), -1);
}

TEST_F(PolishSearches, FindCategoryNearLooksInTheRangeOnly) {
    // Verbs at 0 and 4; a clause starts at word 3.
    PolishSentence s({{"v", 103, WordClass::Verb},
                      {"a", 1, WordClass::Noun},
                      {"b", 1, WordClass::Noun},
                      {",", 250, WordClass::Other, "", {}, -1, -1, "", {WordFlag::ClauseStart}},
                      {"w", 103, WordClass::Verb},
                      {"c", 1, WordClass::Noun}});
    const TByteSet verbs = SetOf<256>({103});
    // The match after the clause end does not count; the one before does.
    EXPECT_EQ(s->FindCategoryNear(1, verbs, true, true), 0);
    // Without the clause bound, the nearer forward match.
    EXPECT_EQ(s->FindCategoryNear(1, verbs, true, false), 4);
    // With the third argument false the search turns backward: the verbs at 0 and 4 are equally
    // far from word 2, and 0 is returned.
    EXPECT_EQ(s->FindCategoryNear(2, verbs, false, false), 0);
    // No match inside the clause: -1, though the sentence has one.
    EXPECT_EQ(s->FindCategoryNear(5, SetOf<256>({1}), false, true), -1);
    // Word 5 is itself of category 1, so the -1 just above also shows that the starting word is
    // not tested. The verb at 4 lies in the clause 3 to 5 and is found.
    EXPECT_EQ(s->FindCategoryNear(5, verbs, false, true), 4);
    EXPECT_EQ(s->FindCategoryNear(8, verbs, true, true), -1);
}

// Walks toward the start of the sentence for a word carrying all the wanted flags, and gives up
// with -1 at the first word that has just some of them.
TEST_F(PolishSearches, FindWordWithFeaturesBackward) {
    const int kMarkA = 150;
    const int kMarkB = 151;
    PolishSentence s({{"a", 1, WordClass::Noun, "", {}, -1, -1, "", {kMarkA, kMarkB}},
                      {"b", 1, WordClass::Noun, "", {}, -1, -1, "", {kMarkA}},
                      {"c", 1, WordClass::Noun},
                      {"d", 1, WordClass::Noun, "", {}, -1, -1, "", {WordFlag::ClauseStart}},
                      {"e", 1, WordClass::Noun}});
    WordFlags both;
    both.set(kMarkA);
    both.set(kMarkB);
    WordFlags one;
    one.set(kMarkA);
    // The first word with any of the flags decides: "b" lacks one.
    EXPECT_EQ(s->FindWordWithFeaturesBackward(2, both), -1);
    // With a single flag wanted, "b" satisfies it and hides "a", which has the flag too but stands
    // further back.
    EXPECT_EQ(s->FindWordWithFeaturesBackward(2, one), 1);
    // The word itself is tested first.
    EXPECT_EQ(s->FindWordWithFeaturesBackward(0, both), 0);
    // A clause start ends the walk.
    EXPECT_EQ(s->FindWordWithFeaturesBackward(4, one), -1);
    // A negative start finds nothing instead of indexing before the first word.
    EXPECT_EQ(s->FindWordWithFeaturesBackward(-1, one), -1);
}

TEST_F(PolishSearches, WalksPastNegationsAdverbsAndPrepositionalPhrases) {
    PolishSentence s({{"v", 103, WordClass::Verb},
                      {"nie", 240, WordClass::Particle},
                      {"bardzo", kAdverb, WordClass::Adverb},
                      {"w", 211, WordClass::Preposition},
                      {"domu", 46, WordClass::Noun},
                      {"dom", 17, WordClass::Noun}});
    // "domu" gets its own phrase right after the preposition "w", and "dom" a separate one, so
    // that the walk has a prepositional phrase to pass and a plain phrase to stop at.
    s.group(4, 4, GroupLevel::Phrase);
    s.group(5, 5, GroupLevel::Phrase);
    // The result is the first word that is not skipped: "nie" at 1 and "bardzo" at 2 are passed
    // and the preposition at 3 stops the walk.
    EXPECT_EQ(s->SkipNegations(1, false), 3);
    // True as second argument walks backward, over 2 and 1 to the verb at 0.
    EXPECT_EQ(s->SkipNegations(2, true), 0);
    EXPECT_EQ(s->SkipNegations(0, false), 0);
    EXPECT_EQ(s->SkipNegationsAndAuxiliaries(1, false), 3);
    // From inside the prepositional phrase this walk goes on past "domu" and stops at 5, whose
    // phrase has no preposition before it. Backward, it stops at the preposition, 3.
    EXPECT_EQ(s->SkipNegationsAndAuxiliaries(4, false), 5);
    EXPECT_EQ(s->SkipNegationsAndAuxiliaries(4, true), 3);
    // Off the end of the sentence.
    s.word(5).WordClass = WordClass::Adverb;
    // The result can be one past the last word, here 6 in a sentence of six, so a caller has to
    // check it before using it as an index.
    EXPECT_EQ(s->SkipNegations(5, false), 6);
}

// ---- Slots of the utterance ------------------------------------------------------------

TEST_F(PolishSearches, PatternItemsOfCasesAndPrepositions) {
    AnalysedSentence s("kładę na stół");
    s.runTo("ResolvePrepositions");
    // Analysis has already added the sense digit to the preposition. The item "na4" below must
    // match all the same, its own digit being the case of the phrase that follows.
    ASSERT_EQ(s.text(1), "na2");
    struct Case {
        int word;
        // Either "c" with a case digit, asked of the word itself, or a preposition's text with a
        // case digit, asked of the preposition and its phrase.
        const char* item;
        bool expected;
    } cases[] = {
        {2, "c4", true},
        {2, "c1", true},
        {2, "c6", false},
        {1, "c4", false},
        // The preposition followed by a phrase that can be accusative, also
        // once it carries the digit of its sense.
        {1, "na4", true},
        {1, "na6", false},
        {1, "do4", false},
        {2, "na4", false},
        // '7' is no preposition case: the item goes to the common items.
        {1, "na7", false},
        // A common item.
        {2, "P", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The word index is printed on failure because the trace shows the item alone, and "na4"
        // is asked at two different words.
        EXPECT_EQ((*s).TestPattern(c.word, c.item), c.expected) << c.word;
    }
}

TEST_F(PolishClauseSearches, RangesOfTheCollocationKindsAreTheClause) {
    PolishSentence& s = *twoClauses_;
    // These kinds share one range, so the loop expects the same clause from all of them.
    for (int kind : {1, 2, 4, 5, 16, 17, 18}) {
        SCOPED_TRACE(kind);
        int first = 0;
        int last = 0;
        s->GetRange(4, kind, first, last);
        EXPECT_EQ(first, 3);
        EXPECT_EQ(last, 5);
        // The variables still hold 3 and 5 from the call before, so -1 in both shows that a word
        // outside the sentence overwrites them rather than leaving them alone.
        s->GetRange(9, kind, first, last);
        EXPECT_EQ(first, -1);
        EXPECT_EQ(last, -1);
    }
    // Other kinds are the common ones: 14 is the next word.
    int first = 0;
    int last = 0;
    s->GetRange(1, 14, first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2);
}

// The infinitive of a verb, as the collocations ask for it ("inf$").
using PolishInfinitives = polish_test::PolishClausesTest;

TEST_F(PolishInfinitives, AVerbFindsTheInfinitiveThatFollowsIt) {
    struct Case {
        const char* text;
        int verb;
        // Index of the infinitive found, or -1 when there is none.
        int infinitive;
    } cases[] = {
        {"chcę iść", 0, 1},
        {"chcę się bawić", 0, 2},          // past "się"
        {"chcę go bawić", 0, 2},           // past a clitic pronoun
        {"nie chcę nie iść", 1, 3},        // past the negation
        {"chcę bardzo iść", 0, 2},         // past an adverb
        {"chcę iść", 1, 1},                // an infinitive is its own
        {"chcę dom", 0, -1},               // a noun is no infinitive
        {"chcę dom iść", 0, -1},           // nor does the search pass it
        {"dom iść", 0, -1},                // a noun has none
        {"chcę, a iść", 0, -1},            // nor does it leave the clause
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("FindCollocations");
        EXPECT_EQ(s->FindInfinitive(c.verb), c.infinitive);
        // The pattern item has to agree with the search. No row expects an infinitive at word 0,
        // so a value above 0 means found.
        EXPECT_EQ((*s).TestPattern(c.verb, "inf$"), c.infinitive > 0);
    }
}

}  // namespace
