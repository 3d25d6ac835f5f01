/*
 * Checks how Polish pronouns and possessives receive their Spanish forms. A test builds a
 * sentence, puts the relevant words into phrases, writes cases, gender and pronoun kind by hand,
 * and then calls SetSpanishPronounForms or ResolveSpanishPossessives. The first leaves its result
 * in the word's FixedText, the second changes the word's dictionary key and with it the lemma.
 * Those properties must be in place before the call, since the form is chosen from them and from
 * the neighbouring words.
 */
#include <functional>

#include "SpanishOutputFixture.h"

namespace {

using spanish_output_test::SpanishOutput;

// Adds a switch for the Spanish variant. The settings scope is a member, so the last variant
// chosen stays in force until the fixture is destroyed.
class SpanishPronouns : public SpanishOutput {
public:
    void useVariant(int variant) {
        auto settings = std::make_shared<TEngineSettings>();
        settings->TekstWyjsciowy = variant;
        // The old scope has to end first. Assigning the new one directly would construct it while
        // the old one was still alive and destroy the old one last.
        scope_.reset();
        scope_ = std::make_unique<TEngineSettingsScope>(settings);
    }
    std::unique_ptr<TEngineSettingsScope> scope_;
};

// A verb beside the pronoun calls for the clitic, even across "nie": "go nie widzę" gives "lo".
// With no verb the stressed form with "a" is used, so "ciebie" gives "a ti", and after a
// preposition that "a" is absent: "z nim" gives "él". Variant 1 replaces the vosotros forms, so
// "wam" alone changes from "a vosotros" to "a ustedes". An empty result means no form was set,
// either because the kind is 0 or because the text is not a known pronoun.
TEST_F(SpanishPronouns, FormOfThePronoun) {
    struct Case {
        const char* name;
        std::string_view text;
        int pronoun;  // the word that is the pronoun
        int pronounKind;
        std::string cases;
        // In these rows 3 is feminine and 1 masculine, which separates "nosotras" from "nosotros".
        int gender;
        int variant;
        std::string expected;
    } cases[] = {
        {"accusative clitic after the verb", "widzę go"_e, 1, 4, "4", 1, 0, "lo"},
        {"clitic before the verb", "go widzę"_e, 0, 4, "4", 1, 0, "lo"},
        {"clitic before a negated verb", "go nie widzę"_e, 0, 4, "4", 1, 0, "lo"},
        {"dative clitic", "daję mu"_e, 1, 4, "3", 1, 0, "le"},
        {"plural dative case code", "daję mu"_e, 1, 4, "C", 1, 0, "le"},
        {"accusative of ellos", "widzę ich"_e, 1, 4, "4", 0, 0, "les"},
        {"no verb next to it", "ciebie"_e, 0, 4, "24", 1, 0, std::string("a ti")},
        {"negation, no verb", "nie jego"_e, 1, 4, "2", 1, 0, std::string("a él"_e)},
        {"after a preposition", "z nim"_e, 1, 3, "5", 1, 0, std::string("él"_e)},
        {"subject before a verb", "ty"_e, 0, 1, "1", 1, 0, std::string("tú"_e)},
        {"feminine we", "my"_e, 0, 2, "1", 3, 0, "nosotras"},
        {"masculine we", "my"_e, 0, 2, "1", 1, 0, "nosotros"},
        {"feminine you", "wy"_e, 0, 2, "1", 3, 0, "vosotras"},
        {"Latin-American subject", "wy"_e, 0, 2, "1", 1, 1, "ustedes"},
        {"Latin-American clitic", "daję wam"_e, 1, 4, "3", 1, 1, "les"},
        {"Latin-American accusative", "widzę was"_e, 1, 4, "4", 1, 1, "les"},
        {"Latin-American, no verb", "wam"_e, 0, 4, "3", 1, 1, "a ustedes"},
        {"peninsular, no verb", "wam"_e, 0, 4, "3", 1, 0, "a vosotros"},
        {"not a personal pronoun", "widzę go"_e, 1, 0, "4", 1, 0, ""},
        {"text in no list", "widzę dom"_e, 1, 4, "4", 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useVariant(c.variant);
        TWypowiedzeniePl& u = sentence(c.text);
        TCustomWypGrupa& group = u.Words.GroupAt(phrase(c.pronoun, c.pronoun));
        // Cases and gender are read from the phrase, whereas the pronoun kind belongs to the word,
        // so both objects have to be prepared.
        group.Cases = c.cases;
        group.Gender = c.gender;
        word(c.pronoun).PronounKind = static_cast<std::uint8_t>(c.pronounKind);
        u.SetSpanishPronounForms();
        EXPECT_EQ(word(c.pronoun).FixedText, c.expected);
    }
}

// A capital inside the sentence on a Polish pronoun is the courtesy of a
// letter: the Spanish form and the "a" it carries go out in small letters.
// The sentence's first word and a pronoun all in capitals keep their case.
TEST_F(SpanishPronouns, OnlyTheSentenceCapitalReachesTheSpanishForm) {
    struct Case {
        std::string_view text;
        int pronoun;
        std::string expected;
    } cases[] = {
        {"dom Ciebie", 1, "Casa a ti"},
        {"dom ciebie", 1, "Casa a ti"},
        {"Ciebie dom", 0, "A ti casa"},
        {"dom CIEBIE", 1, "Casa A TI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TWypowiedzeniePl& u = sentence(c.text);
        for (int k : {0, 1}) {
            TCustomWypGrupa& group = u.Words.GroupAt(phrase(k, k));
            // The noun is plainly nominative and the pronoun gets "24", the same cases that give
            // "a ti" in the table above.
            group.Cases = k == c.pronoun ? "24" : "1";
        }
        word(c.pronoun).PronounKind = PronounPlace::Oblique;
        // The form must be fixed before the words are finalized and the text generated, because
        // the capitals are judged on the finished output.
        u.SetSpanishPronounForms();
        u.FinalizeWords();
        u.Generate();
        EXPECT_EQ(outputText(), c.expected);
    }
}

// "le" already expresses the recipient, so an "a" left on the phrase would be put out as well.
// With case "3" and "a" both the preposition text and its role disappear. "para" has a meaning of
// its own and stays, and an accusative clitic does not absorb the "a" at all.
TEST_F(SpanishPronouns, DativeCliticTakesOverThePreposition) {
    struct Case {
        const char* name;
        std::string cases;
        std::vector<std::string> prepositions;
        std::vector<std::string> prepositionsAfter;
        bool roleAfter;
    } cases[] = {
        {"dative with a", "3", {"a"}, {}, false},
        {"dative with another preposition", "3", {"para"}, {"para"}, true},
        {"accusative with a", "4", {"a"}, {"a"}, true},
    };
    // The "a" is the personal one (DU) or the one of the verb's government
    // ("dać komuś", VB): the clitic takes over either.
    for (const int role : {PhraseRole::DU, PhraseRole::VB}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(role));
            TWypowiedzeniePl& u = sentence("daję mu"_e);
            TCustomWypGrupa& group = u.Words.GroupAt(phrase(1, 1));
            group.Cases = c.cases;
            group.PrepositionTexts = c.prepositions;
            // The role accompanies the preposition text, so the two must be removed or kept
            // together.
            group.IncludeRole(role);
            word(1).PronounKind = PronounPlace::Oblique;
            u.SetSpanishPronounForms();
            EXPECT_EQ(group.PrepositionTexts, c.prepositionsAfter);
            EXPECT_EQ(group.HasRole(role), c.roleAfter);
        }
    }
}

// "daję mu go" used to give "le a él": the second clitic saw only the first
// beside it, no verb.
TEST_F(SpanishPronouns, TwoCliticsOfOneVerbAreBothClitics) {
    struct Case {
        std::string_view text;
        std::string first, second;
    } cases[] = {
        {"daję mu go"_e, "le", "lo"},
        {"mu go daję"_e, "le", "lo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(driver_test::readable(std::string(c.text)));
        TWypowiedzeniePl& u = sentence(c.text);
        // The clitics stand side by side. They start at word 0 when the sentence opens with "mu",
        // and at word 1 when the verb comes first.
        const int first = c.text.starts_with("mu") ? 0 : 1;
        // Both pronouns are prepared before the single call, because each must find the verb past
        // the other. The first, "mu", is dative and gives "le"; the second, "go", is accusative
        // and gives "lo".
        for (int k : {first, first + 1}) {
            u.Words.GroupAt(phrase(k, k)).Cases = k == first ? "3" : "4";
            word(k).PronounKind = PronounPlace::Oblique;
        }
        u.SetSpanishPronounForms();
        EXPECT_EQ(word(first).FixedText, c.first);
        EXPECT_EQ(word(first + 1).FixedText, c.second);
    }
}

// Two decisions combine. The place gives the number: 1 before a noun in the same phrase or without
// a phrase, 2 when the possessive stands alone in its phrase. The clause's verb gives the owner
// for "swój": first person turns "swój dom" into "mój1", while third person or no verb keeps
// "swój1". A word with no numbered key, such as "tamten", keeps its headword and its ordinary
// translation.
TEST_F(SpanishPronouns, PossessiveByItsPlace) {
    struct Case {
        const char* name;
        std::string_view text;
        int possessive;
        int groupFirst, groupLast;  // the possessive's phrase; -1 ungrouped
        int verbPerson;             // of word 0's verb group; 0 none
        std::string headword;
        std::string lemma;
    } cases[] = {
        {"before its noun", "to mój dom"_e, 1, 1, 2, 0, std::string("mój1"_e), "mi"},
        {"standing alone", "dom jest mój"_e, 2, 2, 2, 0, std::string("mój2"_e), std::string("mío"_e)},
        {"ungrouped", "mój"_e, 0, -1, -1, 0, std::string("mój1"_e), "mi"},
        {"swój in a first-person clause", "mam swój dom"_e, 1, 1, 2, 1, std::string("mój1"_e), "mi"},
        {"swój in a third-person clause", "ma swój dom"_e, 1, 1, 2, 3, std::string("swój1"_e), "su"},
        {"swój alone", "ma swój"_e, 1, 1, 1, 3, std::string("swój2"_e), "suyo"},
        {"swój without a verb", "swój dom"_e, 0, 0, 1, 0, std::string("swój1"_e), "su"},
        {"key missing from the dictionary", "tamten dom"_e, 0, 0, 1, 0, "tamten", "aquel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = sentence(c.text);
        if (c.groupFirst >= 0) phrase(c.groupFirst, c.groupLast);
        // The rows with a person all begin with their verb, so the verb group can be fixed at word
        // 0.
        if (c.verbPerson > 0) {
            TCustomWypGrupa& verbGroup = u.Words.GroupAt(u.Words.AddGroup(0, GroupLevel::Verb));
            verbGroup.Person = c.verbPerson;
        }
        u.ResolveSpanishPossessives();
        EXPECT_EQ(word(c.possessive).SourceText, c.headword);
        EXPECT_EQ(word(c.possessive).GetTranslationLemma(), c.lemma);
    }
}

}  // namespace
