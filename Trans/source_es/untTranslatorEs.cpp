/*
 * Steers one Spanish sentence through analysis and generation, and answers the questions about
 * words and groups that the grammar rules ask. Analyse runs the table of passes in order over the
 * shared word list, so a pass can rely on what earlier ones left in the words and groups; Generate
 * then works on the translations chosen by the last pass. The questions take word positions in
 * that list and mostly leave it unchanged, while SetHomonymKey rewrites a word, guided by
 * dictionary answers remembered per thread.
 */
#include "untTranslatorEs.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "untEngineSettings.h"
#include "untGramatyka.h"
#include "untKeyedAnswers.h"
#include "untTransLookUpMemory.h"
#include "untTransSlowniki.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {


// The forms ending in 2 are listed beside the plain ones, so that a pronoun whose text has become
// such a key is still skipped as a clitic.
constexpr TLiteralWordList kClitics{
    "<me><te><se><nos><os><le><les><lo><la><los><las><lo2><la2><los2><las2>"};

// The passes in the order they run.  The articles and word features come
// first in every mode, the courtesy forms and the choice of translations
// last; everything between reads the sentence around a word.
constexpr TAnalysisPass<TWypowiedzenieEs> kPasses[] = {
    {"MarkArticles",                    &TWypowiedzenieEs::MarkArticles,                    false},
    {"SetWordFeatures",                 &TWypowiedzenieEs::SetWordFeatures,                 false},
    {"DisambiguateWordClasses",         &TWypowiedzenieEs::DisambiguateWordClasses,         true},
    {"JoinMultiWordEntries",            &TWypowiedzenieEs::JoinMultiWordEntries,            true},
    {"JoinMultiWordEntriesSecondPass",  &TWypowiedzenieEs::JoinMultiWordEntriesSecondPass,  true},
    {"BuildPhrases",                    &TWypowiedzenieEs::BuildPhrases,                    true},
    {"ResolveNegationAndQue",           &TWypowiedzenieEs::ResolveNegationAndQue,           true},
    {"SetGroupPersonNumber",            &TWypowiedzenieEs::SetGroupPersonNumber,            true},
    {"AssignPronounRoles",              &TWypowiedzenieEs::AssignPronounRoles,              true},
    {"TranslateExistentialHaber",       &TWypowiedzenieEs::TranslateExistentialHaber,       true},
    {"JoinCoordinatedGroups",           &TWypowiedzenieEs::JoinCoordinatedGroups,           true},
    {"ResolveReflexivePronouns",        &TWypowiedzenieEs::ResolveReflexivePronouns,        true},
    {"ApplyPhraseRules",                &TWypowiedzenieEs::ApplyPhraseRules,                true},
    {"SetFirstPersonByYo",              &TWypowiedzenieEs::SetFirstPersonByYo,              true},
    {"ResolveRelativeClauses",          &TWypowiedzenieEs::ResolveRelativeClauses,          true},
    {"LexicalSpecialCases",             &TWypowiedzenieEs::LexicalSpecialCases,             true},
    {"ApplyGovernments",                &TWypowiedzenieEs::ApplyGovernments,                true},
    {"ChooseVerbAspect",                &TWypowiedzenieEs::ChooseVerbAspect,                true},
    {"SetTargetCases",                  &TWypowiedzenieEs::SetTargetCases,                  true},
    {"JoinNounAdjective",               &TWypowiedzenieEs::JoinNounAdjective,               true},
    {"TranslateFormalAddress",          &TWypowiedzenieEs::TranslateFormalAddress,          false},
    {"ChooseTranslations",              &TWypowiedzenieEs::ChooseTranslations,              false},
};

// The function RegisterSpanishUtterance hands over. The new sentence belongs to the caller, while
// the owner is passed on as a plain pointer.
std::unique_ptr<TCustomWypowiedzenie> createSpanish(TWypowiedzenia& owner) {
    return std::make_unique<TWypowiedzenieEs>(&owner);
}

}  // namespace

// BindWordList has to wait for the constructor's body: the base class is built before the member
// Words, which does not exist until then.
TWypowiedzenieEs::TWypowiedzenieEs(TWypowiedzenia* owner) : TCustomWypowiedzenie(owner), Words(this) { BindWordList(); }

TWypowiedzenieEs::~TWypowiedzenieEs() = default;

std::span<const TAnalysisPass<TWypowiedzenieEs>> TWypowiedzenieEs::Passes() { return kPasses; }

// ---- Overrides ---------------------------------------------------------------

