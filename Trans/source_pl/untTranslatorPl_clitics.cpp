// A Polish object pronoun may stand almost anywhere in its clause; the
// Spanish clitic stands right before a finite verb or a negated imperative,
// and after an infinitive, a participle or an affirmative imperative (the
// output joins it to that verb).  Of two third-person clitics in a row the
// first becomes "se" ("se lo doy", never "le lo doy").

#include "untTranslatorPl.h"

#include "untStaleApp.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// A pronoun object not after a preposition: the Spanish clitic.
constexpr std::uint8_t kCliticPronoun = 4;
// Imperatives of the second person singular, first and second plural.
constexpr int kImperative2Sg = 52;
constexpr int kImperative1Pl = 54;
constexpr int kImperative2Pl = 55;

constexpr TLiteralWordList kNegations{"<nie><nie1><nie2>"};
constexpr TLiteralWordList kThirdPersonClitics{"<lo><la><les><las><le><los>"};

TByteSet verbCategories() {
    TByteSet s;
    for (int c = 100; c <= 149; ++c) s.set(static_cast<std::size_t>(c));
    return s;
}

enum class Side { None, Before, After };

}  // namespace

void TWypowiedzeniePl::PlaceSpanishClitics() {
    if (TargetLang != kSpanishLangIndex) return;
    static const TByteSet verbs = verbCategories();
    // A move shifts the words under the scan; the moved clitic carries the
    // flag, so it is passed over when the scan reaches it again.
    for (int i = 0; i < Words.Count(); ++i) {
        if (Words.WordAt(i).PronounKind != kCliticPronoun || HasFlag(i, WordFlag::PP) ||
            !IsSingleWordGroup(i)) {
            continue;
        }
        int v = SkipClass(i - 1, WordClassBit(WordClass::Adverb), true);
        if (!CategoryIn(v, FiniteVerbCategories())) v = SkipNegations(i + 1, false);

        Side side = Side::None;
        if ((CategoryIn(v, verbs) || CategoryIn(v, ParticipleCategories)) && IsGroupLast(v)) {
            const int mood = Words.WordAt(v).GetGroup()->TenseMood;
            if (CategoryIs(v, kPolishInfinitiveCategory) || CategoryIn(v, ParticipleCategories)) {
                side = Side::After;
            } else if (mood == kImperative2Sg && GroupHasRole(v, PhraseRole::S)) {
                // A negated imperative: "no me lo muestres".
                side = Side::Before;
            } else if (mood == kImperative2Sg || mood == kImperative1Pl || mood == kImperative2Pl) {
                side = Side::After;
            } else if (CategoryIn(v, FiniteVerbCategories())) {
                side = Side::Before;
            }
        }

        const bool move = (side == Side::Before && i > v) ||
                          (side == Side::Before && i < v && TextInList(i + 1, kNegations)) ||
                          (side == Side::After && i < v);
        if (!move) continue;
        Words.WordAt(i).IncludeFlag(WordFlag::PP);
        Words.MoveGroup(i, side == Side::Before ? v : v + 1);
    }
}

void TWypowiedzeniePl::ApplySpanishSeLo() {
    if (TargetLang != kSpanishLangIndex) return;
    for (int i = 0; i + 1 < Words.Count(); ++i) {
        TWypSlowoPl& first = Words.WordAt(i);
        TWypSlowoPl& second = Words.WordAt(i + 1);
        if (first.PronounKind == kCliticPronoun && second.PronounKind == kCliticPronoun &&
            IsInWordList(first.FixedText, kThirdPersonClitics) &&
            IsInWordList(second.FixedText, kThirdPersonClitics)) {
            first.FixedText = "se";
        }
    }
}
