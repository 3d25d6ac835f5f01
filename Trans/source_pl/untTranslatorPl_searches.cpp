// Small predicates and searches over the Polish sentence that many stages
// share: where the finite verb and the subject of a clause are, what kind of
// phrase a word stands in, whether a word stands next to a verb, which keys
// the dictionaries know, and the Polish meaning of the collocation items and
// ranges of the utterance.

#include "untTranslatorPl.h"

#include "untEngineText.h"
#include "untTransSlowniki.h"
#include "untWordLists.h"

namespace {

constexpr std::string_view kNegations = "<nie><nie1><nie2>";
// What may stand between a verb and its infinitive besides adverbs: the
// negation, "się" and the short object pronouns.
constexpr std::string_view kWordsBeforeInfinitive =
    "<nie><nie1><nie2><się><mi><ci><ci2><go><mu><jej><ją><je><nam><wam><im><nas><was><ich><cię><mię>"_e;

// Collocation items that ask for a case of the phrase: "c" and a singular
// case digit, the plural twin included.
constexpr std::string_view kCaseItems = "<c1><c2><c3><c4><c5><c6><c7>";

// Prepositions a collocation item may name with the case of the phrase
// after them ("do2").
constexpr std::string_view kPatternPrepositions =
    "<bez><beze><blisko><dla><do><gwoli><koło><kontra><ku><miast><między><mimo><na><nad><nade>"
    "<naokoło><nieopodal><o><od><ode><około><okrom><oprócz><po><pod><podczas><pode><podług><pokąd>"
    "<pomiędzy><pomimo><ponad><popod><poprzez><pośród><poza><prócz><przeciw><przeciwko><przed>"
    "<przede><przez><przeze><przy><spod><spode><spomiędzy><sponad><spopod><spośród><spoza><sprzed>"
    "<sprzede><śród><u><via><w><wbrew><we><wedle><według><wkoło><wobec><wokoło><wokół><wskutek>"
    "<wśród><wyjąwszy><wzdłuż><względem><z><za><zamiast><ze><znad><zważywszy><zza>"_e;

// Range kinds the collocations ask of the Polish utterance: the clause of
// the word.
constexpr int kClauseRangeKinds[] = {1, 2, 4, 5, 16, 17, 18};


// Nouns, verbal nouns and the pronoun categories.
const TByteSet& nominalOrPronounCategories() {
    static const TByteSet set = CategoryRanges({{1, 64}, {68, 75}, {181, 189}, {210, 210}, {216, 216}});
    return set;
}

// Adjectives and participles: the heads of a bare adjective phrase.
const TByteSet& adjectiveOrParticipleCategories() {
    static const TByteSet set = CategoryRanges({{77, 99}, {150, 170}});
    return set;
}

}  // namespace

std::string_view NegationWords() { return kNegations; }

std::string_view PatternPrepositions() { return kPatternPrepositions; }

const TByteSet& FiniteVerbCategories() {
    static const TByteSet set = CategoryRanges({{101, 141}, {144, 144}, {146, 146}, {148, 149}});
    return set;
}

const TByteSet& VerbFormCategories() {
    static const TByteSet set = CategoryRanges({{100, 149}});
    return set;
}

const TByteSet& NominalCategories() {
    static const TByteSet set = CategoryRanges({{1, 64}, {68, 75}, {181, 189}});
    return set;
}

// ---- Key setters ---------------------------------------------------------------

void TWypowiedzeniePl::SetWordKey(int a, std::string_view key) {
    if (IsWordIndex(a)) Words.WordAt(a).SetSourceText(key);
}

bool TWypowiedzeniePl::SetWordKeyFromMainDictionary(int a, std::string_view key) {
    if (!IsWordIndex(a)) return false;
    TWypSlowoPl& word = Words.WordAt(a);
    TZnaczenia& meanings = word.Meanings;
    if (meanings.Count() == 0) meanings.Add();
    TTransSlownikGlowny* dictionary = nullptr;
    int row = -1;
    for (TTransSlownikGlowny* d : {MainDictionary, PriorityDictionary}) {
        if (d && d->FindWord(key, row)) {
            dictionary = d;
            break;
        }
    }
    bool taken = false;
    for (int i = 0; i < meanings.Count();) {
        TZnaczenie& m = meanings.GetItem(i);
        if (m.IsFromUserDictionary()) {
            ++i;
        } else if (taken) {
            meanings.Delete(i);
        } else {
            taken = true;
            if (dictionary) {
                m.EntryIndex = row;
                m.Entry.CopyFrom(dictionary->GetEntry(row));
                m.Entry.RemoveHiddenMeanings();
                m.Headword = std::string(key);
                m.DictionaryKind = dictionary->Kind;
            }
            ++i;
        }
    }
    word.SourceText = std::string(key);
    return taken;
}

