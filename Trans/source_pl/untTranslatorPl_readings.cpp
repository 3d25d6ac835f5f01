// The reading every Polish word takes before any group is built: a
// capitalised word the dictionaries know only in small letters is a name,
// and a word with several readings gets one.  The hard case is a finite
// verb form that is also a noun, an adjective or a participle ("była" the
// verb and the adjective "former", "gra" the game and "plays"), which the
// words around it decide.

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "untCharSets.h"
#include "untTranslatorPl.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr int kFiniteModal = 103;
constexpr int kRelativeCategory = 215;
constexpr int kHeavy = 100;
constexpr int kNeutral = 50;

// Where a clause or a coordinated part ends.
constexpr std::string_view kSpanStops = "<i><oraz><lub><albo><,><;><.><:><?><!>";
// Conjunctions that join parts of one coordinated whole.
constexpr std::string_view kCoordinating = "<,><i><oraz><tudzież><albo><lub><ani>"_e;
// Past forms of "być" that are also forms of the adjective "były"
// ("former"): in running text the verb is meant.
constexpr std::string_view kPastOfByc = "<były><była><byli>"_e;

// Readings with which a noun, adjective, numeral or participle competes with
// the verb.
bool isNominalReading(int c) {
    return InRange(c, 1, 75) || InRange(c, 77, 99) || InRange(c, 181, 189) || InRange(c, 241, 249) ||
           InRange(c, 150, 170);
}

const TByteSet& verbCategories() {
    static const TByteSet set = CategoryRanges({{100, 189}});
    return set;
}

const TByteSet& participleOrVerbalNoun() {
    static const TByteSet set = CategoryRanges({{161, 170}, {181, 189}});
    return set;
}

bool hasCase(std::string_view cases, char c) { return cases.find(c) != std::string_view::npos; }

// The readings a word with several is torn between; -1 where none.
struct TReadingChoice {
    int Nom = -1;
    int Verb = -1;
    int Other = -1;
    int Rel = -1;
    int Quant = -1;
};

// The first reading of a kind, replaced by a later one that is better
// liked: not dispreferred where it is, preferred where it is not.
void compete(TZnaczenia& meanings, int& best, int candidate) {
    if (best < 0) {
        best = candidate;
        return;
    }
    const TZnaczenie& current = meanings.GetItem(best);
    const TZnaczenie& later = meanings.GetItem(candidate);
    if ((current.IsDispreferred() && !later.IsDispreferred()) || (!current.IsPreferred() && later.IsPreferred())) {
        best = candidate;
    }
}

TReadingChoice classifyReadings(TZnaczenia& meanings) {
    TReadingChoice r;
    for (int i = 0; i < meanings.Count(); ++i) {
        const int c = meanings.GetItem(i).Category;
        if (isNominalReading(c)) {
            compete(meanings, r.Nom, i);
        } else if (InByteSet(c, FiniteVerbCategories())) {
            compete(meanings, r.Verb, i);
        } else {
            if (meanings.GetItem(i).IsPreferred()) r.Other = i;
            if (c == kRelativeCategory) r.Rel = i;
            // Limitation: the quantity categories count as nominal above,
            // so no reading ever gets here with one of them.
            if (InRange(c, 65, 67) || InRange(c, 241, 249)) r.Quant = i;
        }
    }
    return r;
}

// The persons of a word's readings.
TByteSet personsOf(TZnaczenia& meanings) {
    TByteSet persons;
    for (int i = 0; i < meanings.Count(); ++i) {
        const int person = meanings.GetItem(i).Person;
        if (person > 0 && person < 256) persons.set(static_cast<std::size_t>(person));
    }
    return persons;
}

}  // namespace

// ---- Stage 1 ------------------------------------------------------------------

