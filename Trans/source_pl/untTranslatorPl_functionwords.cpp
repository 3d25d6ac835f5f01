// Polish function words are ambiguous in ways that change their Spanish
// translation: "nie" is a negation, an answer or a pronoun; "tak" an answer
// or an adverb; "czy" "whether", "or" or the question particle; "który" an
// interrogative or a relative; "wolno" "may" or "slowly".  The dictionary
// holds each reading under a numbered key ("nie1".."nie6", "który06"); the
// neighbours of the word choose the key, and the word is looked up again
// under it.

#include "untTranslatorPl.h"

#include <initializer_list>

#include "untEngineText.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr std::string_view kNeverWords =
    "<nigdy><nigdzie><nikt><nic><nikogo><nikomu><nikim><niczemu><niczego><niczym><nijak>";
// What may open a one-word answer: "A nie?", "Ale tak, ..."
constexpr std::string_view kAnswerOpeners = "<a><i><oraz><ale><ależ><albo><lecz><och><ach><o>"_e;
// Words after which "je" is the pronoun, not "jeść".
constexpr std::string_view kPronounsBeforeJe =
    "<mi><mnie><mię><ci><tobie><ciebie><cię><go><mu><jemu><ją><je><nas><nam><was><wam><im>"_e;
constexpr std::string_view kNiech = "<niech><niechaj>";
// The forms of address the Spanish "usted" stands for.
constexpr std::string_view kCourtesyForms = "<pan><pani><państwo><panowie><panie>"_e;
constexpr std::string_view kBylyForms = "<były><była><byli>"_e;
constexpr std::string_view kKtory = "<który><która><które>"_e;
constexpr std::string_view kJaki = "<jaki><jaka><jakie>";
constexpr std::string_view kSubjunctiveOpeners = "<niech><niechaj><chociaż>"_e;
constexpr std::string_view kPurposeConjunctions = "<aby><żeby><by1>"_e;
// Comparatives "im ... tym" goes with besides those of degree 1.
constexpr std::string_view kComparatives = "<bardziej><większy><lepszy><więcej><lepiej><szybciej><dalej>"_e;
// Spans of time before "temu": "rok temu", a year ago.
constexpr std::string_view kTimeSpans = "<miesiąc><rok><lata><tydzień><dzień><godzina>"_e;
constexpr std::string_view kChciec = "chcieć"_e;

// Every text the stage holds a word's own text against: the lists above
// whole (a text with brackets in it is then here wherever it is in one of
// them), and the words asked one by one.  Most words of a text are none of
// these, and one test of this list passes them by instead of some twenty.
constexpr std::string_view kResolvedTexts =
    "<niech><niechaj><były><była><byli><który><która><które><jaki><jaka><jakie>"
    "<niech><niechaj><chociaż><aby><żeby><by1>"
    "<nie><tak><je><czy><wolno><bardzo><jak><raz><chcieć><ten><im><temu>"_e;
// Part stands whole in Text, byte by byte (a search the compiler can run).
constexpr bool standsIn(std::string_view part, std::string_view text) {
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < part.size() && text[at + k] == part[k]) ++k;
        if (k == part.size()) return true;
    }
    return false;
}
static_assert(standsIn(kNiech, kResolvedTexts) && standsIn(kBylyForms, kResolvedTexts) &&
              standsIn(kKtory, kResolvedTexts) && standsIn(kJaki, kResolvedTexts) &&
              standsIn(kSubjunctiveOpeners, kResolvedTexts) && standsIn(kPurposeConjunctions, kResolvedTexts));
// The words the stage asks one by one, each behind the gate too.
constexpr bool eachStandsIn(std::initializer_list<std::string_view> words, std::string_view text) {
    for (std::string_view word : words) {
        bool found = false;
        for (std::size_t at = 0; !found && at + word.size() + 2 <= text.size(); ++at) {
            found = text[at] == '<' && text[at + word.size() + 1] == '>' && text.substr(at + 1, word.size()) == word;
        }
        if (!found) return false;
    }
    return true;
}
static_assert(eachStandsIn({"nie", "tak", "je", "czy", "wolno", "bardzo", "jak", "raz", kChciec, "ten", "im",
                            "temu"},
                           kResolvedTexts));

