/*
 * Checks where clitic pronouns end up beside their verb in Spanish output, on Polish sentences
 * whose words are tagged by hand instead of analysed. The placement table builds each sentence
 * through mark, runs PlaceSpanishClitics and reads the word texts back in order, so the words stay
 * Polish and only their sequence counts. ApplySpanishSeLo is tested apart from that, on FixedText
 * alone. Everything is held in the fixture's u_, and sentence replaces its words, so categories,
 * groups and pronoun kinds have to be set after that call and before the stage runs.
 */
#include <vector>

#include "SpanishOutputFixture.h"

namespace {

using spanish_output_test::SpanishOutput;

// One word of a sentence as the earlier stages leave it.
struct TWordMark {
    // The form of the word as a number. The cases use 100 for an infinitive, 101 for a finite
    // verb, 107 and 109 for imperatives and 150 for a participle.
    int Category;
    int WordClass;
    // 4: a clitic.
    int PronounKind = 0;
};

// A verb's group: its words, tense/mood and whether a negation precedes it.
struct TVerbGroup {
    // First and Last are word positions counted from 0, both inclusive: {1, 1, 1} is the second
    // word alone, {0, 1, 1} the first two words.
    int First;
    int Last;
    int TenseMood;
    // Becomes PhraseRole::S on the group. Only the negated imperative sets it; the finite "nie
    // widzę go" leaves it false and still expects the clitic right after "nie".
    bool Negated = false;
};

constexpr int kAdverb = 218;
constexpr int kPronoun = 210;
constexpr int kParticle = 213;

class SpanishClitics : public SpanishOutput {
public:
    // Every word not in a verb group gets a phrase of its own.
    void mark(std::string_view text, const std::vector<TWordMark>& marks,
              const std::vector<TVerbGroup>& verbs) {
        sentence(text);
        // Marks are matched to words by position, so a text split into another number of words
        // would put them on the wrong ones.
        ASSERT_EQ(u_.Words.Count(), static_cast<int>(marks.size()));
        std::vector<bool> grouped(marks.size(), false);
        for (const TVerbGroup& v : verbs) {
            TCustomWypGrupa& g = u_.Words.GroupAt(u_.Words.AddGroup(v.First, GroupLevel::Verb));
            g.SetLastWord(v.Last);
            g.TenseMood = v.TenseMood;
            if (v.Negated) g.IncludeRole(PhraseRole::S);
            // Remembered so that the loop below does not lay a phrase of its own over a word the
            // verb group already covers.
            for (int i = v.First; i <= v.Last; ++i) grouped[static_cast<std::size_t>(i)] = true;
        }
        for (std::size_t i = 0; i < marks.size(); ++i) {
            TWypSlowoPl& w = word(static_cast<int>(i));
            w.Category = marks[i].Category;
            w.WordClass = marks[i].WordClass;
            w.PronounKind = static_cast<std::uint8_t>(marks[i].PronounKind);
            if (!grouped[i]) phrase(static_cast<int>(i), static_cast<int>(i));
        }
        // Kept last, so that it sees the categories and classes written above and not those
        // sentence left behind.
        u_.InitCategorySets();
    }

