// Collocations: a verb with its object or its preposition ("czekać na"), an
// adjective with its preposition, a noun with a fixed neighbour take a
// Spanish translation of their own.  For every word the collocation
// dictionary holds entries headed by, the first entry whose word class,
// conditions and pattern the sentence meets forces its translation on the
// word.
//
// An entry's type says where its first pattern item is looked for around
// the head (the range kind of GetRange) and which word may stand there.

#include "untTranslatorPl.h"

#include <algorithm>
#include <vector>

#include "untEngineText.h"
#include "untTransSlownikKolokacji.h"
#include "untTransSlowniki.h"
#include "untWordLists.h"

namespace {

// The types of an entry.  Each is also the range kind its first item is
// searched in.
namespace Slot {
inline constexpr int None = -1;
inline constexpr int Anywhere = 0;
// The subject of the head, or the head's own predicative.
inline constexpr int Subject = 1;
inline constexpr int DirectObject = 2;
// A word of the head's own group (an adjective or participle before its noun).
inline constexpr int OwnGroup = 3;
inline constexpr int AfterPrzez = 4;
// The verb a noun is the subject or object of.
inline constexpr int Verb = 5;
inline constexpr int NounOfGroup = 6;
inline constexpr int Possessive = 7;
inline constexpr int Preposition = 8;
// A preposition after a noun head whose entry marks it with "X".
inline constexpr int PrepositionOfHead = 9;
inline constexpr int NumberOrPredicative = 10;
inline constexpr int Number = 11;
inline constexpr int PredicativeOfSubject = 12;
inline constexpr int AfterHead = 13;
inline constexpr int Literal = 14;
inline constexpr int PrepositionalPhrase = 15;
inline constexpr int BareCase = 16;
inline constexpr int Agent = 17;
inline constexpr int VerbPreposition = 18;
}  // namespace Slot

constexpr std::string_view kCaseItems = "<c1><c2><c3><c4><c5><c6><c7>";
constexpr std::string_view kPrzez = "<przez><przeze>"_e;

// The readings of a possessive ("Saxon genitive") and of a number.
const TByteSet& possessiveCategories() {
    static const TByteSet set = CategoryRanges({{65, 66}, {104, 105}});
    return set;
}
const TByteSet& numberCategories() {
    static const TByteSet set = CategoryRanges({{21, 21}, {28, 29}});
    return set;
}

// The word class the entry's label asks of its head; -1: the label names
// none, and the entry is not tried.
int headClassOfLabel(std::string_view label) {
    if (label.empty() || label == "v.") return WordClass::Verb;
    if (label == "a.") return WordClass::Adjective;
    if (label == "s.") return WordClass::Noun;
    if (label == "p.") return WordClass::Preposition;
    return -1;
}

// An item naming a Polish preposition, with or without the digit of a case.
bool isPreposition(std::string_view item) {
    return IsInWordList(StripTrailingDigits(item), PatternPrepositions());
}

// The first item, or the first two with "+" between ("z + X"), ask for a
// preposition.
bool startsWithPreposition(const std::vector<std::string>& items) {
    return !items.empty() && (isPreposition(items[0]) || (items.size() > 2 && items[1] == "+"));
}

class CollocationMatcher {
public:
    explicit CollocationMatcher(TWypowiedzeniePl& u) : u_(u) {}