constexpr int kNoOutput = 0;

// Nouns, verbs and verbal nouns: what a sentence says before an
// interrogative or relative.
const TByteSet& contentWordCategories() {
    static const TByteSet set = CategoryRanges({{1, 64}, {68, 75}, {100, 149}, {181, 189}});
    return set;
}
const TByteSet& verbCategories() {
    static const TByteSet set = CategoryRanges({{101, 149}});
    return set;
}
const TByteSet& pastOrConditionalCategories() {
    static const TByteSet set = CategoryRanges({{110, 129}});
    return set;
}
const TByteSet& conditionalCategories() {
    static const TByteSet set = CategoryRanges({{123, 135}});
    return set;
}
// The readings of "były", "była", "byli" that the choice weighs: the
// adjective "former" and the past of "być".
const TByteSet& bylyReadingCategories() {
    static const TByteSet set = CategoryRanges({{81, 82}, {91, 91}, {115, 115}, {121, 122}});
    return set;
}

bool endsWithDigit(std::string_view text) { return !text.empty() && text.back() >= '0' && text.back() <= '9'; }

}  // namespace

// ---- The stage -------------------------------------------------------------------

void TWypowiedzeniePl::ResolveFunctionWords() {
    const WordClassSet modifiers = WordClassBit(WordClass::Adjective) | WordClassBit(WordClass::Adverb);
    // The count is read again at every word: a "nie5" put in is visited too.
    for (int i = 0; i < Words.Count(); ++i) {
        if (CategoryIs(i, kPolishInfinitiveCategory)) Words.WordAt(i).IncludeFlag(WordFlag::Infinitive);
        if (HasFlag(i, WordFlag::SplitNegation)) {
            Words.WordAt(i).ExcludeFlag(WordFlag::SplitNegation);
            Words.InsertWord(i, "nie5", false, false);
        }
        MarkPrepositionBeforeGroup(i);

        // A resolver may rewrite the word's text, so the list is asked
        // again after each step that may have.
        bool named = TextInList(i, kResolvedTexts);
        if (named) {
            if (TextIs(i, "nie")) {
                ResolveNegation(i);
            } else if (TextIs(i, "tak")) {
                ResolveTak(i);
            } else if (TextIs(i, "je")) {
                ResolveJe(i);
            } else if (TextInList(i, kNiech)) {
                TranslateNiech(i);
            } else if (TextInList(i, kBylyForms)) {
                ResolveBylyForms(i);
            } else if (TextIs(i, "czy")) {
                ResolveCzy(i);
            } else if (TextInList(i, kKtory)) {
                ResolveKtory(i);
            } else if (TextInList(i, kJaki)) {
                ResolveJaki(i);
            } else if (TextIs(i, "wolno")) {
                ResolveWolno(i);
            }
            named = TextInList(i, kResolvedTexts);
        }

        if (named && TextIs(i, "bardzo")) {
            if (ClassIn(i + 1, modifiers) || ClassIn(i - 1, modifiers)) {
                SetWordKey(i, "bardzo1");
            } else if (ClassIs(i - 1, WordClass::Verb) || ClassIs(i + 1, WordClass::Verb) ||
                       (TextInList(i + 1, NegationWords()) && ClassIs(i + 2, WordClass::Verb))) {
                SetWordKey(i, "bardzo2");
            }
        } else if (named && TextInList(i, kSubjunctiveOpeners)) {
            // "niech przyjdzie": the verb's Spanish is a subjunctive.
            const int v = FindCategory(i + 1, FiniteVerbCategories(), false);
            if (IsWordIndex(v) && ClauseStart(v) == ClauseStart(i)) {
                if (TCustomWypGrupa* g = groupOf(v)) {
                    g->IncludeRole(PhraseRole::SDz);
                    g->IncludeRole(PhraseRole::SE);
                }
            }
        } else if (named && TextInList(i, kPurposeConjunctions)) {
            const int j = FindCategory(i + 1, VerbFormCategories(), false);
            if (CategoryIs(j, kPolishInfinitiveCategory)) {
                // "aby pracować": "para" before an infinitive.
                SetWordKey(i, Words.WordAt(i).Text + "1");
            } else if (CategoryIn(j, pastOrConditionalCategories())) {
                if (TCustomWypGrupa* g = groupOf(j)) g->IncludeRole(PhraseRole::SDz);
            }
        } else if (named && TextIs(i, "jak")) {
            const int v = FindClauseVerb(i);
            if (v < 0 || i >= v) {
                SetWordKey(i, "jak1");
            } else {
                SetWordKey(i, TrailingTextContains("?") ? "jak2" : "jak0");
            }
        } else if (named && TextIs(i, "raz")) {
            SetWordKey(i, IsSingleWordPhrase(i) ? "raz1" : "raz2");
        } else if (CategoryIn(i, conditionalCategories()) &&
                   ((named && TextIs(i, kChciec)) || TextEquals(i, kChciec)) && IsKnownKey("chcieć2"_e, false)) {
            // "chciałbym": the polite wish.
            LookUpWordAs(i, "chcieć2"_e, "", 0);
            // The new text is asked of the list below.
            named = true;
        }

        if (named) named = TextInList(i, kResolvedTexts);
        TWypSlowoPl& word = Words.WordAt(i);
        if (endsWithDigit(word.Text) && word.Translate) {
            ResolveWordReadings(i);
            if (TextIs(i, "pod1") || TextIs(i, "w1")) word.WordClass = WordClass::Preposition;
        } else if (named && TextIs(i, "ten") && TextIs(i + 1, "sam")) {
            word.SetCategory(kNoOutput);
            if (IsKnownKey("tensam", false)) LookUpWordAs(i + 1, "tensam", "", 0);
        } else if (named && TextIs(i, "im")) {
            // "im więcej, tym lepiej": the more, the better.
            const auto comparative = [&](int k) {
                return (ClassIn(k, modifiers) && Words.WordAt(k).Degree == ComparisonDegree::Comparative) ||
                       TextInList(k, kComparatives);
            };
            const int t = FindText(i + 1, "<tym>", false, false, false);
            if (comparative(i + 1) && IsWordIndex(t) && comparative(t + 1)) {
                for (const int k : {i, t}) {
                    if (IsSingleWordPhrase(k)) Words.DeleteGroup(groupOf(k)->Index());
                }
                SetWordKey(i, "im2");
                SetWordKey(t, "tym2");
                // "im" was taken for the pronoun by its text.
                Words.WordAt(i).PronounKind = PronounPlace::None;
            }
        } else if (named && TextIs(i, "temu") && TextInList(i - 1, kTimeSpans) && GroupCaseAgrees(i - 1, "4ABD", false)) {
            if (IsSingleWordPhrase(i)) Words.DeleteGroup(groupOf(i)->Index());
            SetWordKey(i, "temu2");
            // "rok temu": the Spanish "hace" stands before the span of time
            // ("hace un año"), not after it.
            Words.MoveWord(i, GroupFirst(i - 1));
        }
    }
}