bool TWypowiedzeniePl::IsKnownKey(std::string_view key, bool sentenceStart) {
    // Each dictionary kind has its own search.
    const auto foundIn = [&](auto* dictionary) {
        if (!dictionary) return false;
        TZnajdzOpcje opts;
        InitFindOptions(key, sentenceStart, opts);
        return dictionary->Find(opts);
    };
    return foundIn(UserDictionary) || foundIn(FormReferences) || foundIn(MainDictionary);
}

// ---- Word predicates ---------------------------------------------------------

bool TWypowiedzeniePl::HasFlag43(int a) { return HasFlag(a, WordFlag::T); }

bool TWypowiedzeniePl::HasFlag44(int a) { return HasFlag(a, WordFlag::I); }

bool TWypowiedzeniePl::ReadingHasClassMark(int a) {
    if (!IsWordIndex(a)) return false;
    const std::string code = Words.WordAt(a).Meanings.FindGrammarCodeOfClass(WordClass::Verb);
    return !code.empty() && (code[0] == '!' || code[0] == '$' || code[0] == '6');
}

bool TWypowiedzeniePl::NominalGroupHasCategoryOfSet(int a) {
    const TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group || group->Kind == PhraseRole::E) return false;
    for (int i = group->FirstWord; i <= group->LastWord; ++i) {
        if (CategoryIn(i, nominalOrPronounCategories())) return true;
    }
    return false;
}

bool TWypowiedzeniePl::IsSubjectGroupWord(int a, bool main, bool extended, bool kind35, bool kind36,
                                          bool kind32) {
    const TCustomWypGrupa* group = groupOf(a);
    if (!group) return false;
    switch (group->Kind) {
        case PhraseRole::S:
        case PhraseRole::SC:
        case PhraseRole::SP:
        case PhraseRole::SU:
            return main;
        case PhraseRole::SD:
        case PhraseRole::SDU:
            return extended;
        case PhraseRole::SH:
            return kind35;
        case PhraseRole::SG:
            return kind36;
        case PhraseRole::SVB:
            return kind32;
        default:
            return false;
    }
}

int TWypowiedzeniePl::LastNounOfGroup(int a) {
    const TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group) return -1;
    for (int i = group->LastWord; i >= group->FirstWord; --i) {
        if (ClassIs(i, WordClass::Noun)) return i;
    }
    return -1;
}

bool TWypowiedzeniePl::NextToAuxiliary(int a) {
    int b = SkipClass(a - 1, WordClassBit(WordClass::Adverb), true);
    if (!CategoryIn(b, FiniteVerbCategories())) b = SkipNegations(a + 1, false);
    return CategoryIn(b, FiniteVerbCategories());
}

// ---- Clause searches -------------------------------------------------------

int TWypowiedzeniePl::FindClauseSubject(int a, bool main, bool extended, bool kind35, bool kind36,
                                        bool kind32) {
    int first = -1;
    int last = -1;
    GetClause(a, first, last);
    for (int i = first; first >= 0 && i <= last; ++i) {
        if (IsSubjectGroupWord(i, main, extended, kind35, kind36, kind32)) return i;
    }
    return -1;
}

bool TWypowiedzeniePl::ClauseHasSubject(int a, bool main, bool extended, bool kind35, bool kind36,
                                        bool kind32) {
    return FindClauseSubject(a, main, extended, kind35, kind36, kind32) >= 0;
}

