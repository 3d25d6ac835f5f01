// "być" takes the Spanish verb of a quality ("ser") or of a state or place
// ("estar"); "przez" of a passive agent gets its own reading; the case of a
// group rules out readings of the third-person pronouns; an ordinal telling
// the hour becomes digits; nominal groups take the Spanish preposition and
// case that the word governing them asks for.

#include "untTranslatorPl.h"

#include <algorithm>
#include <string>

#include "untNumberWords.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Spanish adjectives of a passing state: with them "być" is "estar".
constexpr TLiteralWordList kEstarAdjectives{
    "<contento><enfermo><alegre><triste><sano><sabroso><claro><frío><caliente><seguro>"_e};

// Phrase kinds of a predicative: the adjective phrase after "być".
constexpr int kPredicativeKinds[] = {11, 17};
// Phrase kinds that end the search for a place ("en" + phrase) before them.
constexpr int kComplementKinds[] = {17, 24};
// A word of the predicative complement.

TRoleSet roleSet(std::span<const int> kinds) {
    TRoleSet set;
    for (int k : kinds) set.set(static_cast<std::size_t>(k));
    return set;
}

// The genitive forms of "on", which keep only its reading in a genitive
// group.
constexpr TLiteralWordList kGoForms{"<go><niego>"};

// Predicatives without a subject; the infinitives after them are their
// governors.
constexpr TLiteralWordList kImpersonalPredicatives{
    "<wolno11><wolno12><wolno21><wolno22><można><trzeba><widać><słychać><należy1><należało1>"_e};

}  // namespace

void TWypowiedzeniePl::ChooseLexicalVariants() {
    static const TRoleSet predicative = roleSet(kPredicativeKinds);
    static const TRoleSet complement = roleSet(kComplementKinds);
    const auto lemmaOf = [&](int a) { return Words.WordAt(a).GetTranslationLemma(); };
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        // A translation a collocation forced is not overridden.
        if (!word.IsOutput || word.HasFlag(WordFlag::Forced) || !TextEquals(i, "być"_e)) continue;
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
            if (GroupKindIn(a, complement) || HasFlag(a, WordFlag::ORZ)) {
                place = false;
                break;
            }
            // The lemma, which costs a choice of translation, is asked last.
            if (a + 1 <= last && InPhraseGroup(a + 1) && lemmaOf(a) == "en") place = true;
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
    for (int i = 0; i < Words.Count(); ++i) {
        // Told by its text alone, compared in place: every word is asked.
        if (Words.WordAt(i).Text != "przez") continue;
        bool agent = CategoryIn(i - 1, participles);
        int first = -1;
        int last = -1;
        GetClause(i, first, last);
        for (int a = first; !agent && a >= 0 && a <= last; ++a) agent = HasFlag(a, WordFlag::PassiveAgent);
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
        // A word without a case of its group (ungrouped, or a group whose
        // cases are not known) keeps every reading: no case rules one out.
        const TCustomWypGrupa* group = word.GetGroup();
        if (group == nullptr || group->Cases.empty()) continue;
        const auto hasCase = [&](char c) { return group->Cases.find(c) != std::string::npos; };
        if (IsInWordList(word.Text, kGoForms)) {
            if (!hasCase('2')) drop(word.Meanings, [](const std::string& h) { return h != "on"; });
        } else if (word.Text == "nim") {
            if (!hasCase('5') && !hasCase('6')) {
                drop(word.Meanings, [](const std::string& h) { return h == "on" || h == "ono"; });
            }
            if (!hasCase('C')) {
                drop(word.Meanings, [](const std::string& h) { return h == "oni" || h == "one"; });
            }
        }
    }
}

void TWypowiedzeniePl::ResolveClockTimes() {
    static const TByteSet adjectives = [] {
        TByteSet set;
        for (int c = 77; c <= 99; ++c) set.set(static_cast<std::size_t>(c));
        return set;
    }();
    constexpr int kOrdinalCategory = 85;
    // "o" may already carry its reading digit when the hour is found.
    constexpr TLiteralWordList kHourPrepositions{"<o><do><po><około>"_e};
    const auto sameCategory = [&](int a, int b) {
        return IsWordIndex(a) && IsWordIndex(b) && Words.WordAt(a).Category == Words.WordAt(b).Category;
    };
    const auto isHour = [&](int a) { return IsWordIndex(a) && TextEquals(a, "godzina"); };
    for (int b = 0; b < Words.Count(); ++b) {
        // The category is read in the word, the phrase through its group.
        if (!CategoryIn(b, adjectives) || !InPhraseGroup(b)) continue;
        const int q = GroupFirst(b) - 1;
        int h = -1;
        if (isHour(b - 1)) {
            h = b - 1;
        } else if (isHour(b + 1)) {
            h = b + 1;
        } else if (isHour(b + 2) && sameCategory(b, b + 1)) {
            h = b + 2;
        }
        const bool afterPreposition =
            IsWordIndex(q) && TextInList(q, kHourPrepositions, true, true);
        const bool clock =
            ((Words.WordAt(b).Category == kOrdinalCategory && afterPreposition) || h >= 0) &&
            (IsPhraseLast(b) || (h >= 0 && IsPhraseLast(h)) || sameCategory(b, b + 1)) &&
            (IsPhraseFirst(b) || (h >= 0 && IsPhraseFirst(h)));
        if (!clock) continue;
        const std::int64_t v = OrdinalWordValue(Words.WordAt(b).SourceText, LangCodeOfLang(kPolishLangIndex));
        std::int64_t u = 0;
        if (v == 20 && sameCategory(b, b + 1)) {
            u = OrdinalWordValue(Words.WordAt(b + 1).SourceText, LangCodeOfLang(kPolishLangIndex));
        }
        const bool pair = u >= 1 && u <= 4;
        if (v >= 1 && v <= 20 && u >= 0 && u <= 4) {
            Words.WordAt(b).FixedText = std::to_string(v + u);
            if (pair) Words.WordAt(b + 1).IsOutput = false;
            if (afterPreposition && TextInList(q, "<o>", true, true)) {
                Words.WordAt(q).SetSourceText("o1G");
            }
            if (h >= 0) {
                Words.WordAt(h).SetSourceText("godzina1");
                if (TCustomWypGrupa* group = Words.WordAt(h).GetGroup()) group->IncludeRole(PhraseRole::P);
            }
        }
        if (pair) ++b;
    }
}