// ---- The resolvers ---------------------------------------------------------------

namespace {

// A word standing as an answer of its own: the whole utterance, after an
// opener ("A nie"), at the start before a comma ("Nie, dziękuję"), second
// after an opener before a comma, or between commas.
bool standsAsAnswer(TWypowiedzeniePl& u, int a) {
    const int count = u.Count();
    return count == 1 || (count == 2 && a == 1 && u.TextInList(0, kAnswerOpeners)) ||
           (a == 0 && u.TextIs(1, ",")) || (a == 1 && u.TextInList(0, kAnswerOpeners) && u.TextIs(2, ",")) ||
           (u.TextIs(a - 1, ",") && u.TextIs(a + 1, ","));
}

}  // namespace

void TWypowiedzeniePl::ResolveNegation(int a) {
    // Back past pronoun objects, prepositional phrases and adverbs to a
    // "nigdy", "nikt" ... the negation agrees with.
    int k = a - 1;
    while (k > 0 && !TextInList(k, kNeverWords)) {
        if (TextInList(k, ObliquePronounForms()) || ClassIs(k, WordClass::Adverb)) {
            --k;
        } else if (InPrepositionalPhrase(k)) {
            k = GroupFirst(k) - 2;
        } else {
            break;
        }
    }
    if (TextInList(k, kNeverWords)) {
        SetWordKey(a, "nie2");
        return;
    }
    int verb = a + 1;
    while (TextIs(verb, "się1"_e)) ++verb;
    if (ClassIs(verb, WordClass::Verb) && (a == 0 || !ClassIs(a - 1, WordClass::Preposition))) {
        // "nie widzę nikogo": the negation agrees with a "nikt" after it.
        bool never = false;
        for (int j = verb + 1; j <= a + 4 && IsWordIndex(j) && !ClassIs(j, WordClass::Verb) && !never; ++j) {
            never = TextInList(j, kNeverWords);
        }
        SetWordKey(a, never ? "nie2" : "nie1");
    } else if (ClassIs(a - 1, WordClass::Preposition)) {
        // "na nie": the pronoun, which stands after its preposition.
        SetWordKey(a, "nie3");
        Words.WordAt(a).WordClass = WordClass::Pronoun;
        Words.WordAt(a).PronounKind = PronounPlace::AfterPreposition;
    } else {
        SetWordKey(a, standsAsAnswer(*this, a) ? "nie6" : "nie4");
    }
}