    bool ConditionsHold(int h, const TKolokacja& entry);
    int Classify(int h, int headClass, TKolokacja& entry);
    bool SlotFits(int h, int w, int type, std::string_view item);
    bool Apply(int h, const TKolokacja& entry, int type);

private:
    TWypSlowoPl& word(int a) { return u_.Words.WordAt(a); }
    // A's group; the list's group of ungrouped words when it has none.
    TCustomWypGrupa& groupOf(int a) {
        TCustomWypGrupa* g = word(a).GetGroup();
        return g ? *g : u_.Words.DefaultGroup();
    }
    bool sameGroup(int a, int b) {
        TCustomWypGrupa* g = word(a).GetGroup();
        return u_.IsWordIndex(a) && u_.IsWordIndex(b) && u_.Words.IsRealGroup(g) && g == word(b).GetGroup();
    }
    bool inSubjectGroup(int a) { return u_.InGroup(a) && groupOf(a).IsSubjectRole(); }
    // The word after A's phrase group (after A when it is in none).
    int pastPhrase(int a) { return u_.InPhraseGroup(a) ? u_.GroupLast(a) + 1 : a + 1; }
    // Word A's phrase group directly follows "przez" (the preposition may
    // carry the digit of its sense).
    bool afterPrzez(int a) {
        return u_.InPhraseGroup(a) && u_.TextInList(u_.GroupFirst(a) - 1, kPrzez, false, true);
    }