int TWypowiedzeniePl::FindClauseVerb(int a) {
    int first = -1;
    int last = -1;
    GetClause(a, first, last);
    if (first < 0) return -1;
    // Asked for most words by several passes: the clause's words are read
    // straight, the set fetched once.
    const TByteSet& finite = FiniteVerbCategories();
    for (int i = first; i <= last && i < Words.Count(); ++i) {
        const TWypSlowoPl& w = Words.WordAt(i);
        if (InByteSet(w.Category, finite) && w.IsOutput) return i;
    }
    return -1;
}

int TWypowiedzeniePl::FindCategoryNear(int a, const TByteSet& categories, bool forwardFirst, bool inClause) {
    if (!IsWordIndex(a)) return -1;
    int first = 0;
    int last = Count() - 1;
    if (inClause) GetClause(a, first, last);
    const auto inRange = [&](int i) { return i >= first && i <= last; };
    // The searches run to the ends of the sentence; only what they find is
    // held against the range.
    const auto search = [&](bool backward) { return FindCategory(backward ? a - 1 : a + 1, categories, backward); };
    const int found = search(!forwardFirst);
    if (inRange(found)) return found;
    const int other = search(forwardFirst);
    return inRange(other) ? other : -1;
}

int TWypowiedzeniePl::FindWordWithFeaturesBackward(int a, const WordFlags& flags) {
    for (int i = a; IsWordIndex(i); --i) {
        if (HasAnyFlag(i, flags) || HasFlag(i, WordFlag::ClauseStart)) return HasAllFlags(i, flags) ? i : -1;
    }
    return -1;
}

// ---- Index walks -------------------------------------------------------------

int TWypowiedzeniePl::SkipNegations(int a, bool backward) {
    while (IsWordIndex(a) && (TextInList(a, kNegations) || ClassIs(a, WordClass::Adverb))) {
        a = backward ? a - 1 : a + 1;
    }
    return a;
}

int TWypowiedzeniePl::SkipNegationsAndAuxiliaries(int a, bool backward) {
    while (IsWordIndex(a) &&
           (TextInList(a, kNegations) || ClassIs(a, WordClass::Adverb) || InPrepositionalPhrase(a))) {
        a = backward ? a - 1 : a + 1;
    }
    return a;
}

// ---- Slots of the utterance ----------------------------------------------------

bool TWypowiedzeniePl::TestPattern(int a, std::string_view item) {
    if (IsInWordList(item, kCaseItems)) {
        return GroupCaseAgrees(a, AddPluralCaseCodes(item.substr(1)), false);
    }
    if (item.size() >= 2 && item.back() >= '1' && item.back() <= '6') {
        const std::string_view preposition = item.substr(0, item.size() - 1);
        if (IsInWordList(preposition, kPatternPrepositions)) {
            // By the time the collocations are matched, the preposition may
            // carry the digit of its sense ("na2"); the item names the word.
            return TextIs(a, preposition, false, true) &&
                   GroupCaseAgrees(a + 1, AddPluralCaseCodes(item.substr(item.size() - 1)), false);
        }
    }
    return TCustomWypowiedzenie::TestPattern(a, item);
}

void TWypowiedzeniePl::GetRange(int a, int kind, int& first, int& last) {
    for (int k : kClauseRangeKinds) {
        if (kind == k) {
            GetClause(a, first, last);
            return;
        }
    }
    TCustomWypowiedzenie::GetRange(a, kind, first, last);
}

// "chcę iść", "nie mogę nie iść", "chcę go zobaczyć", "muszę się uczyć".
int TWypowiedzeniePl::FindInfinitive(int a) {
    return InfinitiveOfVerb(a, kPolishInfinitiveCategory, kWordsBeforeInfinitive);
}

bool TWypowiedzeniePl::IsVerbHead(int a) { return InVerbGroup(a) && CategoryIn(a, FiniteVerbCategories()); }

bool TWypowiedzeniePl::IsObjectOfVerb(int a) {
    const TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group) return false;
    // Adverbs may lead the phrase ("bardzo zadowolony"); the word after
    // them must end it.
    int b = group->FirstWord;
    while (b < group->LastWord && CategoryIs(b, kPolishAdverbCategory)) ++b;
    return b == group->LastWord && CategoryIn(b, adjectiveOrParticipleCategories());
}

int TWypowiedzeniePl::FindSubjectWord(int a, bool /*allRoles*/) {
    return FindClauseSubject(a, true, true, true, true, true);
}