void TWypowiedzeniePl::ResolveTak(int a) { SetWordKey(a, standsAsAnswer(*this, a) ? "tak1" : "tak2"); }

void TWypowiedzeniePl::ResolveJe(int a) {
    const bool pronoun =
        ClassIs(a - 1, WordClass::Verb) || TextInList(a - 1, kPronounsBeforeJe) || ClassIs(a + 1, WordClass::Verb);
    SetWordKey(a, pronoun ? "je1" : "je2");
    // "je" was classified as a pronoun by its text; the verb is none.
    if (!pronoun) Words.WordAt(a).PronounKind = PronounPlace::None;
}

void TWypowiedzeniePl::TranslateNiech(int a) {
    // "niech pan siada": the Spanish command to "usted" is the verb alone
    // ("siéntese").  For anyone else the Spanish wish needs its "que"
    // ("niech przyjdzie": "que venga"; "venga" alone would be a command).
    if (IsWordIndex(a) && FindTextInClause(a, kCourtesyForms, true, true) >= 0) Words.WordAt(a).IsOutput = false;
}

void TWypowiedzeniePl::ResolveBylyForms(int a) {
    // A finite verb in the stretch around the word, not beyond a
    // conjunction, a comma or a dash.
    const auto finiteVerbTowards = [&](bool backward) {
        for (int k = backward ? a - 1 : a + 1; IsWordIndex(k); k += backward ? -1 : 1) {
            if (ClassIs(k, WordClass::Conjunction) || TextIs(k, ",") || TextIs(k, "-")) return false;
            if (CategoryIn(k, FiniteVerbCategories())) return true;
        }
        return false;
    };
    const bool verb = finiteVerbTowards(false) || finiteVerbTowards(true);
    TWypSlowoPl& word = Words.WordAt(a);
    bool adjective = false;
    if (verb) {
        TCustomWypGrupa* next = groupOfLevel(a + 1, GroupLevel::Phrase);
        if (next && next->HasRole(PhraseRole::PD) && !ClassIs(a + 1, WordClass::Pronoun)) {
            const int category = TextIs(a, "były"_e) ? 81 : TextIs(a, "była"_e) ? 82 : 91;
            adjective = HaveCommonChar(GetDeterminerCaseSet(a, word.Text, category, next->Gender), next->Cases);
        }
    }
    // "były dyrektor": the former director; "były w domu": they were.
    word.ChooseMeaningByHeadword(adjective ? "były"_e : "być"_e, false);
    for (int m = 0; m < word.Meanings.Count(); ++m) {
        TZnaczenie& meaning = word.Meanings.GetItem(m);
        if (InByteSet(meaning.Category, bylyReadingCategories())) meaning.Weight = 100;
    }
}

