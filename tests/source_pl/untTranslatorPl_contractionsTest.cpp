/*
 * Checks the two stages that finish Spanish wording once each word has its text:
 * ApplySpanishContractions joins "de" or "a" with a following "el", and AttachSpanishEnclitics
 * writes a clitic onto its verb and adjusts the spelling. Both work on CachedTranslation, which
 * storeTexts fills on placeholder words and storedTexts reads back. A word absorbed by its
 * neighbour stays in the sentence with an empty text, so positions do not shift. The last two
 * tests go on to outputText, where the blanks around such words show.
 */
#include <functional>

#include "SpanishOutputFixture.h"

namespace {

using spanish_output_test::SpanishOutput;

// Words whose stored Spanish texts are Texts, one word each.
void storeTexts(SpanishOutput& t, const std::vector<std::string>& texts) {
    std::string tokens;
    // Three texts give the sentence "w0 w1 w2". The real texts cannot be passed to sentence,
    // because one word's text may hold several words, as "a el coche" does, or be empty.
    for (std::size_t i = 0; i < texts.size(); ++i) tokens += (i ? " w" : "w") + std::to_string(i);
    t.sentence(tokens);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        TWypSlowoPl& w = t.word(static_cast<int>(i));
        // Cleared so that a capital comes only from a case that sets the flag: "A" and "EL"
        // without it end as "al" and "".
        w.CapitalFlag = false;
        w.CachedTranslation = texts[i];
        w.TranslationStored = true;
    }
}

// An emptied word still yields an entry, so "de", "el", "libro" is compared as "del", "", "libro".
std::vector<std::string> storedTexts(SpanishOutput& t) {
    std::vector<std::string> texts;
    for (int i = 0; i < t.u_.Words.Count(); ++i) texts.push_back(t.word(i).CachedTranslation);
    return texts;
}