// "quiero ir", "prefiero no ir", "puedo también ir".
int TWypowiedzenieEs::FindInfinitive(int a) { return InfinitiveOfVerb(a, kSpanishInfinitiveCategory, "<no>"); }

// Category and group must both fit: a form in the range 81 to 179 that stands outside a verb group
// is not a head.
bool TWypowiedzenieEs::IsVerbHead(int a) {
    static const TByteSet kFiniteAndNonFinite = CategoryRanges({{81, 179}});
    return InVerbGroup(a) && CategoryIn(a, kFiniteAndNonFinite);
}

bool TWypowiedzenieEs::IsObjectOfVerb(int a) {
    static const TByteSet kNounsAndPronouns = CategoryRanges({{1, 19}, {201, 210}});
    return InPhraseGroup(a) && !CategoryIn(GroupHead(a), kNounsAndPronouns);
}

// Only the role S is searched for; the second parameter makes no difference. Whichever direction
// goes first, the other remains as the fallback.
int TWypowiedzenieEs::FindSubjectWord(int a, bool /*allRoles*/) {
    // A subject after its verb is searched for forward first.
    const bool forwardFirst = GroupHasRole(a, PhraseRole::DN);
    return FindGroupWordEither(a, TGroupLevelSet{}, SetOf<PhraseRole::Count>({PhraseRole::S}),
                               forwardFirst, false);
}

void TWypowiedzenieEs::Analyse() {
    // A sentence without words skips the passes but still reaches the base class. When RunPasses
    // returns false, the base analysis is left out.
    if (Words.Count() > 0 && !RunPasses(Passes())) return;
    TCustomWypowiedzenie::Analyse();
}

// The translation texts are stored first, before the comma spacing and the two passes over
// neighbouring words and conjunctions. The termination test comes after those steps, so a stopped
// run may leave the words already changed although the base generation never starts.
void TWypowiedzenieEs::Generate() {
    Words.StoreTranslationTexts();
    if (!ChoosesNoTranslation(CurrentWorkMode())) Words.FixCommaSpacing();
    AdjacentWordsPass();
    ConjunctionPass();
    if (IsTerminated()) return;
    TCustomWypowiedzenie::Generate();
}

void TWypowiedzenieEs::Finish() {
    if (IsTerminated()) return;
    TCustomWypowiedzenie::Finish();
}

void TWypowiedzenieEs::ChooseTranslations() {
    if (ChoosesNoTranslation(CurrentWorkMode())) return;
    Words.MoveCapitalToFirstWord();
    // Meanings are expanded for the whole sentence before any translation is built, so that a word
    // being built finds its neighbours on both sides already expanded.
    for (int i = 0; i < Words.Count(); ++i) {
        if (Words.WordAt(i).Translate) Words.WordAt(i).ExpandMeanings();
    }
    if (IsTerminated()) return;
    // Group heads, adverbs, numerals and quantity words go first; the rest are left for the second
    // sweep, when those choices are already made.
    auto choosesFirst = [](TWypSlowoEs& w) {
        return w.HasFlag(WordFlag::GroupHead) || w.WordClass == WordClass::Adverb ||
               w.WordClass == WordClass::Numeral || w.HasFlag(WordFlag::Quantity);
    };
    // Both sweeps cover the whole sentence, and the comparison lets a word through in the one that
    // matches its kind. A head noun is thus built before its adjective, whichever of them is
    // written first.
    for (bool firstSweep : {true, false}) {
        for (int i = 0; i < Words.Count(); ++i) {
            TWypSlowoEs& w = Words.WordAt(i);
            if (w.Translate && choosesFirst(w) == firstSweep) w.BuildTranslations();
        }
        if (IsTerminated()) return;
    }
}

// ---- Shared operations -----------------------------------------------------------

int TWypowiedzenieEs::SkipAdverbs(int a, bool backward) {
    static const TByteSet kAdverb = SetOf<256>({kSpanishAdverbCategory});
    return SkipCategories(a, kAdverb, backward);
}

// Returns the first position that is neither an adverb nor "no", which may be a itself. If the run
// reaches the edge of the sentence, the result lies just outside it, so callers must test it
// before using it as a word. With adverbs at 3 and 4, a start at 3 gives 5.
int TWypowiedzenieEs::SkipAdverbsAndNo(int a, bool backward) {
    const int step = backward ? -1 : 1;
    while (IsWordIndex(a) && (CategoryIs(a, kSpanishAdverbCategory) || std::string_view(wordAt(a).Text) == "no")) a += step;
    return a;
}