void TWypowiedzeniePl::ResolveCzy(int a) {
    const bool verbBefore = IsWordIndex(FindCategory(a - 1, verbCategories(), true));
    const bool verbAfter = IsWordIndex(FindCategory(a + 1, verbCategories(), false));
    if (verbBefore && verbAfter && (TextIs(a - 1, ",") || ClassIs(a - 1, WordClass::Conjunction))) {
        // "nie wiem, czy przyjdzie": whether.
        SetWordKey(a, "czy2");
        return;
    }
    const WordClassSet alike =
        WordClassBit(WordClass::Adjective) | WordClassBit(WordClass::Adverb) | WordClassBit(WordClass::Numeral);
    if ((NominalGroupHasCategoryOfSet(a - 1) && NominalGroupHasCategoryOfSet(a + 1)) ||
        (ClassIn(a - 1, alike) && Words.WordAt(a - 1).Category == Words.WordAt(a + 1).Category)) {
        // "herbata czy kawa": or.
        SetWordKey(a, "czy3");
        return;
    }
    // "Czy przyjdziesz?": the question particle stays.
    if (TrailingTextContains("?") && !verbBefore) return;
    SetWordKey(a, "czy4");
}

void TWypowiedzeniePl::ResolveKtory(int a) {
    const bool contentBefore = IsWordIndex(FindCategory(a - 1, contentWordCategories(), true));
    std::string key;
    const bool afterPreposition = ClassIs(a - 1, WordClass::Preposition);
    const int d = afterPreposition ? a - 2 : a - 1;
    const TCustomWypGrupa* antecedent = groupOfLevel(d - 1, GroupLevel::Phrase);
    if (!contentBefore && TrailingTextContains("?")) {
        key = "który3"_e;
    } else if (TextIs(d, ",") && antecedent && antecedent->Gender == Gender::MasculinePersonal) {
        key = afterPreposition ? "który06"_e : "który0"_e;
    } else if (TextIs(d, ",") && antecedent) {
        key = "który1"_e;
    } else {
        key = "który4"_e;
    }
    if (IsKnownKey(key, false)) LookUpWordAs(a, key, "", 0);
}

void TWypowiedzeniePl::ResolveJaki(int a) {
    const bool contentBefore = IsWordIndex(FindCategory(a - 1, contentWordCategories(), true));
    const int d = ClassIs(a - 1, WordClass::Preposition) ? a - 2 : a - 1;
    std::string key;
    if (!contentBefore) {
        key = NominalGroupHasCategoryOfSet(a) ? "jaki0" : "jaki0S";
    } else if (TextIs(d, ",")) {
        key = InPhraseGroup(d - 1) ? "jaki2" : "jaki1";
    } else {
        key = IsSingleWordPhrase(a) ? "jaki4S" : "jaki4";
    }
    if (IsKnownKey(key, false)) LookUpWordAs(a, key, "", 0);
}

void TWypowiedzeniePl::ResolveWolno(int a) {
    int first = -1;
    int last = -1;
    GetClause(a, first, last);
    int finite = -1;
    bool infinitive = false;
    for (int k = first; k <= last; ++k) {
        // "wolno" itself may read as the predicative verb.
        if (k != a && finite < 0 && CategoryIn(k, verbCategories())) finite = k;
        infinitive = infinitive || CategoryIs(k, kPolishInfinitiveCategory);
    }
    const bool negated = TextInList(a - 1, NegationWords());
    if (finite < 0) {
        // "wolno palić": one may smoke; "nie wolno palić".
        SetWordKey(a, !infinitive ? "wolno4" : negated ? "wolno12" : "wolno11");
    } else if (TextIs(finite, "było"_e)) {
        // "(nie) wolno było": the past lies in the predicative's key.
        Words.WordAt(finite).SetCategory(kNoOutput);
        SetWordKey(a, negated || TextInList(finite - 1, NegationWords()) ? "wolno22" : "wolno21");
    } else {
        // "idzie wolno": slowly.
        SetWordKey(a, infinitive ? "wolno4" : "wolno3");
    }
}

void TWypowiedzeniePl::MarkPrepositionBeforeGroup(int a) {
    if (ClassIs(a, WordClass::Preposition) && InPhraseGroup(a + 1) && HasFlag(LastNounOfGroup(a + 1), WordFlag::TimeWord)) {
        Words.WordAt(a).IncludeFlag(WordFlag::TimeField);
    }
}