    TWypowiedzeniePl& u_;
};

bool CollocationMatcher::ConditionsHold(int h, const TKolokacja& entry) {
    const auto has = [&](std::string_view token) { return IsInWordList(token, entry.Conditions); };
    TWypSlowoPl& w = word(h);
    TCustomWypGrupa& g = groupOf(h);
    // No stage of the Polish analysis counts negations or sets the voice (3
    // passive) of a word, so entries asking for them never apply.
    if (has("{neg}") && w.NegationCount <= 0) return false;
    if (has("{pass}") && w.AnalysisValue != 3) return false;
    if (has("{question}") && !u_.IsQuestion()) return false;
    // A verb known to be transitive takes no intransitive frame, one known
    // to be intransitive only those.
    if (w.TransitivityCode == 4 && has("vi")) return false;
    if (w.TransitivityCode == 5 && !has("vi")) return false;
    if (has("{be}") && g.Kind != PhraseRole::A) return false;
    if (has("{AT}") && g.Kind == PhraseRole::A) return false;
    if (has("{Uppercase}") && !w.FoundCapitalised) return false;
    if (has("U") && !w.HasFlag(WordFlag::UncountableNoun)) return false;
    if (has("C") && !w.HasFlag(WordFlag::CountableNoun)) return false;
    if (has("VO") && (g.IsSubjectRole() || g.IsPrepositional())) return false;
    if (has("VS") && !g.IsSubjectRole()) return false;
    if (has("{whose}") && !u_.TextIs(u_.GroupFirst(h), "whose") && !u_.TextIs(u_.GroupFirst(h - 1), "whose")) {
        return false;
    }
    if (has("{plur}") && g.Number != 2) return false;
    if (has("{the}") && !u_.TextIs(u_.GroupFirst(h), "the")) return false;
    if (has("THE") && !(w.HasFlag(WordFlag::DefiniteNoun) && g.Number == 1)) return false;
    if (has("Praed") && g.Kind != PhraseRole::W) return false;
    return true;
}

int CollocationMatcher::Classify(int h, int headClass, TKolokacja& entry) {
    const auto has = [&](std::string_view token) { return IsInWordList(token, entry.Conditions); };
    std::vector<std::string>& items = entry.Items;
    const std::string p0 = items.empty() ? std::string() : items[0];
    const std::string p1 = items.size() > 1 ? items[1] : std::string();
    const int category = word(h).Category;
    if (has("AF")) return Slot::Literal;
    if (IsInWordList(p0, kCaseItems)) return Slot::BareCase;
    switch (headClass) {
        case WordClass::Adjective:
            if (startsWithPreposition(items)) return Slot::Preposition;
            return word(h).HasFlag(WordFlag::ORZ) || groupOf(h).Kind == PhraseRole::A ? Slot::Subject
                                                                                      : Slot::OwnGroup;
        case WordClass::Verb: {
            if (IsInWordList(p0, "<that><A$><inf$>")) return Slot::AfterHead;
            if (p0.starts_with("W:")) return Slot::Literal;
            if (startsWithPreposition(items)) return Slot::VerbPreposition;
            const bool passiveParticiple = InByteSet(category, u_.PassiveParticipleCategories);
            if (has("vi") || has("S")) {
                if (passiveParticiple) return Slot::Agent;
                return InByteSet(category, u_.ActiveParticipleCategories) ? Slot::OwnGroup : Slot::Subject;
            }
            return passiveParticiple ? Slot::OwnGroup : Slot::DirectObject;
        }
        case WordClass::Preposition:
            return Slot::PrepositionalPhrase;
        case WordClass::Noun:
            if (has("VS") || has("VO")) return Slot::Verb;
            if (has("ZS")) return Slot::Anywhere;
            if (has("SA")) return Slot::NumberOrPredicative;
            if (has("Praed")) return Slot::Subject;
            if (items.size() >= 2 && isPreposition(p0) && p1 == "X") {
                // Only a head takes such a frame; "X" has then done its work
                // for this sentence.
                if (!word(h).HasFlag(WordFlag::GroupHead)) return Slot::None;
                items.erase(items.begin() + 1);
                return Slot::PrepositionOfHead;
            }
            if (startsWithPreposition(items)) return Slot::Preposition;
            if (p0 == "Sax" || p0 == "sb's") return Slot::Possessive;
            if (p0.starts_with("W:")) return Slot::Literal;
            return Slot::NounOfGroup;
        default:
            return Slot::None;
    }
}

bool CollocationMatcher::SlotFits(int h, int w, int type, std::string_view item) {
    // The slots of a subject, an object, an attribute, the agent and a
    // prepositional phrase take the head of a group only.
    const bool head = u_.HasFlag(w, WordFlag::GroupHead);
    switch (type) {
        case Slot::Anywhere:
        case Slot::Literal:
            return true;
        case Slot::Subject:
            return head && u_.GroupKindIs(w, PhraseRole::S);
        case Slot::DirectObject:
            return head && (u_.GroupKindIs(w, PhraseRole::D) || (item == "DC" && u_.GroupKindIs(w, PhraseRole::C)));
        case Slot::OwnGroup:
            return head && (sameGroup(w, h) || (u_.IsSingleWordPhrase(h) && u_.GroupKindIs(h, PhraseRole::E) &&
                                                sameGroup(h - 1, w)));
        case Slot::AfterPrzez:
            return head && afterPrzez(w);
        case Slot::Verb:
            return u_.IsVerbHead(w);
        case Slot::NounOfGroup:
            return (sameGroup(w, h) && u_.CategoryIn(w, NominalCategories())) ||
                   (head && (u_.GroupKindIs(w, PhraseRole::G) || u_.GroupKindIs(w, PhraseRole::GC)));
        case Slot::Possessive:
            return sameGroup(w, h) && u_.CategoryIn(w, possessiveCategories());
        case Slot::Preposition:
        case Slot::PrepositionOfHead:
        case Slot::VerbPreposition:
            return u_.PrepositionBeforePhrase(w);
        case Slot::NumberOrPredicative:
            return (sameGroup(w, h) && u_.CategoryIn(w, numberCategories())) ||
                   (inSubjectGroup(h) && u_.GroupKindIs(w, PhraseRole::A));
        case Slot::Number:
            return sameGroup(w, h) && u_.CategoryIn(w, numberCategories());
        case Slot::PredicativeOfSubject:
            return inSubjectGroup(h) && u_.GroupKindIs(w, PhraseRole::A);
        case Slot::AfterHead:
            return w > h;
        case Slot::PrepositionalPhrase:
            return head && u_.InPrepositionalPhrase(w);
        case Slot::BareCase:
            return u_.InNonPrepositionalPhrase(w) && !inSubjectGroup(w);
        case Slot::Agent:
            return afterPrzez(w);
        default:
            return false;
    }
}

bool CollocationMatcher::Apply(int h, const TKolokacja& entry, int type) {
    if (type == Slot::None) return false;
    const std::vector<std::string>& items = entry.Items;
    if (!items.empty()) {
        std::string first = items[0];
        if (type == Slot::Subject && (first == "D" || first == "DC")) first = "S";
        if (first == "inf$" || first == "infbe$") type = Slot::AfterHead;

        // The anchor: the first word of the range that fills the slot and
        // meets the first item.
        int from = -1;
        int to = -1;
        u_.GetRange(h, type, from, to);
        int anchor = -1;
        for (int w = std::max(from, 0); w <= to && w < u_.Count() && anchor < 0; ++w) {
            if (w == h) {
                // A noun whose sub-words end in the item is its own anchor.
                TCustomWypSlowa* sub = word(h).SubWords.get();
                if (type == Slot::NounOfGroup && sub && sub->Count() > 0 &&
                    IsInCommaList(sub->GetWord(sub->Count() - 1).Text, first)) {
                    anchor = h;
                }
                continue;
            }
            if (SlotFits(h, w, type, first) && u_.TestPattern(w, first)) anchor = w;
        }
        if (anchor < 0) return false;

        if (items.size() >= 2) {
            // The other items follow in order, a phrase counting as its head.
            const std::string& second = items[1];
            int d = -1;
            if (items[0] == "sb's") {
                d = anchor + 1;
            } else if (second.starts_with("W:")) {
                d = std::max(anchor + 1, h + 1);
            } else {
                d = u_.SkipNegations(pastPhrase(anchor), false);
                if (d == h || !u_.TestPattern(d, second)) {
                    d = u_.SkipNegations(h + 1, false);
                    const bool onAnchor = d == anchor || (u_.InPhraseGroup(anchor) && d >= u_.GroupFirst(anchor) &&
                                                          d <= u_.GroupLast(anchor));
                    if (onAnchor) d = pastPhrase(anchor);
                }
            }
            for (std::size_t k = 1; k < items.size(); ++k) {
                if (u_.InPhraseGroup(d)) d = u_.GroupHead(d);
                if (!u_.TestPattern(d, items[k])) return false;
                if (items[k] != "+") d = u_.SkipNegations(pastPhrase(d), false);
            }
        }
    }
    word(h).ForceTranslation(entry.Translation);
    if (u_.HasFlag(h, WordFlag::GroupHead)) u_.SetGroupHead(h);
    return true;
}

}  // namespace