// Preposition and article must be whole words next to each other: "de elefante" and "nada", "el
// libro" stay, and so does a pair with an empty word in between. Across two words the contraction
// goes to the first, and the article leaves the second together with its blank, "el libro"
// becoming "libro". A comma before "que" is dropped, but a blank takes its place when "que" has
// none in front.
TEST_F(SpanishOutput, Contractions) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        // Adjusts flags or spacing for a single case; nullptr leaves the words as storeTexts made
        // them.
        std::function<void(SpanishOutput&)> marks;
        std::vector<std::string> expected;
    } cases[] = {
        {"inside a word", {"de el"}, nullptr, {"del"}},
        {"inside a capitalised word", {"de el"},
         [](SpanishOutput& t) { t.word(0).CapitalFlag = true; }, {"Del"}},
        {"inside a word in capitals", {"DE EL"},
         [](SpanishOutput& t) { t.word(0).FoundAllCaps = true; }, {"DEL"}},
        {"at the start of a word", {"a el coche"}, nullptr, {"al coche"}},
        {"the rest keeps its capitals", {"A el Juan"},
         [](SpanishOutput& t) { t.word(0).CapitalFlag = true; }, {"Al Juan"}},
        {"across words", {"de", "el libro"}, nullptr, {"del", "libro"}},
        {"across words, the article alone", {"de", "el", "libro"}, nullptr, {"del", "", "libro"}},
        {"after the words of a longer text", {"cerca de", "el parque"}, nullptr,
         {"cerca del", "parque"}},
        {"capitalised preposition of a longer text", {"Cerca de", "el parque"},
         [](SpanishOutput& t) { t.word(0).CapitalFlag = true; }, {"Cerca del", "parque"}},
        {"capitalised preposition alone", {"A", std::string("el jardín"_e)},
         [](SpanishOutput& t) { t.word(0).CapitalFlag = true; }, {"Al", std::string("jardín"_e)}},
        {"article written with a capital", {"a", "El perro"}, nullptr, {"al", "perro"}},
        {"other words stay", {"a", "ella"}, nullptr, {"a", "ella"}},
        {"another preposition of the same length stays", {"en", "el libro"}, nullptr, {"en", "el libro"}},
        {"preposition and article alone", {"A", "EL"}, nullptr, {"al", ""}},
        {"article not next to the preposition", {"de", "", "el"}, nullptr, {"de", "", "el"}},
        {"last word", {"casa de"}, nullptr, {"casa de"}},
        {"a word that begins like the pair stays", {"de elefante"}, nullptr, {"de elefante"}},
        {"a longer article stays", {"a", "ella misma"}, nullptr, {"a", "ella misma"}},
        {"a word that ends like the preposition stays", {"nada", "el libro"}, nullptr, {"nada", "el libro"}},
        {"a next word that begins like the article stays", {"de", "elefante"}, nullptr, {"de", "elefante"}},
        {"the pair after a blank of its own", {"libro de", "el"}, nullptr, {"libro del", ""}},
        // The blank before "Que" is the one the comma's place keeps: the
        // comma used to add a second.
        {"comma before que", {",", "Que"}, nullptr, {"", "Que"}},
        {"comma before que without a blank", {",", "Que"},
         [](SpanishOutput& t) { t.u_.Words.GetSpacing(1).Before.clear(); }, {" ", "Que"}},
        {"comma before another word", {",", "quien"}, nullptr, {",", "quien"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeTexts(*this, c.texts);
        // Has to follow storeTexts, which creates the words and clears CapitalFlag. The test for
        // an empty function is needed because calling one throws.
        if (c.marks) c.marks(*this);
        // The capitals of the joined form follow the word's flags: "de el" gives "Del" with
        // CapitalFlag, and "DE EL" gives "DEL" with FoundAllCaps. In a longer text the flag
        // concerns only the beginning, so "Cerca de" becomes "Cerca del" and not "Cerca Del".
        u_.ApplySpanishContractions();
        EXPECT_EQ(storedTexts(*this), c.expected);
    }
}

TEST_F(SpanishOutput, ContractionsOnlyForSpanishOutput) {
    // For Spanish output this pair would come out as "del" and "libro".
    storeTexts(*this, {"de", "el libro"});
    const std::uint8_t target = TargetLang;
    TargetLang = kPolishLangIndex;
    u_.ApplySpanishContractions();
    u_.AttachSpanishEnclitics();
    TargetLang = target;
    EXPECT_EQ(storedTexts(*this), (std::vector<std::string>{"de", "el libro"}));
}

// Only infinitives and imperatives take the clitic; after a plain finite verb, a noun or
// "haciendo" it stays a word of its own. Before "os" the verb loses its final d, "sentad" giving
// "sentaos", but "id" keeps it and gives "idos". Before "nos" the final s goes, as in "vámonos".
TEST_F(SpanishOutput, Enclitics) {
    struct Case {
        const char* name;
        std::string verb;
        // In the rows that join, 100 goes with mood 6 for the infinitive, and 107 to 109 go with
        // 52, 54, 55 or 5 for imperatives. Persons 4 and 5 are the first and second person plural.
        int category, tenseMood, person;
        std::string clitic;
        // Kind 3, a pronoun after a preposition, keeps "le" apart from "dar" although the verb
        // would accept it.
        int pronounKind;
        std::vector<std::string> expected;
    } cases[] = {
        {"infinitive", "dar", 100, 6, 0, "le", 4, {"darle", ""}},
        {"infinitive in capitals", "DAR", 100, 6, 0, "LE", 4, {"DARLE", ""}},
        {"second person plural drops its d", "sentad", 109, 55, 5, "os", 4, {"sentaos", ""}},
        {"imperative mood of the second person plural", "sentad", 109, 5, 5, "os", 4,
         {"sentaos", ""}},
        {"id keeps its d", "id", 109, 55, 5, "os", 4, {"idos", ""}},
        {"first person plural drops its s", "vamos", 108, 54, 4, "nos", 4,
         {std::string("vámonos"_e), ""}},
        {"longer first person plural", "sentemos", 108, 54, 4, "nos", 4,
         {std::string("sentémonos"_e), ""}},
        {"accent on the stressed syllable", "diga", 107, 52, 2, "me", 4,
         {std::string("dígame"_e), ""}},
        {"capitalised imperative", "Diga", 107, 52, 2, "me", 4, {std::string("Dígame"_e), ""}},
        {"accent on the strong vowel of a diphthong", "sienta", 107, 52, 2, "te", 4,
         {std::string("siéntate"_e), ""}},
        {"accent on the second of two weak vowels", "cuida", 107, 52, 2, "te", 4,
         {std::string("cuídate"_e), ""}},
        {"y between vowels", "oye", 107, 52, 2, "me", 4, {std::string("óyeme"_e), ""}},
        {"one syllable", "da", 107, 52, 2, "me", 4, {"dame", ""}},
        {"one syllable after another word", "no da", 107, 52, 2, "me", 4, {"no dame", ""}},
        {"accent within the last word only", std::string("está diga"_e), 107, 52, 2, "me", 4,
         {std::string("está dígame"_e), ""}},
        {"already accented", std::string("sé"_e), 107, 52, 2, "lo", 4, {std::string("sélo"_e), ""}},
        {"plain finite verb", "veo", 101, 1, 1, "lo", 4, {"veo", "lo"}},
        {"noun", "casa", 16, 0, 0, "lo", 4, {"casa", "lo"}},
        {"participle", "haciendo", 142, 0, 0, "lo", 4, {"haciendo", "lo"}},
        {"pronoun after a preposition", "dar", 100, 6, 0, "le", 3, {"dar", "le"}},
        {"not a clitic", "dar", 100, 6, 0, std::string("él"_e), 4, {"dar", std::string("él"_e)}},
        {"silent verb", "", 100, 6, 0, "le", 4, {"", "le"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeTexts(*this, {c.verb, c.clitic});
        word(0).Category = c.category;
        word(1).PronounKind = static_cast<std::uint8_t>(c.pronounKind);
        TCustomWypGrupa& group = u_.Words.GroupAt(phrase(0, 0));
        // Each case gets a verb group, the noun "casa" included, so the level alone cannot be what
        // decides whether the clitic is joined.
        group.GroupLevel = GroupLevel::Verb;
        group.TenseMood = c.tenseMood;
        group.Person = c.person;
        // The added syllable would move the spoken stress, so an accent fixes it where it was:
        // "diga" with "me" gives "dígame", and "cuida" with "te" gives "cuídate". A single
        // syllable such as "da" needs none in "dame", and in "está diga" only the last word is
        // changed.
        u_.AttachSpanishEnclitics();
        EXPECT_EQ(storedTexts(*this), c.expected);
    }
}

// "do ogrodu": the preposition's "a" and the group's article join, and the
// joined text is what goes out.
TEST_F(SpanishOutput, ContractionReachesTheOutput) {
    storeTexts(*this, {"a", std::string("el jardín"_e)});
    // Set after storeTexts, which clears the flag; the contraction needs it to come out as "Al".
    word(0).CapitalFlag = true;
    word(0).CachedTranslation = "A";
    u_.ApplySpanishContractions();
    // "el jardín" has shrunk to "jardín", and exactly one blank is left between the two words.
    EXPECT_EQ(outputText(), "Al jardín"_e);
}

// "Pomóż mi." used to go out as "Ayúdame ." with the blank of the emptied
// clitic before the full stop.
TEST_F(SpanishOutput, AJoinedCliticLeavesNoBlankOfItsOwn) {
    storeTexts(*this, {"ayuda", "me"});
    word(0).Category = 107;
    word(1).PronounKind = PronounPlace::Oblique;
    u_.Words.GroupAt(phrase(0, 0)).TenseMood = 52;
    u_.AttachSpanishEnclitics();
    // The emptied second word must add neither text nor blank; otherwise the result would end in a
    // space.
    EXPECT_EQ(outputText(), "ayúdame"_e);
}

}  // namespace
