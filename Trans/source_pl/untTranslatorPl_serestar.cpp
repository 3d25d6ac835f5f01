// "być" takes the Spanish verb of a quality ("ser") or of a state or place
// ("estar").

#include "untTranslatorPl.h"

#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Spanish adjectives of a passing state: with them "być" is "estar".
constexpr std::string_view kEstarAdjectives =
    "<contento><enfermo><alegre><triste><sano><sabroso><claro><frío><caliente><seguro>"_e;

// Phrase kinds of a predicative: the adjective phrase after "być".
constexpr int kPredicativeKinds[] = {11, 17};
// Phrase kinds that end the search for a place ("en" + phrase) before them.
constexpr int kComplementKinds[] = {17, 24};
// A word of the predicative complement.
constexpr int kPredicativeFlag = 67;

TRoleSet roleSet(std::span<const int> kinds) {
    TRoleSet set;
    for (int k : kinds) set.set(static_cast<std::size_t>(k));
    return set;
}

}  // namespace

void TWypowiedzeniePl::ChooseLexicalVariants() {
    static const TRoleSet predicative = roleSet(kPredicativeKinds);
    static const TRoleSet complement = roleSet(kComplementKinds);
    const auto lemmaOf = [&](int a) { return Words.WordAt(a).GetTranslationLemma(); };
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        // A translation a collocation forced is not overridden.
        if (!word.IsOutput || word.HasFlag(ModelFlag::Forced) || !TextEquals(i, "być"_e)) continue;
        if (IsWordIndex(i + 1) && GroupKindIn(i + 1, predicative) && IsObjectOfVerb(i + 1)) {
            const std::string lemma = lemmaOf(GroupHead(i + 1));
            word.ForceTranslation(IsInWordList(lemma, kEstarAdjectives) ? "estar *5" : "ser *5");
            continue;
        }
        int first = -1;
        int last = -1;
        GetClause(i, first, last);
        bool place = false;
        for (int a = first; a >= 0 && a <= last; ++a) {
            if (GroupKindIn(a, complement) || HasFlag(a, kPredicativeFlag)) {
                place = false;
                break;
            }
            if (a + 1 <= last && lemmaOf(a) == "en" && InPhraseGroup(a + 1)) place = true;
        }
        if (place) word.ForceTranslation("estar *5");
    }
}