// Every word is tested by itself, so a start in the middle of a phrase walks out of it, and
// several phrases in a row are crossed in one call. As in SkipAdverbsAndNo, the result can lie
// outside the sentence.
int TWypowiedzenieEs::SkipAdverbsAndPrepositionalPhrases(int a, bool backward) {
    static const TByteSet kSkipped = SetOf<256>({211, 221, kSpanishAdverbCategory});
    const int step = backward ? -1 : 1;
    while (IsWordIndex(a) && (CategoryIn(a, kSkipped) || InPrepositionalPhrase(a))) a += step;
    return a;
}

int TWypowiedzenieEs::SkipClitics(int a, bool backward) { return SkipTexts(a, kClitics, backward); }

// Takes the persons from the first source that has some: the group's set, the group's single
// person, the word's set, then the word's single person. The sources are never merged. A group
// with no set and person 3 gives {3} whatever the word says; a group with neither leaves the
// question to the word.
TByteSet TWypowiedzenieEs::personSet(int a, bool useGroup, bool useWordSet) {
    TByteSet persons;
    if (!IsWordIndex(a)) return persons;
    auto addPerson = [&](int person) {
        // Zero means that no person is given and must not enter the set, or two words without a
        // person would seem to agree on it. The upper bound keeps the index within the set's 256
        // places.
        if (person > 0 && person < 256) persons.set(static_cast<std::size_t>(person));
    };
    if (useGroup) {
        if (TCustomWypGrupa* group = groupOf(a)) {
            persons = group->PersonSet;
            if (persons.none()) addPerson(group->Person);
        }
    }
    TCustomWypSlowo& word = wordAt(a);
    if (useWordSet && persons.none()) persons = word.PersonSet;
    if (persons.none()) addPerson(word.Person);
    return persons;
}

// One flag drives both set sources, so without useGroup the answer comes from the word's single
// person alone.
TByteSet TWypowiedzenieEs::PersonSetOf(int a, bool useGroup) { return personSet(a, useGroup, useGroup); }

// True when the two sets share a person: {1, 3} and {3} agree. An empty set agrees with nothing,
// unlike an undecided gender or number below. Mind the parameter order: the flag for b comes
// before the one for a.
bool TWypowiedzenieEs::PersonsAgree(int a, int b, bool useSetOfB, bool useSetOfA, bool useGroups) {
    return (personSet(a, useGroups, useSetOfA) & personSet(b, useGroups, useSetOfB)).any();
}

// Only two decided and different genders clash, so an undecided one never rules a pairing out.
// With useGroups the groups' values are compared, and a word outside any group counts as 0.
bool TWypowiedzenieEs::GendersCompatible(int a, int b, bool useGroups) {
    auto genderOf = [&](int i) {
        if (!useGroups) return wordAt(i).Gender;
        TCustomWypGrupa* group = groupOf(i);
        return group ? group->Gender : 0;
    };
    const int ga = genderOf(a), gb = genderOf(b);
    return !(isDecided(ga) && isDecided(gb) && ga != gb);
}

// The same rule as for gender: a contradiction is needed, not a proof of agreement.
bool TWypowiedzenieEs::NumbersCompatible(int a, int b, bool useGroups) {
    auto numberOf = [&](int i) {
        if (!useGroups) return wordAt(i).Number;
        TCustomWypGrupa* group = groupOf(i);
        return group ? group->Number : 0;
    };
    const int na = numberOf(a), nb = numberOf(b);
    return !(isDecided(na) && isDecided(nb) && na != nb);
}

bool TWypowiedzenieEs::GenderAndNumberCompatible(int a, int b, bool useGroups) {
    return GendersCompatible(a, b, useGroups) && NumbersCompatible(a, b, useGroups);
}

