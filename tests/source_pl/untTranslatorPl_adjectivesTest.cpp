/*
 * Checks where PlaceSpanishAdjectives puts the modifiers of a Spanish noun, using hand-made words
 * instead of an analysed sentence. A table row lists the words with their translations and the
 * bounds and head of one phrase group; build() turns it into a sentence, the stage runs, and
 * order() and bounds() read back the result. Words change their index when they move, so the
 * checks go by translation and category, not by the original position.
 */
#include <vector>

#include "SpanishOutputFixture.h"

namespace {

using spanish_output_test::SpanishOutput;

// Categories for the hand-made words. The placement test finds the noun again by kNoun, so a row
// should give 17 to the noun alone.
constexpr int kNoun = 17;
constexpr int kAdjective = 81;
constexpr int kNumeral = 95;
constexpr int kVerb = 101;

// One word with the Spanish translation FinalizeWords chose for it.
struct TWordSpec {
    std::vector<std::string_view> Parts;
    // The defaults describe an unmoved adjective, so adjective() fills in the parts alone.
    int Category = kAdjective;
    int WordClass = WordClass::Adjective;
    bool Moved = false;
    std::string_view FixedText = "";
};

TWordSpec noun(std::string_view part) { return {{part}, kNoun, WordClass::Noun}; }
TWordSpec adjective(std::string_view part) { return {{part}}; }

class SpanishAdjectives : public SpanishOutput {
public:
    // Words w0..wN with one candidate each, a phrase group First..Last
    // headed by Head (no group when First < 0).
    void build(const std::vector<TWordSpec>& specs, int first, int last, int head) {
        std::string tokens;
        // The tokens "w0 w1 w2" only make the sentence the right length; the loop below then
        // overwrites the category, class and fixed text of each word from its spec.
        for (std::size_t k = 0; k < specs.size(); ++k) tokens += (k ? " w" : "w") + std::to_string(k);
        sentence(tokens);
        for (std::size_t k = 0; k < specs.size(); ++k) {
            const TWordSpec& spec = specs[k];
            TWypSlowoPl& w = word(static_cast<int>(k));
            w.CapitalFlag = false;
            w.Category = spec.Category;
            w.WordClass = spec.WordClass;
            w.FixedText = spec.FixedText;
            if (spec.Moved) w.IncludeFlag(WordFlag::PP);
            TTlumaczenie& candidate = w.Candidates.GetItem(w.Candidates.Add());
            for (std::string_view part : spec.Parts) candidate.Parts.emplace_back(part);
        }
        // The group is made last, when the words already carry their categories and classes.
        if (first >= 0) headedPhrase(first, last, head);
    }

    // The words' first translations in their order now.
    std::string order() {
        std::string text;
        for (int i = 0; i < u_.Words.Count(); ++i) {
            TTlumaczenie& c = word(i).Candidates.GetItem(0);
            std::string lemma = c.Parts.empty() ? std::string() : c.Parts[0];
            // Cuts the grammar mark off, so "casa *2" gives "casa". Without a mark find() returns
            // npos and the part stays whole. Only the first part is read, which is why {"muy",
            // "grande *7"} shows up as "muy" in the expected orders.
            lemma = lemma.substr(0, lemma.find(" *"));
            text += (i ? " " : "") + lemma;
        }
        return text;
    }