    // Joins the words with single blanks whatever spacing the sentence had, which lets a case
    // compare the result with plain text.
    std::string order() {
        std::string text;
        for (int i = 0; i < u_.Words.Count(); ++i) text += (i ? " " : "") + word(i).Text;
        return text;
    }
};

// The kind is what makes the word movable: the "not a clitic" case has the same category and class
// with kind 3, and its word stays after the verb.
const TWordMark kClitic{kPronoun, WordClass::Pronoun, 4};
const TWordMark kNie{kParticle, WordClass::Particle};
const TWordMark kAdv{kAdverb, WordClass::Adverb};
TWordMark verb(int category) { return {category, WordClass::Verb}; }

// Finite verbs and a negated imperative take the clitic in front; infinitives, participles and
// affirmative imperatives take it behind. In front means next to the verb, so a negation stays
// first: "nie widzę go" gives "nie go widzę". Two clitics move together and keep their order, and
// one standing between a finite verb and an infinitive goes to the finite verb.
TEST_F(SpanishClitics, CliticTakesItsPlaceByTheVerb) {
    struct Case {
        const char* name;
        std::string_view text;
        std::vector<TWordMark> marks;
        // Positions before the stage runs; the expected text shows where the words stand
        // afterwards.
        std::vector<TVerbGroup> verbs;
        std::string_view expected;
    } cases[] = {
        {"after a finite verb: moves before it", "widzę go dzisiaj"_e,
         {verb(101), kClitic, kAdv}, {{0, 0, 1}}, "go widzę dzisiaj"_e},
        {"an adverb between verb and clitic", "widzę dzisiaj go"_e,
         {verb(101), kAdv, kClitic}, {{0, 0, 1}}, "go widzę dzisiaj"_e},
        {"negated verb: between the negation and the verb", "nie widzę go"_e,
         {kNie, verb(101), kClitic}, {{1, 1, 1}}, "nie go widzę"_e},
        {"before a negation of its verb: after the negation", "go nie widzę"_e,
         {kClitic, kNie, verb(101)}, {{2, 2, 1}}, "nie go widzę"_e},
        {"already before its finite verb", "go widzę"_e,
         {kClitic, verb(101)}, {{1, 1, 1}}, "go widzę"_e},
        {"finite verb before an infinitive", "chcę go widzieć"_e,
         {verb(101), kClitic, verb(100)}, {{0, 0, 1}, {2, 2, 0}}, "go chcę widzieć"_e},
        {"before an infinitive: moves after it", "go widzieć"_e,
         {kClitic, verb(100)}, {{1, 1, 0}}, "widzieć go"_e},
        {"after an infinitive: stays", "widzieć go"_e,
         {verb(100), kClitic}, {{0, 0, 0}}, "widzieć go"_e},
        {"before a participle: moves after it", "go zbudowany"_e,
         {kClitic, verb(150)}, {{1, 1, 7}}, "zbudowany go"_e},
        {"after an affirmative imperative: stays", "pokaż mi"_e,
         {verb(107), kClitic}, {{0, 0, 52}}, "pokaż mi"_e},
        {"before an affirmative imperative: moves after it", "mi pokaż"_e,
         {kClitic, verb(107)}, {{1, 1, 52}}, "pokaż mi"_e},
        {"before a plural imperative: moves after it", "mi pokażcie"_e,
         {kClitic, verb(109)}, {{1, 1, 55}}, "pokażcie mi"_e},
        {"negated imperative: moves before it", "nie pokazuj mi"_e,
         {kNie, verb(107), kClitic}, {{1, 1, 52, true}}, "nie mi pokazuj"_e},
        {"two clitics after the verb", "daję mu go"_e,
         {verb(101), kClitic, kClitic}, {{0, 0, 1}}, "mu go daję"_e},
        {"verb not the last word of its group", "widzę dzisiaj go"_e,
         {verb(101), kAdv, kClitic}, {{0, 1, 1}}, "widzę dzisiaj go"_e},
        {"no verb", "go dzisiaj"_e, {kClitic, kAdv}, {}, "go dzisiaj"_e},
        {"not a clitic", "widzę go"_e,
         {verb(101), {kPronoun, WordClass::Pronoun, 3}}, {{0, 0, 1}}, "widzę go"_e},
        // Once moved after the infinitive, the clitic would otherwise be
        // taken before the negated verb that follows.
        {"a moved clitic is not moved again", "go widzieć nie chcę"_e,
         {kClitic, verb(100), kNie, verb(101)}, {{1, 1, 0}, {3, 3, 1}}, "widzieć go nie chcę"_e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mark(c.text, c.marks, c.verbs);
        u_.PlaceSpanishClitics();
        EXPECT_EQ(order(), c.expected);
    }
}

// The first placement case turns this same sentence into "go widzę dzisiaj". Here one changed
// condition at a time has to keep it as it is.
TEST_F(SpanishClitics, OnlyAFreeSingleWordClitic) {
    struct Case {
        const char* name;
        bool alreadyMoved;
        bool inLongerGroup;
    } cases[] = {
        {"already moved by an earlier stage", true, false},
        {"part of a longer group", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence("widzę go dzisiaj"_e);
        u_.Words.AddGroup(0, GroupLevel::Verb);
        // Built without mark, which would give "go" a phrase of its own. With 2 as the last word,
        // "go" and "dzisiaj" share one group, and moving the clitic would tear it apart.
        phrase(1, c.inLongerGroup ? 2 : 1);
        word(0).Category = 101;
        word(0).WordClass = WordClass::Verb;
        word(1).Category = kPronoun;
        word(1).PronounKind = PronounPlace::Oblique;
        word(2).Category = kAdverb;
        word(2).WordClass = WordClass::Adverb;
        // The same flag the stage leaves on a clitic it has moved, so setting it beforehand makes
        // "go" count as already placed.
        if (c.alreadyMoved) word(1).IncludeFlag(WordFlag::PP);
        u_.PlaceSpanishClitics();
        EXPECT_EQ(order(), "widzę go dzisiaj"_e);
    }
}

TEST_F(SpanishClitics, MovedCliticIsMarked) {
    mark("widzę go"_e, {verb(101), kClitic}, {{0, 0, 1}});
    u_.PlaceSpanishClitics();
    // Fatal, because the checks below use the positions after the move: word 0 is now the clitic
    // and word 1 the verb.
    ASSERT_EQ(order(), "go widzę"_e);
    EXPECT_TRUE(word(0).HasFlag(WordFlag::PP));
    EXPECT_FALSE(word(1).HasFlag(WordFlag::PP));
    // The words keep their groups: the verb's still has its tense.
    EXPECT_EQ(groupOfWord(1).TenseMood, 1);
    // The one-word phrase that mark gave "go" at position 1 has travelled with it to position 0.
    EXPECT_EQ(groupOfWord(0).GroupLevel, GroupLevel::Phrase);
}

// Spanish does not put le or les before lo, la, los or las; the first of the two becomes se. The
// second word keeps its text in each case, and "Le" with a capital is left alone.
TEST_F(SpanishClitics, SeForTheFirstOfTwoThirdPersonClitics) {
    struct Case {
        const char* name;
        std::string first, second;
        // With kind 3 the pair "le", "lo" stays unchanged, so the text of the second word is not
        // enough by itself.
        int secondKind;
        std::string expected;
    } cases[] = {
        {"le lo", "le", "lo", 4, "se"},
        {"les la", "les", "la", 4, "se"},
        {"le los", "le", "los", 4, "se"},
        {"les las", "les", "las", 4, "se"},
        {"first person dative", "me", "lo", 4, "me"},
        {"second is no clitic", "le", "lo", 3, "le"},
        {"second is not third person", "le", "te", 4, "le"},
        {"compared exactly", "Le", "lo", 4, "Le"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence("daję mu go"_e);
        word(1).PronounKind = PronounPlace::Oblique;
        // The stage compares these Spanish texts, not the Polish "mu" and "go". No groups or
        // categories are set here, since the outcome does not rest on them.
        word(1).FixedText = c.first;
        word(2).PronounKind = static_cast<std::uint8_t>(c.secondKind);
        word(2).FixedText = c.second;
        u_.ApplySpanishSeLo();
        EXPECT_EQ(word(1).FixedText, c.expected);
        EXPECT_EQ(word(2).FixedText, c.second);
    }
}

TEST_F(SpanishClitics, OnlyForSpanishOutput) {
    // With Spanish as the target both stages would act on this sentence: the order would become
    // "mu go daję", and "le" before "lo" would turn into "se".
    mark("daję mu go"_e, {verb(101), kClitic, kClitic}, {{0, 0, 1}});
    word(1).FixedText = "le";
    word(2).FixedText = "lo";
    // The language is switched only around the two calls and put back before the checks.
    const std::uint8_t target = TargetLang;
    TargetLang = kPolishLangIndex;
    u_.PlaceSpanishClitics();
    u_.ApplySpanishSeLo();
    TargetLang = target;
    EXPECT_EQ(order(), "daję mu go"_e);
    EXPECT_EQ(word(1).FixedText, "le");
}

}  // namespace
