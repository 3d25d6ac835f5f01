// A Polish personal pronoun cannot simply take its dictionary translation:
// "go" is the clitic "lo" next to a verb, "a él" away from one, and a dative
// "mu" becomes "le" and takes over the "a" of its group.  The possessives
// take the Spanish form of their place ("mi" before the noun, "mío" alone),
// and "swój", which Spanish lacks, the person of the clause.

#include "untTranslatorPl.h"

#include <algorithm>

#include "untEngineSettings.h"
#include "untGramatyka.h"
#include "untStaleApp.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

struct TSpanishPronoun {
    std::string_view Subject;
    std::string_view Dative;
    std::string_view Accusative;
    std::string_view AfterPreposition;
};

// Rows 1..10.  The accusative of "ellos" is "les", the form of a person.
constexpr TSpanishPronoun SpanishPronounForms[] = {
    {"yo",       "me",  "me",  "mí"_e},
    {"tú"_e,     "te",  "te",  "ti"},
    {"él"_e,     "le",  "lo",  "él"_e},
    {"ella",     "le",  "la",  "ella"},
    {"nosotros", "nos", "nos", "nosotros"},
    {"nosotras", "nos", "nos", "nosotras"},
    {"vosotros", "os",  "os",  "vosotros"},
    {"vosotras", "os",  "os",  "vosotras"},
    {"ellos",    "les", "les", "ellos"},
    {"ellas",    "les", "las", "ellas"},
};

struct TPolishPronounList {
    TLiteralWordList Forms;
    int Row;
    // The row when the pronoun's group is feminine.
    int FeminineRow;
};

// Tested in this order against the word's text.
constexpr TPolishPronounList kPolishPronouns[] = {
    {"<ja><mnie><mi><mię><mną>"_e,                         1,  1},
    {"<ty><Ty><ci><ciebie><cię><tobie><tobą><ci2>"_e,      2,  2},
    {"<on><ono><jego><go><jemu><mu><nim><niego><niemu>"_e, 3,  3},
    {"<ona><jej><ją><nią><niej>"_e,                        4,  4},
    {"<my><nas><nam><nami>"_e,                             5,  6},
    {"<wy><Wy><was><wam><wami>"_e,                         7,  8},
    {"<oni><ich><ich2><im><nimi><nich>"_e,                 9,  9},
    {"<one><nie3><je1>"_e,                                 10, 10},
};

constexpr std::uint8_t kSubjectBeforeVerb = 1;
constexpr std::uint8_t kOtherSubject = 2;
constexpr std::uint8_t kAfterPreposition = 3;

constexpr TLiteralWordList kPossessives{"<mój><twój><nasz><wasz><ten><tamten>"_e};

// The row of SpanishPronounForms (1-based) for a Polish pronoun; 0 none.
int pronounRow(std::string_view text, int groupGender) {
    for (const TPolishPronounList& list : kPolishPronouns) {
        if (IsInWordList(text, list.Forms)) return groupGender == Gender::Feminine ? list.FeminineRow : list.Row;
    }
    return 0;
}

std::string latinAmerican(std::string_view form, const TCustomWypSlowo& word) {
    return LatinAmericanSpanish(form, "", word.SourceText, EngineSettings().TekstWyjsciowy);
}

}  // namespace

void TWypowiedzeniePl::SetSpanishPronounForms() {
    if (TargetLang != kSpanishLangIndex) return;
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        if (word.PronounKind == PronounPlace::None) continue;
        // Two clitics of one verb ("daję mu go") both stand by it: the
        // cluster's edges are what touches the verb.
        int clusterFirst = i;
        int clusterLast = i;
        if (word.PronounKind == PronounPlace::Oblique) {
            while (Words.WordAt(clusterFirst - 1).PronounKind == PronounPlace::Oblique) --clusterFirst;
            while (Words.WordAt(clusterLast + 1).PronounKind == PronounPlace::Oblique) ++clusterLast;
        }
        const bool nearVerb = NextToAuxiliary(clusterFirst) || NextToAuxiliary(clusterLast);
        TCustomWypGrupa& group = *word.GetGroup();
        const int row = pronounRow(word.Text, group.Gender);
        if (row == 0) continue;
        const TSpanishPronoun& forms = SpanishPronounForms[row - 1];
        std::string form;
        if (word.PronounKind == kSubjectBeforeVerb || word.PronounKind == kOtherSubject) {
            form = latinAmerican(forms.Subject, word);
        } else if (word.PronounKind == kAfterPreposition) {
            form = latinAmerican(forms.AfterPreposition, word);
        } else {
            const bool dative = !CommonChars(group.Cases, "3C").empty();
            std::vector<std::string>& prepositions = group.PrepositionTexts;
            const auto a = std::find(prepositions.begin(), prepositions.end(), "a");
            // The clitic carries the dative, whichever stage gave its
            // phrase the "a": the personal "a" (DU) or the verb's
            // government ("dać komuś": "dar a", VB).
            const bool givenA = group.HasRole(PhraseRole::DU) || group.HasRole(PhraseRole::VB);
            if (dative && groupOf(i) && givenA && a != prepositions.end()) {
                prepositions.erase(a);
                group.ExcludeRole(PhraseRole::DU);
                group.ExcludeRole(PhraseRole::VB);
            }
            if (!nearVerb) {
                // The bare form is the one the regional rewrite knows
                // ("a ustedes", not "a vosotros").
                form = "a " + latinAmerican(forms.AfterPreposition, word);
            } else {
                form = latinAmerican(dative ? forms.Dative : forms.Accusative, word);
            }
        }
        word.FixedText = form;
        // Inside a sentence a capital on a Polish pronoun is the courtesy
        // of a letter ("Dziękuję Ci"), which Spanish does not write: the
        // Spanish form ("a ti", preposition and all) goes out in small
        // letters.  Only the sentence's first word keeps its capital, and
        // a pronoun written all in capitals stays so.
        if (!word.CapitalFlag && !word.FoundAllCaps) {
            word.FoundCapitalised = false;
            word.FoundTitleCase = false;
        }
    }
}

void TWypowiedzeniePl::ResolveSpanishPossessives() {
    if (TargetLang != kSpanishLangIndex) return;
    for (int i = 0; i < Words.Count(); ++i) {
        std::string standsFor;
        if (TextInListExact(i, kPossessives)) {
            standsFor = Words.WordAt(i).SourceText;
        } else if (TextEquals(i, "swój"_e)) {
            const int v = FindClauseVerb(i);
            const int person = IsWordIndex(v) ? Words.WordAt(v).GetGroup()->Person : 0;
            switch (person) {
                case 1: standsFor = "mój"_e; break;
                case 2: standsFor = "twój"_e; break;
                case 4: standsFor = "nasz"; break;
                case 5: standsFor = "wasz"; break;
                default: standsFor = "swój"_e; break;
            }
        } else {
            continue;
        }
        // "2": the possessive stands alone ("es mío"); "1": before its noun.
        const std::string key = standsFor + (IsSingleWordPhrase(i) ? "2" : "1");
        // Without the key the word keeps the reading it has rather than
        // losing every translation.
        if (IsKnownKey(key, false)) LookUpWordAs(i, key, "", 0);
    }
}