void TWypowiedzeniePl::LookupCapitalisedWords() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!w.Translate || w.Meanings.Count() > 0 || !StartsUpper(w.Text)) continue;
        const std::string written = w.Text;
        const bool missedAsWritten = w.LastAnalysisMissed();
        w.SetSourceText(LowerCaseCP1250(written));
        // Where both analyses found nothing, the word goes back to the end
        // of the first one without searching for the written text again.
        const bool missedInSmallLetters = w.LastAnalysisMissed();
        // A verb form does not stand for a name.
        if (w.Meanings.HasCategoryIn(verbCategories())) w.Meanings.Clear();
        if (w.Meanings.Count() == 0) {
            if (missedAsWritten && missedInSmallLetters) {
                w.RestoreMissedText(written);
            } else {
                w.SetSourceText(written);
            }
        } else {
            // Known in small letters only: a name, written as it stands.
            for (int flag : {WordFlag::RawToken, WordFlag::DoNotTranslateHit, WordFlag::DoNotTranslate}) w.IncludeFlag(flag);
            w.SetWordText(written);
        }
    }
}

// ---- Stage 2 ------------------------------------------------------------------

void TWypowiedzeniePl::ResolveWordReadings(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoPl& w = Words.WordAt(a);
    if (w.HasFlag(WordFlag::LICZ)) return;
    const int readings = w.Meanings.Count();
    if (readings == 1) {
        w.ChooseMeaning(0, false);
    } else if (readings == 0) {
        w.ChooseMeaning(-1, false);
    } else {
        ChooseVerbReading(a);
    }
    if (w.Text == "może1"_e) w.SetCategory(kFiniteModal);
}

// ---- Spans ----------------------------------------------------------------------

void TWypowiedzeniePl::FindConjunctionBoundedSpan(int w, int& first, int& last) {
    const auto bounds = [&](int i) { return ClassIs(i, WordClass::Conjunction) || TextInList(i, kSpanStops); };
    first = w;
    while (IsWordIndex(first - 1) && !bounds(first - 1)) --first;
    last = w;
    while (IsWordIndex(last + 1) && !bounds(last)) ++last;
}

void TWypowiedzeniePl::FindCoordinatedSpan(int w, int& first, int& last) {
    const auto passes = [&](int i) { return !ClassIs(i, WordClass::Conjunction) || TextInList(i, kCoordinating); };
    first = w;
    while (IsWordIndex(first - 1) && passes(first - 1)) --first;
    last = w;
    while (IsWordIndex(last + 1) && passes(last)) ++last;
}

// ---- The choice ----------------------------------------------------------------

