// "być" takes the Spanish verb of a quality ("ser") or of a state or place
// ("estar"); "przez" of a passive agent gets its own reading; the case of a
// group rules out readings of the third-person pronouns.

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

void TWypowiedzeniePl::ResolvePrzez() {
    static const TByteSet participles = [] {
        TByteSet set;
        for (int c = 150; c <= 160; ++c) set.set(static_cast<std::size_t>(c));
        return set;
    }();
    constexpr int kPassiveAgentFlag = 191;
    for (int i = 0; i < Words.Count(); ++i) {
        if (!TextIs(i, "przez")) continue;
        bool agent = CategoryIn(i - 1, participles);
        int first = -1;
        int last = -1;
        GetClause(i, first, last);
        for (int a = first; !agent && a >= 0 && a <= last; ++a) agent = HasFlag(a, kPassiveAgentFlag);
        if (agent) Words.WordAt(i).SetSourceText("przez1");
    }
}

void TWypowiedzeniePl::PruneThirdPersonPronounReadings() {
    // Deletes the readings whose headword IsDropped picks; never the last one,
    // so the word keeps a translation.
    const auto drop = [](TZnaczenia& meanings, const auto& isDropped) {
        int kept = 0;
        for (int m = 0; m < meanings.Count(); ++m) kept += isDropped(meanings.GetItem(m).Headword) ? 0 : 1;
        if (kept == 0) return;
        for (int m = meanings.Count() - 1; m >= 0; --m) {
            if (isDropped(meanings.GetItem(m).Headword)) meanings.Delete(m);
        }
    };
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        const TCustomWypGrupa* group = word.GetGroup();
        if (group == nullptr) continue;
        const auto hasCase = [&](char c) { return group->Cases.find(c) != std::string::npos; };
        if (TextInList(i, "<go><niego>")) {
            if (!hasCase('2')) drop(word.Meanings, [](const std::string& h) { return h != "on"; });
        } else if (TextIs(i, "nim")) {
            if (!hasCase('5') && !hasCase('6')) {
                drop(word.Meanings, [](const std::string& h) { return h == "on" || h == "ono"; });
            }
            if (!hasCase('C')) {
                drop(word.Meanings, [](const std::string& h) { return h == "oni" || h == "one"; });
            }
        }
    }
}