    std::string bounds(int i) {
        const TCustomWypGrupa& g = groupOfWord(i);
        return std::to_string(g.FirstWord) + "-" + std::to_string(g.LastWord);
    }
};

// A demonstrative, a numeral, or a possessive or short adjective that ends the group goes in front
// of the noun. A long modifier in front goes behind a shorter noun: "pequeño" (three syllables)
// follows "casa" (two) but stays before "ventana" (three). One of two words goes behind too,
// unless it is a quantity such as "un poco". A word already marked PP, one with a fixed text, or
// one outside the noun's group stays where it is.
TEST_F(SpanishAdjectives, ModifierTakesItsSpanishPlace) {
    struct Case {
        const char* name;
        std::vector<TWordSpec> words;
        int first, last, head;
        std::string_view expected;
        // The noun's group after the stage.
        std::string_view groupAfter;
    } cases[] = {
        {"demonstrative after the noun", {noun("casa *2"), adjective("este *96")}, 0, 1, 0,
         "este casa", "0-1"},
        {"inside a sentence", {{{"tener *4"}, kVerb, WordClass::Verb}, noun("casa *2"), adjective("este *96")},
         1, 2, 1, "tener este casa", "1-2"},
        {"possessive ending the group", {noun("casa *2"), adjective("mi *96")}, 0, 1, 0,
         "mi casa", "0-1"},
        {"possessive not ending the group",
         {noun("casa *2"), adjective("mi *96"), adjective("bello *7")}, 0, 2, 0,
         "casa mi bello", "0-2"},
        {"short adjective ending the group", {noun("casa *2"), adjective("bueno *7")}, 0, 1, 0,
         "bueno casa", "0-1"},
        {"other adjective after the noun", {noun("casa *2"), adjective("bello *7")}, 0, 1, 0,
         "casa bello", "0-1"},
        {"numeral after the noun", {noun("casa *2"), {{"dos *95"}, kNumeral, WordClass::Numeral}},
         0, 1, 0, "dos casa", "0-1"},
        // Long and of several words, it would go back behind the short noun
        // when the scan meets the noun again.
        {"long numeral stays in front",
         {noun("casa *2"), {{"veintitrés *95"_e}, kNumeral, WordClass::Numeral}}, 0, 1, 0,
         std::string_view("veintitrés casa"_e), "0-1"},
        {"numeral of several words stays in front",
         {noun("casa *2"), {{"treinta", "y", "uno"}, kNumeral, WordClass::Numeral}}, 0, 1, 0,
         "treinta casa", "0-1"},
        // Before a noun of three syllables, so that only the blank counts.
        {"modifier of two words before the noun", {{{"muy", "grande *7"}}, noun("ventana *2")}, 0, 1, 1,
         "ventana muy", "0-1"},
        {"quantity before the noun", {{{"un", "poco"}}, noun("ventana *2")}, 0, 1, 1, "un ventana", "0-1"},
        {"quantity in capitals", {{{"UN", "POCO"}}, noun("ventana *2")}, 0, 1, 1, "UN ventana", "0-1"},
        {"three syllables before two", {adjective("pequeño *7"_e), noun("casa *2")}, 0, 1, 1,
         std::string_view("casa pequeño"_e), "0-1"},
        // A quantity of the phrase ("kilka książek") stands before its
        // noun, whatever its length.
        {"numeral before the noun", {{{"alguno *96"}, 65, WordClass::Numeral}, noun("libro *1")}, 0, 1, 1,
         "alguno libro", "0-1"},
        {"three syllables before three", {adjective("pequeño *7"_e), noun("ventana *2")}, 0, 1, 1,
         std::string_view("pequeño ventana"_e), "0-1"},
        {"short adjective before the noun", {adjective("grande *7"), noun("casa *2")}, 0, 1, 1,
         "grande casa", "0-1"},
        {"modifier not the noun's", {{{"muy", "grande *7"}}, noun("casa *2")}, 1, 1, 1,
         "muy casa", "1-1"},
        {"modifier moved before", {{{"muy", "grande *7"}, kAdjective, WordClass::Adjective, true},
                                   noun("casa *2")},
         0, 1, 1, "muy casa", "0-1"},
        {"modifier with a fixed text",
         {{{"muy", "grande *7"}, kAdjective, WordClass::Adjective, false, "muy grande"}, noun("casa *2")},
         0, 1, 1, "muy casa", "0-1"},
        {"demonstrative moved before", {noun("casa *2"), {{"este *96"}, kAdjective, WordClass::Adjective, true}},
         0, 1, 0, "casa este", "0-1"},
        {"head is no noun", {{{"bello *7"}, kAdjective, WordClass::Adjective}, adjective("este *96")},
         0, 1, 0, "bello este", "0-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.words, c.first, c.last, c.head);
        u_.PlaceSpanishAdjectives();
        EXPECT_EQ(order(), c.expected);
        // The noun may have moved, so it is searched for by category. In the row whose head is no
        // noun the search runs off the end, and the head's own index is used instead.
        int nounAt = 0;
        while (nounAt < u_.Words.Count() && word(nounAt).Category != kNoun) ++nounAt;
        if (nounAt == u_.Words.Count()) nounAt = c.head;
        EXPECT_EQ(bounds(nounAt), c.groupAfter);
    }
}

// "pequeño" goes from index 0 to 1 and "casa" from 1 to 0. The PP mark belongs to the word that
// was moved, not to the noun it passed, and the head flag travels with the noun to its new index.
TEST_F(SpanishAdjectives, MovedWordIsMarkedAndStaysInTheGroup) {
    build({adjective("pequeño *7"_e), noun("casa *2")}, 0, 1, 1);
    u_.PlaceSpanishAdjectives();
    ASSERT_EQ(order(), "casa pequeño"_e);
    EXPECT_TRUE(word(1).HasFlag(WordFlag::PP));
    EXPECT_FALSE(word(0).HasFlag(WordFlag::PP));
    // Compares the group objects themselves, so a move that split the phrase in two would fail
    // here.
    EXPECT_EQ(word(0).GetGroup(), word(1).GetGroup());
    EXPECT_TRUE(word(0).HasFlag(WordFlag::GroupHead));
}

TEST_F(SpanishAdjectives, OnlyForSpanishOutput) {
    build({noun("casa *2"), adjective("este *96")}, 0, 1, 0);
    // TargetLang is shared state, so it is put back before the check. The same words in the same
    // group give "este casa" when the output is Spanish, which leaves the language as the only
    // reason for the order to stay.
    const std::uint8_t target = TargetLang;
    TargetLang = kPolishLangIndex;
    u_.PlaceSpanishAdjectives();
    TargetLang = target;
    EXPECT_EQ(order(), "casa este");
}

}  // namespace
