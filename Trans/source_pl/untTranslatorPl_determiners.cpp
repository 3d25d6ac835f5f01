// Polish has no articles; the Spanish output needs one before most nouns.
// This stage decides for every nominal group whether the output puts a
// definite article, an indefinite one or none in front of it (the output
// step generates the article in the group's gender and number), and renders
// a relative "który" after a long preposition as "el cual".

#include "untTranslatorPl.h"

#include <optional>
#include <string>
#include <vector>

#include "untCharSets.h"
#include "untStaleApp.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr int kNoArticle = 0;
constexpr int kDefinite = 1;
constexpr int kIndefinite = 2;

constexpr int kSuperlative = 2;

// The relative readings of "który" (the interrogative and the others keep
// their own translation).
constexpr TLiteralWordList kRelativeKeys{"<który0><który06><który1><który4>"_e};
// A Spanish determiner before the noun takes the place of the article.
constexpr TLiteralWordList kDeterminers{
    "<ese><este><aquel><che><ché><cual><cuanto><cuánto><mucho><poco><tanto><demasiado>"
    "<algún><otro><ningún><cada><mi><tu><su>"_e};
// The same without the possessives: before the group a possessive belongs
// to the word before, not to this group.
constexpr TLiteralWordList kDeterminersBefore{
    "<ese><este><aquel><che><ché><cual><cuanto><cuánto><mucho><poco><tanto><demasiado>"
    "<algún><otro><ningún><cada>"_e};
constexpr TLiteralWordList kShortPossessives{"<mi><tu><su>"};
constexpr TLiteralWordList kPluralPossessives{"<nuestro><vuestro>"};
constexpr std::string_view kSpanishVowels = "aeiouyAEIOUYáéíóúüÁÉÍÓÚÜ"_e;

int vowelCount(std::string_view s) {
    int n = 0;
    for (char ch : s) {
        if (kSpanishVowels.find(ch) != std::string_view::npos) ++n;
    }
    return n;
}

// "por" and the prepositions of two syllables or more ("sobre", "entre")
// are followed by "el cual"; after "en", "de", "a" or "con" the relative
// stays "que".
bool takesCual(std::string_view preposition) {
    return preposition == "por" || vowelCount(preposition) >= 2;
}

}  // namespace

void TWypowiedzeniePl::ApplySpanishDeterminers() {
    if (TargetLang != kSpanishLangIndex) return;
    const TClauseBoundsScope clauses(*this);
    const TByteSet& nominal = NominalCategories();
    TRoleSet prepositionRoles;
    // Groups that received a preposition text.
    prepositionRoles.set(PhraseRole::VB);
    prepositionRoles.set(PhraseRole::DU);
    TRoleSet haveObjectKinds;
    haveObjectKinds.set(PhraseRole::D);
    haveObjectKinds.set(PhraseRole::DN);

    // A group asks the lemmas of its words and of the word before it, and
    // the next group asks some of them again: each word's lemma is found
    // once.  Only a forced translation changes a lemma here, and it drops
    // the one kept.
    std::vector<std::optional<std::string>> lemmas(static_cast<std::size_t>(Words.Count()));
    const auto lemmaOf = [&](int a) -> const std::string& {
        static const std::string none;
        if (!IsWordIndex(a)) return none;
        std::optional<std::string>& kept = lemmas[static_cast<std::size_t>(a)];
        if (!kept) kept = Words.WordAt(a).GetTranslationLemma();
        return *kept;
    };
    const auto setArticle = [&](int a, int kind) {
        // An ungrouped word has no article of its own to write.
        if (TCustomWypGrupa* group = groupOf(a)) group->ArticleKind = kind;
    };

    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        if (word.Degree == kSuperlative) {
            setArticle(i, kDefinite);
            continue;
        }
        const bool afterPreposition = ClassIs(i - 1, WordClass::Preposition);
        if (TextInListExact(i, kRelativeKeys) &&
            (afterPreposition || GroupHasAnyRole(i, prepositionRoles))) {
            setArticle(i, kDefinite);
            if (TextEquals(i, "który1"_e) && afterPreposition && takesCual(lemmaOf(i - 1))) {
                word.ForceTranslation("cual *96");
                lemmas[static_cast<std::size_t>(i)].reset();
            }
            continue;
        }
        if (!word.HasFlag(WordFlag::GroupHead) || !CategoryIn(i, nominal)) continue;
        // The span of time after "hace" ("rok temu"): "hace un año", but
        // "hace años", "hace dos años".
        if (TextEquals(GroupFirst(i) - 1, "temu2")) {
            setArticle(i, word.GetGroup()->Number == 2 || ClassIs(GroupFirst(i), WordClass::Numeral) ? kNoArticle
                                                                                                   : kIndefinite);
            continue;
        }

        const int first = GroupFirst(i);
        const int last = GroupLast(i);
        const auto groupHasDeterminer = [&] {
            for (int k = first; k <= last; ++k) {
                if (IsInWordList(lemmaOf(k), kDeterminers)) return true;
            }
            return false;
        };
        // A numeral after the noun ("domy dwa") goes before it in Spanish
        // and takes the article's place as one before it does.
        const auto numeralAfter = [&] {
            for (int k = i + 1; k <= last; ++k) {
                if (ClassIs(k, WordClass::Numeral) || HasFlag(k, WordFlag::LICZ)) return true;
            }
            return false;
        };
        const TCustomWypGrupa& group = *word.GetGroup();

        // Every reason for no article gives the same answer, so the ones
        // the Polish words and flags tell come first: the lemmas, which
        // cost a choice of translation each, are found only for a group
        // those leave open.
        const bool noArticleByForm =
            ClassIs(i - 1, WordClass::Numeral) || HasFlag(i - 1, WordFlag::LICZ) || numeralAfter() ||
            word.HasFlag(WordFlag::RawToken) || TextIs(i - 1, "bez") ||
            (word.HasFlag(WordFlag::ORZ) && IsSingleWordGroup(i)) || group.Cases == "7";
        // The group's own lemmas are asked first: the word before the head
        // is most often outside the group, and its lemma is found only when
        // theirs leave the answer open.
        const auto noArticleByLemma = [&] {
            const std::string& lemma = lemmaOf(i);
            const std::string& firstLemma = lemmaOf(first);
            if (groupHasDeterminer() || IsInWordList(firstLemma, kDeterminersBefore) ||
                // A proper name.
                (!lemma.empty() && IsUpperLetter(lemma.front()) && IsSingleWordGroup(i)) ||
                IsInWordList(lemma, kShortPossessives) || IsInWordList(firstLemma, kShortPossessives)) {
                return true;
            }
            const std::string& lemmaBefore = lemmaOf(i - 1);
            return IsInWordList(lemmaBefore, kDeterminersBefore) || IsInWordList(lemmaBefore, kPluralPossessives);
        };

        int kind = kDefinite;
        if (noArticleByForm || noArticleByLemma()) {
            kind = kNoArticle;
        } else if ((word.HasFlag(WordFlag::ORZ) && !IsSingleWordPhrase(i) &&
                    !word.Text.empty() && IsLowerLetter(word.Text.front()) &&
                    !word.HasFlag(WordFlag::Person)) ||
                   (GroupKindIn(i, haveObjectKinds) && TextEquals(FindClauseVerb(i), "mieć"_e))) {
            kind = kIndefinite;
        }
        setArticle(i, kind);
    }
}