namespace {

// The phrase groups that begin in From..To take the government of the word
// before their preposition, or else of Governor (-1: none).
void markImpersonalPredicativeGroup(TWypowiedzeniePl& u, int from, int to, int governor, bool& taken) {
    TWypSlowaPl& words = u.Words;
    constexpr int kAttachedRoles[] = {24, 20};
    const bool hasGovernor = u.IsWordIndex(governor);
    for (int a = std::max(from, 0); a <= to && a < words.Count(); ++a) {
        // The first word of a phrase is in one: the one test says both.
        if (!u.IsPhraseFirst(a)) continue;
        const int c = a - 1;
        const bool afterPreposition = u.ClassIs(c, WordClass::Preposition);
        // Without a preposition or a governor nothing gives the group a
        // government.
        if (!afterPreposition && !hasGovernor) continue;
        // The word's group is its phrase, as the test above found.
        TCustomWypGrupa& group = *words.WordAt(a).GetGroup();
        if (std::any_of(std::begin(kAttachedRoles), std::end(kAttachedRoles),
                        [&](int r) { return group.HasRole(r); })) {
            continue;
        }
        // The governments read the words, never the group's cases.
        const std::string& cases = group.Cases;
        std::string_view preposition;
        if (afterPreposition) {
            preposition = words.WordAt(c).Text;
            if (!preposition.empty() && IsDigitChar(preposition.back())) preposition.remove_suffix(1);
        }
        std::string text;
        int code = -1;
        if (afterPreposition && (u.ClassIs(c - 1, WordClass::Noun) || u.ClassIs(c - 1, WordClass::Adjective))) {
            text = preposition;
            words.WordAt(c - 1).FirstGovernmentPl(text, code, cases);
        }
        if (text.empty() && code <= 0 && hasGovernor && (!taken || a >= governor)) {
            text = preposition;
            // Before its governor only one group takes the government.
            if (words.WordAt(governor).FirstGovernmentPl(text, code, cases)) taken = true;
        }
        if (!text.empty()) {
            if (text == "0") {
                group.IncludeRole(PhraseRole::SD);
                if (afterPreposition) words.WordAt(c).Category = 0;
            } else if (afterPreposition) {
                words.WordAt(c).FixedText = text;
            } else {
                // An infinitive's groups are marked again with the predicate
                // as governor: the text is written once.
                if (std::find(group.PrepositionTexts.begin(), group.PrepositionTexts.end(), text) ==
                    group.PrepositionTexts.end()) {
                    group.PrepositionTexts.push_back(text);
                }
                group.IncludeRole(PhraseRole::VB);
            }
        }
        if (code > 0 && group.Case <= 0) group.Case = code;
    }
}

}  // namespace

void TWypowiedzeniePl::ResolveImpersonalPredicatives() {
    const TClauseBoundsScope clauses(*this);
    static const TByteSet verbs = [] {
        TByteSet set;
        for (int c = 100; c <= 149; ++c) set.set(static_cast<std::size_t>(c));
        return set;
    }();
    for (int s = 0; s < Words.Count();) {
        int first = -1;
        int e = -1;
        GetClause(s, first, e);
        if (first < 0 || e < s) break;
        int p = -1;
        for (int a = s; a <= e && p < 0; ++a) {
            if (CategoryIn(a, verbs)) p = a;
        }
        if (p >= 0 && TextInList(p, kImpersonalPredicatives)) {
            for (int j = p; j <= e; ++j) {
                if (Words.WordAt(j).Category != kPolishInfinitiveCategory) continue;
                int k = j + 1;
                while (k < e && Words.WordAt(k).Category != kPolishInfinitiveCategory) ++k;
                bool taken = false;
                markImpersonalPredicativeGroup(*this, j + 1, k, j, taken);
            }
        }
        bool taken = false;
        if (p >= 0) {
            markImpersonalPredicativeGroup(*this, p, e, p, taken);
            markImpersonalPredicativeGroup(*this, s, p - 1, p, taken);
        } else {
            markImpersonalPredicativeGroup(*this, s, e, -1, taken);
        }
        s = e + 1;
    }
}