// Turns the article into one gender set and one number set and requires the word's categories to
// meet both. "la" accepts category 5, which is in the feminine and singular sets; "las" refuses
// it, because 5 is not among the plurals. The position a is that of the article and serves only to
// look at the word after it.
bool TWypowiedzenieEs::ArticleFitsCategories(std::string_view article, std::string_view nextText,
                                             const TByteSet& categories, int a) {
    // An article before a relative pronoun is part of it: "el que", "la cual".
    if ((IsInWordList(article, "<el><la><los><las>"_wl) && nextText == "que") ||
        (IsInWordList(article, "<el><la>"_wl) && nextText == "cual") ||
        (IsInWordList(article, "<los><las>"_wl) && nextText == "cuales")) {
        return true;
    }
    // Ranges such as 11 to 13 and 41 to 43 appear here and among the feminines, so words of those
    // categories fit articles of either gender.
    static const TByteSet kMasculine =
        CategoryRanges({{1, 3}, {11, 13}, {31, 33}, {41, 43}, {51, 53}, {61, 63}});
    static const TByteSet kFeminine =
        CategoryRanges({{5, 8}, {11, 13}, {35, 37}, {41, 43}, {55, 57}, {61, 63}});
    // Categories such as 2, 6 and 12 are in both number sets and therefore go with singular and
    // plural articles alike.
    static const TByteSet kSingular = SetOf<256>(
        {1, 2, 5, 6, 11, 12, 31, 32, 35, 36, 41, 42, 51, 52, 55, 56, 61, 62});
    static const TByteSet kPlural = SetOf<256>(
        {2, 3, 6, 7, 8, 12, 13, 32, 33, 36, 37, 42, 43, 52, 53, 56, 57, 62, 63});
    static const TByteSet kNeuterLo = SetOf<256>({51, 53, 61, 63});

    const TByteSet* gender = nullptr;
    const TByteSet* number = nullptr;
    if (article == "el") {
        // "el agua": a feminine noun with a stressed a takes "el".
        gender = NextStartsWithStressedA(a) ? &kFeminine : &kMasculine;
        number = &kSingular;
    } else if (IsInWordList(article, "<un><uno>"_wl)) {
        gender = &kMasculine;
        number = &kSingular;
    } else if (IsInWordList(article, "<la><una>"_wl)) {
        gender = &kFeminine;
        number = &kSingular;
    } else if (IsInWordList(article, "<los><unos>"_wl)) {
        gender = &kMasculine;
        number = &kPlural;
    } else if (IsInWordList(article, "<las><unas>"_wl)) {
        gender = &kFeminine;
        number = &kPlural;
    } else if (article == "lo") {
        // "lo" has no gender or number test; its own short list of categories decides alone.
        return (categories & kNeuterLo).any();
    } else {
        return false;
    }
    return (categories & *gender).any() && (categories & *number).any();
}

// An article at the end of the sentence has no next word and gives false, which leaves "el" with
// the masculine set.
bool TWypowiedzenieEs::NextStartsWithStressedA(int a) {
    return IsWordIndex(a + 1) && StartsWithStressedA(wordAt(a + 1).Text);
}

// p is the position of the clitic and a that of the preposition "a"; the stressed pronoun is
// expected directly after it. In "lo veo a él" these are 0, 2 and 3.
bool TWypowiedzenieEs::IsDoubledPronoun(int p, int a) {
    if (!IsWordIndex(a) || !IsWordIndex(p) || !TextIs(a, "a", false, true)) return false;
    // The clitic and the stressed pronoun after "a" that doubles it.  "me"
    // is doubled by the stressed "mí" (also written without its accent);
    // an object clitic of the third person by "él", "ella" ... as much as
    // by "usted" ("lo veo a él").
    struct Pair {
        std::string_view Clitics, Stressed;
    };
    static constexpr Pair kPairs[] = {
        {"<me>",        "<mí><mi>"_e},
        {"<te>",        "<tí><ti>"_e},
        {"<nos>",       "<nosotros><nosotras>"},
        {"<os>",        "<vosotros><vosotras>"},
        {"<lo><la>",    "<usted>"},
        {"<los><las>",  "<ustedes>"},
        {"<lo>",        "<él>"_e},
        {"<la>",        "<ella>"},
        {"<los>",       "<ellos>"},
        {"<las>",       "<ellas>"},
    };
    // Both words must match within one row. "lo" with "usted" or "él" succeeds through different
    // rows, while "lo" with "ella" finds none.
    for (const Pair& pair : kPairs) {
        if (TextInList(p, pair.Clitics) && TextInList(a + 1, pair.Stressed)) return true;
    }
    return false;
}

// The sure sign is a non-prepositional group that begins with the key "a1", and strict accepts
// nothing else. Otherwise a plain "a" will do, either just before the prepositional group that
// holds the word or at the position itself with such a group following.
bool TWypowiedzenieEs::IsPersonalAPhrase(int a, bool strict) {
    if (InNonPrepositionalPhrase(a) && TextIs(GroupFirst(a), "a1")) return true;
    if (strict) return false;
    if (InPrepositionalPhrase(a) && TextIs(GroupFirst(a) - 1, "a", false, true)) return true;
    return TextIs(a, "a", false, true) && InPrepositionalPhrase(a + 1);
}

