// Quantifiers and a few function words whose Polish rendering depends on
// the words around them: "todo" and "algún" alone or before a noun,
// "cualquiera" (anyone, any), "si" after "saber" (whether), "su" of a
// subject (his, their), "más" before an adjective (more, most), and "poco",
// "pocos", "pocas" (little, few: "mało", "niewiele", which take the
// genitive of what they count).

#include "untTranslatorEs.h"

#include "untCharSets.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

const TByteSet kNouns = CategoryRanges({{1, 19}});
const TByteSet kPronounsAndAdverbs = CategoryRanges({{201, 210}, {250, 250}});
const TByteSet kDeterminersAndAdjectives = CategoryRanges({{31, 49}, {51, 69}});
const TByteSet kAdjectivalOrAdverb = CategoryRanges({{51, 69}, {181, 182}, {191, 198}, {250, 250}});
const TByteSet kPrepositionsAndAdverbs = SetOf<256>({211, 221, 250});

bool targetIsPolish() { return TargetLang == kPolishLangIndex; }

}  // namespace

void TWypowiedzenieEs::QuantifierPhrases(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    // Asked of the word itself: the sweep reaches every word, and nearly all
    // of them are none of these.  The view compares the lengths first; no
    // branch changes the text before its last test.
    const std::string_view text = word.Text;
    auto sourceIs = [&](std::string_view s) {
        return SameWordFolded(word.SourceText, s, SourceLang, false, false);
    };

    if (sourceIs("todo") || text == "algún"_e) {
        // Alone it is "wszystko", "ktoś"; before a noun "cały", "jakiś".
        word.ChooseMeaningInCategories(IsSingleWordGroup(a) ? kPronounsAndAdverbs : kDeterminersAndAdjectives, false);
    } else if (sourceIs("cualquiera")) {
        word.ForceTranslation(IsSingleWordGroup(a) ? "ktokolwiek *90" : "jakikolwiek *96");
    } else if (text == "si") {
        const int verb = FindGroupWord(a - 1, SetOf<3>({GroupLevel::Verb}), TRoleSet{}, true, false, false);
        if (TextInListExact(verb, "<saber><preguntar>"_wl)) SetHomonymKey(a, "si2");
    } else if (IsInWordList(text, "<su><sus>"_wl)) {
        // The possessive of a subject is the subject's own: "jego", "ich".
        if (GroupKindIs(a, PhraseRole::S)) word.ForceTranslation(text == "su" ? "jego" : "ich");
    } else if (text == "más"_e) {
        if (CategoryIn(a + 1, kAdjectivalOrAdverb) && targetIsPolish()) {
            word.ForceTranslation(TextInList(a - 1, "<el><la><los><las>"_wl) ? "najbardziej *70" : "bardziej *70");
        }
    } else if (text == "los más"_e) {
        if (CategoryIn(a + 1, kAdjectivalOrAdverb) && targetIsPolish()) word.FixedText = "najbardziej";
    } else if (sourceIs("poco") && text == "poco") {
        if (!TranslationIsPersonal(a + 1) || CategoryIn(a + 1, kPrepositionsAndAdverbs)) {
            // "poco dinero": "mało pieniędzy", the genitive of the amount.
            word.ChooseMeaningInCategories(kNouns, false);
            word.ForceTranslation("mało *70 $2"_e);
            word.IncludeFlag(WordFlag::Quantity);
        } else {
            word.ChooseMeaningInCategories(kDeterminersAndAdjectives, false);
            word.ForceTranslation("mały *7"_e);
        }
    } else if (IsInWordList(text, "<pocos><pocas>"_wl)) {
        if (CategoryIn(a + 1, kNouns)) {
            word.ChooseMeaningInCategories(kDeterminersAndAdjectives, false);
            word.ForceTranslation("niewiele *95");
            word.IncludeFlag(WordFlag::Quantity);
        } else if (text == "pocos") {
            word.ChooseMeaningInCategories(kNouns, false);
            word.ForceTranslation("niewielu *95");
        } else {
            word.ForceTranslation("niewiele *95");
        }
    }
}
