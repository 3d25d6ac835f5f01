// Which sense (sub-record) of each reading a Polish word is translated
// with, which readings and senses survive once the analysis has given the
// word its class, and the translation candidates built from them.

#include <memory>
#include <string_view>

#include "untEngineSettings.h"
#include "untEngineText.h"
#include "untTransWypTypyPl.h"
#include "untTrybyPracy.h"
#include "untWordLists.h"

namespace {

// The qualifiers of verb senses: the sense with "sobie" (*T, *C), the
// reflexive one (*r, *ř), the transitive (*t) and intransitive (*i) senses,
// and the qualifiers a plain verb sense never has (the fourth is *‰).
constexpr std::string_view kSobieTags = "<*T><*C>";
constexpr std::string_view kReflexiveTags = "<*r><*ř>"_e;
constexpr std::string_view kTransitiveTag = "<*t>";
constexpr std::string_view kIntransitiveTag = "<*i>";
constexpr std::string_view kSpecialVerbTags = "<*T><*r><*ř><*‰><*C>"_e;
// The label of a determiner sense, which an adjective may take.
constexpr std::string_view kDeterminerLabel = "96";

bool hasTag(const TTransSlownikPodrekord& record, std::string_view tags) {
    return IsInWordList(record.Qualifier, tags);
}

}  // namespace

WordClassSet TWypSlowoPl::SenseClassMask() const {
    const int cls = SecondClass != WordClass::None ? SecondClass : WordClass;
    WordClassSet mask = WordClassBit(cls);
    // Numerals decline as adjectives, so an adjective may be translated by
    // a numeral's sense.
    if (cls == WordClass::Adjective) mask |= WordClassBit(WordClass::Numeral);
    return mask;
}

int TWypSlowoPl::FindSense(int row, bool fallback, bool anyClass) {
    if (row < 0 || row >= Meanings.Count()) return -1;
    const WordClassSet mask = SenseClassMask();
    const bool verb = (mask & WordClassBit(WordClass::Verb)) != 0;
    auto first = [this, row](auto test) { return FirstSenseWhere(row, test); };
    auto plainVerbSense = [](const TTransSlownikPodrekord& s) { return !s.Marked && !hasTag(s, kSpecialVerbTags); };
    const bool transitive = HasFlag(WordFlag::T);
    const bool intransitive = HasFlag(WordFlag::I);

    int sense = -1;
    if (verb) {
        if (HasFlag(WordFlag::SobieSense)) {
            sense = first([](const TTransSlownikPodrekord& s) { return !s.Marked && hasTag(s, kSobieTags); });
        } else if (HasFlag(WordFlag::R) || HasFlag(WordFlag::ReflexiveSense)) {
            sense = first([](const TTransSlownikPodrekord& s) { return s.Marked || hasTag(s, kReflexiveTags); });
        } else if (transitive && !intransitive) {
            sense = first([](const TTransSlownikPodrekord& s) { return hasTag(s, kTransitiveTag); });
        } else if (intransitive && !transitive) {
            sense = first([](const TTransSlownikPodrekord& s) { return hasTag(s, kIntransitiveTag); });
        } else {
            sense = first(plainVerbSense);
        }
        if (sense < 0 && fallback) sense = first(plainVerbSense);
    }
    if (sense < 0 && (anyClass || !verb)) {
        const bool adjective = (mask & WordClassBit(WordClass::Adjective)) != 0;
        sense = first([mask, adjective](const TTransSlownikPodrekord& s) {
            return (WordClassBit(LabelWordClass(s.Label, SourceLang)) & mask) != 0 ||
                   (adjective && s.Label == kDeterminerLabel);
        });
    }
    return sense;
}

void TWypSlowoPl::ExpandMeanings() {
    if (HasFlag(WordFlag::DoNotTranslate)) {
        Meanings.Clear();
        return;
    }
    ClassMask = SenseClassMask() | GetWordClassMask();
    // A word without readings has nothing to narrow and nothing to fall
    // back on: every step below would leave it as it is.
    if (Meanings.Count() == 0) return;
    // Outside the single-sense modes a reading keeps the senses its own
    // category allows, and the senses of no class in particular.
    const WordClassSet alsoAllowed = WordClassBit(WordClass::Other);
    std::unique_ptr<TZnaczenie> spare = SpareReading(alsoAllowed);
    const bool profileHit = DeleteLighterDuplicates();
    PruneSubRecords(alsoAllowed);
    ChooseSenses(profileHit);
    if (!KeepsSeveralCandidates(CurrentWorkMode())) KeepReadingsWorthTranslating(profileHit);
    if (Meanings.Count() == 0 && spare && spare->Entry->SubRecords.Count() > 0) {
        Meanings.GetItem(Meanings.Add()).Assign(*spare);
    }
}

void TWypSlowoPl::BuildTranslations() {
    if (Category == 0) IsOutput = false;
    if (!IsOutput) {
        // A silent word keeps one candidate, an empty one: whatever reads
        // the candidates of the sentence's words finds one that says
        // nothing.
        ClassFromToken = false;
        HasTranslation = false;
        ChosenCandidate = -1;
        Candidates.Clear();
        Candidates.Add();
        return;
    }
    TCustomWypSlowo::BuildTranslations();
}
