// Polish puts most modifiers before the noun; Spanish puts demonstratives,
// possessives, quantifiers, numerals and a few short adjectives ("bueno",
// "grande") before it and the others after it.  Once every word has its
// translation, the modifiers next to a noun are moved by the Spanish text
// they will have: a determiner after the noun comes in front of it, a
// modifier of several words or a long adjective before a short noun goes
// behind it.

#include "untTranslatorPl.h"

#include "untStaleApp.h"
#include "untTransSlownikSlowo.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Always before the noun.
constexpr TLiteralWordList kBeforeAlways{"<este><aquel><ese><cada><algún><ningún>"_e};
// Before the noun when they end its group.
constexpr TLiteralWordList kBeforeAtGroupEnd{"<mi><tu><su><nuestro><vuestro><bueno><grande>"};
// A text of several words that begins so is a quantity ("un poco") and
// stays before the noun.
constexpr std::string_view kQuantityPrefixes = "un ,più ,meno "_e;

// The plain Spanish words of the word's first translation candidate.
std::string firstCandidateWords(TWypSlowoPl& word) {
    if (word.Candidates.Count() == 0) return {};
    std::string joined;
    for (const std::string& part : word.Candidates.GetItem(0).Parts) {
        if (!joined.empty()) joined += ' ';
        joined += part;
    }
    std::string plain;
    CleanEntryText(joined, TargetLangCode, true, plain, false);
    return plain;
}

}  // namespace

void TWypowiedzeniePl::PlaceSpanishAdjectives() {
    if (TargetLang != kSpanishLangIndex) return;
    const auto sameGroup = [&](int a, int b) {
        TCustomWypGrupa* group = groupOf(a);
        return group && group == groupOf(b);
    };
    const auto movable = [&](int a) {
        const TWypSlowoPl& w = Words.WordAt(a);
        return w.IsOutput && w.FixedText.empty();
    };

    for (int i = 0; i < Words.Count(); ++i) {
        if (!HasFlag(i, WordFlag::GroupHead) || !CategoryIn(i, NominalCategories())) continue;

        if (sameGroup(i + 1, i) && movable(i + 1) && !HasFlag(i + 1, WordFlag::PP)) {
            // A modifier after the noun that Spanish puts in front of it.
            const std::string t = firstCandidateWords(Words.WordAt(i + 1));
            if (ClassIs(i + 1, WordClass::Numeral) || IsInWordList(t, kBeforeAlways) ||
                (IsGroupLast(i + 1) && IsInWordList(t, kBeforeAtGroupEnd))) {
                TCustomWypGrupa* group = groupOf(i);
                Words.WordAt(i + 1).IncludeFlag(WordFlag::PP);
                Words.MoveWord(i + 1, i);
                if (!InGroup(i)) group->SetFirstWord(i);
            }
            continue;
        }

        // A word moved in front of the noun above is not sent back behind
        // it when the scan meets the noun again.
        // A numeral stays before its noun ("algunos libros"), where the
        // step above puts one that follows it.
        if (sameGroup(i - 1, i) && movable(i - 1) && IsGroupLast(i) && !HasFlag(i - 1, WordFlag::PP) &&
            !ClassIs(i - 1, WordClass::Numeral)) {
            // A modifier before the noun that Spanish puts after it.
            // The noun's text is generated only when the modifier's leaves
            // the answer open: each costs a generation, and the stored texts
            // are generated afresh.
            std::string a;
            Words.GetWordText(i - 1, 0, a);
            const bool severalWords =
                a.find(' ') != std::string::npos && !StartsWithAny(a, kQuantityPrefixes, false);
            const auto longBeforeShort = [&] {
                if (CountVowelGroups(a, TargetLangCode) <= 2) return false;
                std::string n;
                Words.GetWordText(i, 0, n);
                return CountVowelGroups(n, TargetLangCode) <= 2;
            };
            if (severalWords || longBeforeShort()) {
                TCustomWypGrupa* group = groupOf(i);
                Words.WordAt(i - 1).IncludeFlag(WordFlag::PP);
                Words.MoveWord(i - 1, i + 1);
                if (!InGroup(i)) group->SetLastWord(i);
            }
        }
    }
}