void TWypowiedzeniePl::FindCollocations() {
    if (!Collocations) return;
    CollocationMatcher matcher(*this);
    for (int h = 0; h < Words.Count(); ++h) {
        TWypSlowoPl& head = Words.WordAt(h);
        if (head.HasFlag(WordFlag::PERFOPER) || head.HasFlag(WordFlag::NoCollocation) ||
            head.HasFlag(WordFlag::Forced)) {
            continue;
        }
        int row = -1;
        const auto found = [&](std::string_view text) {
            return Collocations->MayHoldWord(text) && Collocations->FindWord(text, row);
        };
        // A text that is its headword would only be searched again.
        if (!found(head.SourceText) && (head.Text == head.SourceText || !found(head.Text))) continue;
        // Copies: an entry may lose an item for this sentence.
        std::vector<TKolokacja> entries;
        for (int k = 0; k < Collocations->Results.Count(); ++k) entries.push_back(*Collocations->Results.GetItem(k));
        for (TKolokacja& entry : entries) {
            const int headClass = headClassOfLabel(entry.Label);
            if (headClass < 0 || !matcher.ConditionsHold(h, entry)) continue;
            const bool classFits = Words.WordAt(h).WordClass == headClass ||
                                   (headClass == WordClass::Adjective && HasFlag(h, WordFlag::AdjectiveReading));
            if (classFits && matcher.Apply(h, entry, matcher.Classify(h, headClass, entry))) break;
        }
    }
}