// The word's own Person flag settles the matter before the translation is consulted. After that
// the translation's gender is tried, and its code last, where either of the two letters may stand
// anywhere.
bool TWypowiedzenieEs::TranslationIsPersonal(int a) {
    if (!IsWordIndex(a)) return false;
    TCustomWypSlowo& word = wordAt(a);
    if (word.HasFlag(WordFlag::Person)) return true;
    const int gender = word.GetTranslationGender();
    if (gender == 0 || gender == 6) return true;
    const std::string code = word.GetTranslationCode();
    return code.find_first_of("io") != std::string::npos;
}

// A false result does not mean that nothing happened: the word's text has become the key even
// then. Only an invalid position or an empty key leaves the word untouched.
bool TWypowiedzenieEs::SetHomonymKey(int a, std::string_view key) {
    if (!IsWordIndex(a) || key.empty()) return false;
    TWypSlowoEs& word = Words.WordAt(a);
    if (word.Text == key) return true;
    // Asked before SetSourceText, so that a key without an entry cannot cost the word the readings
    // it already has.
    if (!dictionariesHold(key)) {
        // The word keeps the readings and the translation of its own text;
        // the key still tells the later rules which sense was chosen.
        word.SetWordText(key);
        return false;
    }
    word.SetSourceText(key);
    return true;
}

namespace {

// The answers of dictionariesHold, kept per thread: the homonym keys are a
// handful ("de1", "que3", ...) asked for thousands of times in a text, and
// each answer costs four dictionary searches.  Forgotten as soon as any of
// the dictionaries searched is bound anew, refilled or has a line rewritten.
class THeldKeys {
public:
    // The kept answer for Key; nullptr when there is none or the
    // dictionaries changed since it was kept.
    const bool* Find(std::string_view key) {
        // Clearing and taking the new stamp belong together: without the first, old answers would
        // pass as current; without the second, every later call would empty the memory again.
        if (!TLookUpMemory::sameStamp(stamp_)) {
            held_.Clear();
            stamp_ = TLookUpMemory::currentStamp();
            return nullptr;
        }
        const auto* known = held_.Find(key, hashOf(key));
        return known ? &known->Value : nullptr;
    }
    // Files the answer under the stamp that Find last took, so Find must be called first for the
    // same key, as dictionariesHold does.
    void Keep(std::string_view key, bool held) { held_.Add(key, hashOf(key), held); }

    static THeldKeys& ForThread() {
        // Each thread fills its own memory, so no lock is needed, at the price of repeating the
        // searches once per thread.
        thread_local THeldKeys keys;
        return keys;
    }

private:
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // The keys come from the rules, not from the text; the bounds only guard
    // against a rule that makes them up.
    static constexpr std::size_t kMaxKeys = 1024;
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // The state of the dictionaries for which the answers in held_ are valid.
    TLookUpMemory::TStamp stamp_;
    TKeyedAnswers<bool> held_{kMaxKeys, kMaxBytes};
};

}  // namespace

bool TWypowiedzenieEs::dictionariesHold(std::string_view key) {
    THeldKeys& memory = THeldKeys::ForThread();
    // The test is on the pointer, not on the answer: a remembered "no" is returned as well and
    // spares the full search, which is longest for a key found nowhere.
    if (const bool* held = memory.Find(key)) return *held;
    const bool held = searchDictionariesFor(key);
    memory.Keep(key, held);
    return held;
}

// Tries the user, priority and main dictionaries in turn and stops at the first hit; one that is
// not loaded is passed over. The form references come last, and there a match suffices, whereas a
// dictionary entry must also hold at least one sub-record.
bool TWypowiedzenieEs::searchDictionariesFor(std::string_view key) {
    for (TTransSlownikGlowny* dictionary : {UserDictionary, PriorityDictionary, MainDictionary}) {
        if (!dictionary) continue;
        // Fresh options for every dictionary, since the search leaves its position in them. Index
        // may be read only after Find has succeeded, which the order of the conditions below
        // ensures.
        TZnajdzOpcje opts;
        InitFindOptions(key, false, opts);
        if (dictionary->Find(opts) && dictionary->GetEntry(opts.Index).SubRecords.Count() > 0) return true;
    }
    TZnajdzOpcje opts;
    InitFindOptions(key, false, opts);
    return FormReferences && FormReferences->Find(opts);
}

// Links the Spanish language index to createSpanish. Nothing here registers itself at start-up, so
// this has to be called before Spanish sentences are requested through their language.
void RegisterSpanishUtterance() { RegisterUtteranceClass(kSpanishLangIndex, &createSpanish); }