void TWypowiedzeniePl::ChooseVerbReading(int w) {
    if (!IsWordIndex(w)) return;
    TWypSlowoPl& word = Words.WordAt(w);
    TZnaczenia& meanings = word.Meanings;
    const int p = w - 1;
    const int a = w + 1;

    if (word.Text == "należy"_e) {
        word.ChooseMeaningByHeadword("należeć"_e, false);
        return;
    }
    if (word.Text == "je") {
        word.ChooseMeaningByHeadword("je", false);
        return;
    }

    if (word.Text == "może"_e) {
        // "może" + infinitive is the modal verb ("może iść"); with another
        // finite verb in its clause it is the adverb "perhaps" ("może
        // pracuje"): a clause has one finite verb; after "nie" it is the
        // verb on its own ("nie może"); anything else is the adverb.
        const std::string modalKey = word.Text + "2";
        if (ClassIs(p, WordClass::Preposition)) {
            SetWordKey(w, modalKey);
            return;
        }
        bool sawVerb = false;
        const auto walk = [&](int i, int step) {
            while (IsWordIndex(i) && !ClassIs(i, WordClass::Conjunction) && !TextInList(i, kSpanStops) &&
                   !CategoryIs(i, kPolishInfinitiveCategory)) {
                if (CategoryIn(i, FiniteVerbCategories())) sawVerb = true;
                i += step;
            }
            return i;
        };
        if (CategoryIs(walk(p, -1), kPolishInfinitiveCategory) || CategoryIs(walk(a, 1), kPolishInfinitiveCategory)) {
            SetWordKey(w, modalKey);
            return;
        }
        if (!sawVerb && TextIs(p, "nie")) {
            SetWordKey(w, "może1"_e);
            for (int i = 0; i < meanings.Count(); ++i) meanings.GetItem(i).Category = kFiniteModal;
        } else {
            SetWordKey(w, "może3"_e);
        }
        return;
    }

    if (meanings.Count() < 2) return;
    const TReadingChoice r = classifyReadings(meanings);
    const int nom = r.Nom;
    const int verb = r.Verb;
    const auto preferred = [&](int row) { return row >= 0 && meanings.GetItem(row).IsPreferred(); };
    const auto choose = [&](int row) { word.ChooseMeaning(row, false); };
    const auto otherOrFirst = [&] { return r.Other >= 0 ? r.Other : 0; };

    if (verb < 0 || nom < 0 || (r.Other >= 0 && (!preferred(verb) || !preferred(nom)))) {
        if (verb >= 0 && nom >= 0) {
            choose(preferred(nom) ? nom : preferred(verb) ? verb : otherOrFirst());
        } else if (r.Rel >= 0 && r.Quant >= 0 && preferred(r.Rel) == preferred(r.Quant)) {
            choose(r.Quant);
        } else {
            choose(otherOrFirst());
        }
        return;
    }

    TZnaczenie& nomReading = meanings.GetItem(nom);
    TZnaczenie& verbReading = meanings.GetItem(verb);
    // The noun wins: every preferred finite verb reading loses its
    // preference.
    const auto chooseNoun = [&] {
        nomReading.Weight = kHeavy;
        for (int i = 0; i < meanings.Count(); ++i) {
            TZnaczenie& m = meanings.GetItem(i);
            if (m.IsPreferred() && InByteSet(m.Category, FiniteVerbCategories())) m.Weight = kNeutral;
        }
        choose(nom);
    };
    const auto chooseVerb = [&] {
        if (nomReading.IsPreferred()) nomReading.Weight = kNeutral;
        verbReading.Weight = kHeavy;
        choose(verb);
    };

    // 1. After a preposition only the noun can stand ("w grze").
    if (w > 0 && ClassIs(p, WordClass::Preposition)) {
        chooseNoun();
        return;
    }

    // 2. An attribute after a preposition that agrees with the noun and
    // stands in a case the preposition governs ("na dobrej grze").
    if (w > 1 && ClassIs(p - 1, WordClass::Preposition) &&
        (InRange(Words.WordAt(p).Category, 77, 99) || CategoryIn(p, ParticipleCategories)) &&
        (InRange(nomReading.Category, 1, 64) || InRange(nomReading.Category, 68, 75) ||
         InRange(nomReading.Category, 181, 189))) {
        const TWypSlowoPl& attribute = Words.WordAt(p);
        std::string governed;
        Words.WordAt(p - 1).GetMarkedLemma(governed);
        const CaseSet cases =
            CommonChars(CommonChars(GetDeterminerCaseSet(p, attribute.Text, attribute.Category, nomReading.Gender),
                                    nomReading.Cases),
                        AddPluralCaseCodes(governed));
        if (!cases.empty()) {
            chooseNoun();
            return;
        }
    }

    // 3. A second finite verb in the same clause leaves this word the noun.
    {
        int first = -1;
        int last = -1;
        FindConjunctionBoundedSpan(w, first, last);
        const std::string& text = word.Text;
        for (int i = first; i <= last; ++i) {
            if (i == w) continue;
            const TWypSlowoPl& other = Words.WordAt(i);
            // "będzie grał": the auxiliary and its verb are one verb.
            if (IsFutureAuxiliaryFor(text, other.Category) || IsFutureAuxiliaryFor(other.Text, verbReading.Category))
                continue;
            const bool finite = CategoryIn(i, FiniteVerbCategories());
            if (!finite && !ClassIs(i, WordClass::Conjunction) && !TextInList(i, kSpanStops)) continue;
            if (!finite) break;
            if (nomReading.Weight == verbReading.Weight) {
                verbReading.Weight = kNeutral;
                nomReading.Weight = kHeavy;
                choose(nom);
            } else {
                choose(nomReading.Weight >= verbReading.Weight ? nom : verb);
            }
            return;
        }
    }

    // 4. "się" beside the word makes it the verb, unless it belongs to a
    // participle or verbal noun, or another verb follows it.
    {
        const auto skipClitics = [&](int i, int step) {
            // Pronoun objects may stand between a verb and "się".
            while (IsWordIndex(i) && TextInList(i, ObliquePronounForms())) i += step;
            return i;
        };
        int sie = skipClitics(p, -1);
        if (!TextIs(sie, "się"_e)) sie = skipClitics(a, 1);
        if (TextIs(sie, "się"_e) && !Words.WordAt(sie - 1).Meanings.HasCategoryIn(participleOrVerbalNoun())) {
            const int step = sie < w ? -1 : 1;
            if (!CategoryIn(skipClitics(sie + step, step), verbCategories())) {
                chooseVerb();
                return;
            }
        }
    }

    // 5. "nie" before a word: a negated verb, unless "nie" follows a
    // preposition.
    if (TextIs(p, "nie") && !ClassIs(p - 1, WordClass::Preposition)) {
        chooseVerb();
        return;
    }

    // 6. What is left: the dictionaries' preference, then agreement with the
    // neighbours.
    int pref = -1;
    if (!(preferred(verb) && preferred(nom))) {
        for (int i = 0; i < meanings.Count() && pref < 0; ++i) {
            if (meanings.GetItem(i).IsPreferred()) pref = i;
        }
    }
    const std::string nomCases = nomReading.Cases;
    const int verbPerson = verbReading.Person;
    // The nearest word before the verb past negations and adverbs, or the
    // one after it when the one before cannot stand in the case.
    const auto neighbourIn = [&](char caseCode) {
        const int left = SkipNegations(p, true);
        if (hasCase(Words.WordAt(left).Meanings.JoinNotes(), caseCode)) return left;
        return SkipNegations(a, false);
    };
    const auto unionHas = [&](int i, char caseCode) { return hasCase(Words.WordAt(i).Meanings.JoinNotes(), caseCode); };

    if (word.TextInList(kPastOfByc)) {
        choose(verb);
    } else if (pref >= 0) {
        choose(pref);
    } else if ((verbReading.Category == 115 || verbReading.Category == 121 || verbReading.Category == 122) &&
               InRange(nomReading.Category, 150, 152)) {
        choose(verb);
    } else if (verbPerson == GrammaticalPerson::ThirdSingular && hasCase(nomCases, '1')) {
        // A nominative noun beside a third-person verb: the word agrees with
        // an attribute next to it, or else the neighbour is the subject.
        const TWypSlowoPl& after = Words.WordAt(a);
        CaseSet attribute = GetDeterminerCaseSet(a, after.Text, after.Category, nomReading.Gender);
        if (attribute.empty()) {
            const TWypSlowoPl& before = Words.WordAt(p);
            attribute = GetDeterminerCaseSet(p, before.Text, before.Category, nomReading.Gender);
        }
        if (HaveCommonChar(attribute, nomCases)) {
            choose(nom);
            return;
        }
        const int neighbour = neighbourIn('1');
        if (!unionHas(neighbour, '1')) {
            choose(0);
            return;
        }
        // Another verb of the same person in the coordinated clauses has
        // the neighbour as its subject, unless a further nominative stands
        // before it.
        int first = -1;
        int last = -1;
        FindCoordinatedSpan(w, first, last);
        int otherVerb = -1;
        for (int i = first; i <= last && otherVerb < 0; ++i) {
            if (i != w && CategoryIn(i, FiniteVerbCategories())) otherVerb = i;
        }
        if (otherVerb < 0 || !InByteSet(verbPerson, personsOf(Words.WordAt(otherVerb).Meanings))) {
            choose(verb);
            return;
        }
        bool subjectOfItsOwn = false;
        if (otherVerb > w) {
            for (int k = std::max(neighbour, w) + 1; k < otherVerb && !subjectOfItsOwn; ++k) {
                subjectOfItsOwn = !ClassIs(k - 1, WordClass::Preposition) && unionHas(k, '1');
            }
        }
        choose(subjectOfItsOwn ? verb : 0);
    } else if (verbPerson == GrammaticalPerson::ThirdPlural && hasCase(nomCases, '5')) {
        // "szyją": "they sew" beside a plural subject, else "with the neck".
        int first = -1;
        int last = -1;
        FindCoordinatedSpan(w, first, last);
        bool otherVerb = false;
        for (int i = first; i <= last && !otherVerb; ++i) {
            otherVerb = i != w && CategoryIn(i, FiniteVerbCategories());
        }
        choose(unionHas(neighbourIn('A'), 'A') && !otherVerb ? verb : 0);
    } else {
        choose(0);
    }
}
