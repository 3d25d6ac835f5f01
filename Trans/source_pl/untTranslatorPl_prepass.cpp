// The Polish words whose dictionary readings the later stages cannot tell
// apart, fixed from their text and their neighbours before anything else
// reads them.

#include <string_view>

#include "untEngineText.h"
#include "untTranslatorPl.h"
#include "untWordLists.h"

namespace {

// The indefinite numerals by case form: the nominative and accusative, the
// genitive, dative and locative, the instrumental.  The group stages read
// the three categories as these case forms.
struct TIndefiniteNumeral {
    TLiteralWordList Forms;
    int Category;
};
constexpr TIndefiniteNumeral kIndefiniteNumerals[] = {
    {"<kilka><wiele><kilkanaście><kilkadziesiąt><kilkaset>"_e, 65},
    {"<kilku><wielu><kilkudziesięciu><kilkuset>"_e, 66},
    {"<kilkoma><wieloma><kilkadziesięcioma><kilkustoma>"_e, 67},
};

// "Ani" opening a sentence is the conjunction; its capital belongs to the
// sentence, not to a name.
constexpr std::string_view kCapitalAni = "Ani";
constexpr std::string_view kAni = "ani";
// "nim" after a comma and before a verb is the conjunction "before".
constexpr std::string_view kNim = "nim";
constexpr std::string_view kNimConjunction = "nim2";
// "koło" is the noun "wheel" or the preposition "near".  Its noun reading
// goes first, so that it takes its place in the nominal groups; the
// special-word stage makes it the preposition where a genitive follows.
constexpr std::string_view kKolo = "koło"_e;

}  // namespace

void TWypowiedzeniePl::PreprocessSourceWords() { PreprocessPolishWords(); }

void TWypowiedzeniePl::PreprocessPolishWords() {
    static const TByteSet kFiniteVerbs = CategoryRanges({{101, 149}});
    static const TByteSet kNouns = CategoryRanges({{1, 64}, {68, 75}});

    if (Words.Count() > 0 && Words.WordAt(0).Text == kCapitalAni) {
        TWypSlowoPl& first = Words.WordAt(0);
        first.SetSourceText(kAni);
        first.CapitalFlag = true;
    }
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        bool numeral = false;
        for (const TIndefiniteNumeral& row : kIndefiniteNumerals) {
            if (!IsInWordList(w.Text, row.Forms)) continue;
            w.SetCategory(row.Category);
            numeral = true;
            break;
        }
        if (numeral) continue;
        if (w.Text == kNim && Words.WordAt(a - 1).Text == "," && IsWordIndex(FindCategory(a + 1, kFiniteVerbs, false))) {
            w.SetSourceText(kNimConjunction);
        } else if (w.Text == kKolo) {
            w.ChooseMeaningInCategories(kNouns, true);
        }
    }
}
