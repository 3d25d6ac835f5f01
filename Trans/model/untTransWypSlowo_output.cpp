// The output text of a word: the translation as it goes into the page, with
// the lead word, the sub-words, the group's prepositions, the restored case
// and the related word in brackets.

#include "untTransWypSlowa.h"
#include "untTransWypSlowo.h"

#include <algorithm>
#include <iterator>

#include "untEngineSettings.h"
#include "untGenEspCzasownik.h"
#include "untGramatyka.h"
#include "untStaleApp.h"
#include "untTransGeneratory.h"
#include "untTransWypowiedzenie.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

std::string trimmed(std::string_view text) {
    static const CharSet kControlAndBlank = [] {
        CharSet set;
        for (int c = 0; c <= 0x20; ++c) set.set(static_cast<std::size_t>(c));
        return set;
    }();
    return TrimSet(text, kControlAndBlank);
}

// trimmed() of Text, in place.
void trimInPlace(std::string& text) {
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > 0x20; };
    const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
    text.erase(last, text.end());
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), kept));
}

// The trimmed text before its first blank.
std::string_view firstWordOf(std::string_view text) {
    // What trimmed() keeps is the text from the first byte above a blank to
    // the last one; the word ends at the first blank in it.
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > 0x20; };
    const auto first = std::find_if(text.begin(), text.end(), kept);
    const auto last = std::find_if(text.rbegin(), std::make_reverse_iterator(first), kept).base();
    return {first, std::find(first, last, ' ')};
}

// The related word in brackets is followed one level deep: two words that
// name each other would otherwise expand without end.
thread_local bool expandingRelatedWord = false;

class TRelatedWordExpansion {
public:
    TRelatedWordExpansion() { expandingRelatedWord = true; }
    ~TRelatedWordExpansion() { expandingRelatedWord = false; }
    TRelatedWordExpansion(const TRelatedWordExpansion&) = delete;
    TRelatedWordExpansion& operator=(const TRelatedWordExpansion&) = delete;
};

// The texts of every candidate, a repeat (equal without regard to case)
// left out: "first {second, third}", or the first alone.
std::string joinCandidateTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> distinct;
    // The small-letter form of each text kept, made once.
    std::vector<std::string> distinctLower;
    for (const std::string& text : texts) {
        std::string lower = LowerCaseCP1250(text);
        if (std::find(distinctLower.begin(), distinctLower.end(), lower) != distinctLower.end()) continue;
        distinct.push_back(text);
        distinctLower.push_back(std::move(lower));
    }
    if (distinct.empty()) return {};
    std::string joined = distinct.front();
    if (distinct.size() == 1) return joined;
    joined += " {";
    for (std::size_t i = 1; i < distinct.size(); ++i) {
        if (i > 1) joined += ", ";
        joined += distinct[i];
    }
    joined += "}";
    return joined;
}

// Front must not be a view of Text.
void putInFront(std::string& text, std::string_view front) {
    if (front.empty()) return;
    text.insert(0, 1, ' ');
    text.insert(0, front);
}

void putBehind(std::string& text, std::string_view behind) {
    if (behind.empty()) return;
    text += ' ';
    text += behind;
}

// A Polish preposition that the analysis put before the word takes its
// vowel form before the word's text ("ze szkołą"), as a preposition word of
// its own does in the adjacent-word pass.
std::string withPrepositionVowel(std::string_view preText, std::string_view text) {
    if (preText.empty()) return {};
    std::string result(preText);
    if (TargetLang != kPolishLangIndex) return result;
    const std::size_t cut = result.find_last_of(' ');
    const std::size_t start = cut == std::string::npos ? 0 : cut + 1;
    const std::string preposition = result.substr(start);
    const std::string_view next = firstWordOf(text);
    if (preposition.empty() || next.empty()) return result;
    if (!PolishPrepositionNeedsE(LowerCaseCP1250(preposition), next)) return result;
    result.replace(start, std::string::npos,
                   ApplyCaseKind(LowerCaseCP1250(preposition) + "e", CaseKind(preposition)));
    return result;
}

}  // namespace

std::string TCustomWypSlowo::BuildTranslationText(int candidate) {
    if (!IsOutput) return Text == "-" && HasFlag(WordFlag::SpacedDash) ? " " : "";
    const int index = Index();
    std::string text;
    // The generated text of candidate C, written over Into.
    const auto wordText = [&](int c, std::string& into) {
        if (Owner && index >= 0) Owner->GetWordText(index, c, into);
    };
    if (Candidates.Count() == 0) {
        wordText(0, text);
    } else {
        // The candidate's own article, read in place.
        std::string_view lead;
        if (KeepsSeveralCandidates(CurrentWorkMode())) {
            wordText(candidate, text);
            lead = Candidates.GetItem(candidate).PrefixWord;
        } else if (Candidates.Count() == 1) {
            // One candidate is its own text: no list of texts to join.
            wordText(0, text);
            lead = ChosenPrefixWord;
        } else {
            std::vector<std::string> texts;
            texts.resize(static_cast<std::size_t>(Candidates.Count()));
            for (int c = 0; c < Candidates.Count(); ++c) wordText(c, texts[static_cast<std::size_t>(c)]);
            text = joinCandidateTexts(texts);
            lead = ChosenPrefixWord;
        }
        if (!lead.empty()) {
            // A capital that was only the sentence's goes to the article in
            // front ("El perro", not "El Perro"); the sentence capital is
            // put back on the whole text below.
            if (CapitalFlag && FoundCapitalised) text = LowerFirst(text);
            std::string article = SpanishArticleFix(lead, firstWordOf(text), TargetLang);
            if (article.back() != '\'') article += ' ';
            text.insert(0, article);
        }
        putInFront(text, RareTexts().LeadWord);
    }
    putInFront(text, WordsBefore);
    putBehind(text, WordsAfter);
    putInFront(text, withPrepositionVowel(PreText, text));
    putBehind(text, PostText);
    // Without a capital to restore the case kind leaves the text as it is.
    if ((CapitalFlag || FoundAllCaps || FoundTitleCase) && StartsLower(text)) {
        text = ApplyCaseKind(text, CaseKindOfFlags(CapitalFlag, FoundAllCaps, FoundTitleCase));
    }
    if (RelatedWord >= 0 && Owner && RelatedWord < Owner->Count() && !expandingRelatedWord) {
        const TRelatedWordExpansion expansion;
        text += " (" + Owner->GetWord(RelatedWord).GetTranslationText() + ")";
    }
    return text;
}

std::string TCustomWypSlowo::GetTranslationText() { return BuildTranslationText(ChosenCandidate); }

void TCustomWypSlowo::StoreTranslationText() {
    CachedTranslation = GetTranslationText();
    TranslationStored = true;
}

void TCustomWypSlowo::AppendOutputText(std::string& out, const TPrzedPo* spacing) {
    // The stored text is the one the passes after generation rewrote ("we",
    // contractions, clitics); generating it again would lose that.
    // Generating touches neither the spacing nor the texts around the word.
    std::string generated;
    if (!TranslationStored) generated = GetTranslationText();
    const std::string& translation = TranslationStored ? CachedTranslation : generated;
    const TRareWordTexts& rare = RareTexts();
    // Most pieces are empty: an append of nothing is still a call.
    const auto add = [&out](std::string_view piece) {
        if (!piece.empty()) out += piece;
    };
    if (spacing) add(spacing->Before);
    add(AddedBefore);
    add(rare.PrefixText);
    add(translation);
    add(rare.SuffixText);
    if (spacing) add(spacing->After);
}

std::string TCustomWypSlowo::GetOutputText() {
    const int index = Index();
    std::string text;
    AppendOutputText(text, Owner && index >= 0 ? &Owner->GetSpacing(index) : nullptr);
    return text;
}

// ---------------------------------------------------------------------------
// The generated text of a word

namespace {

// What OutputFeatures records besides the features: they were stored.
constexpr std::uint8_t kFeaturesStoredMark = 49;

// An adjective part under WordFlag::PeriphrasisQualityNoun becomes the noun of its quality
// ("wysoki" -> "wysokość").
constexpr std::string_view kQualityNounRules = "ki=kość,li=lość,gi=gość,i=ość,y=ość,=ość"_e;

constexpr std::string_view kSecondPersonForms =
    "<ty><ciebie><tobą><tobie><ci><cię><twój><twojego><twojemu><twoim><twoje><twoich><wy><was>"
    "<wam><wami><wasz><waszego><waszemu><waszym><wasze><waszych><waszymi>"_e;
constexpr std::string_view kSpanishPossessives = "<mío><tuyo><suyo><nuestro><vuestro>"_e;

// Periphrases of the Polish target: a word or phrase before the generated
// parts (or a part put first), and the features the parts are then
// generated with (0, and -1 for the gender, leave a feature as collected).
// The first row whose flag the word has applies; pairs of flags that share
// a phrase are two rows.
enum class TPeriphrasisKind { Generated, Literal, FirstPart, FeaturesOnly };

struct TPeriphrasis {
    int Flag;
    TPeriphrasisKind Kind;
    std::string_view Text;
    // Written after a generated word.
    std::string_view After;
    int VerbForm;
    int Case;
    int Number;
    int Gender;
};

constexpr TPeriphrasis kPeriphrases[] = {
    {WordFlag::PeriphrasisQualityNoun,       TPeriphrasisKind::Generated,    "bycie *4",           " ",        7,  GrammaticalCase::Instrumental, 1, -1},
    {WordFlag::PeriphrasisPozbawiac,         TPeriphrasisKind::Generated,    "pozbawiać *5"_e,     " ",        9,  GrammaticalCase::Genitive,     1, -1},
    {WordFlag::PeriphrasisDotyczacy,         TPeriphrasisKind::Generated,    "dotyczący *7"_e,     " ",        9,  GrammaticalCase::Genitive,     1, -1},
    {WordFlag::PeriphrasisMozliwyDo,         TPeriphrasisKind::Generated,    "możliwy *7"_e,       " do ",     9,  GrammaticalCase::Genitive,     1, -1},
    {WordFlag::PeriphrasisDo,                TPeriphrasisKind::Literal,      "do ",                "",         9,  GrammaticalCase::Genitive,     1, -1},
    {WordFlag::PeriphrasisVerbalNoun,        TPeriphrasisKind::FeaturesOnly, "",                   "",         9,  GrammaticalCase::None,         0, -1},
    {WordFlag::PeriphrasisBycie,             TPeriphrasisKind::Generated,    "bycie *4",           " ",        7,  GrammaticalCase::Instrumental, 1, -1},
    {WordFlag::PeriphrasisMajacyCeche,       TPeriphrasisKind::Generated,    "mający *7"_e,        " cechę "_e, 9, GrammaticalCase::Genitive,     1, -1},
    {WordFlag::PeriphrasisOCharakterze,      TPeriphrasisKind::Literal,      "o charakterze ",     "",         9,  GrammaticalCase::Genitive,     1, -1},
    {WordFlag::PeriphrasisPanstwowy,         TPeriphrasisKind::FirstPart,    "państwowy *7"_e,     "",         0,  GrammaticalCase::None,         0, -1},
    {WordFlag::PeriphrasisActiveParticiple,  TPeriphrasisKind::FeaturesOnly, "",                   "",         61, GrammaticalCase::None,         0, -1},
    {WordFlag::PeriphrasisPassiveParticiple, TPeriphrasisKind::FeaturesOnly, "",                   "",         7,  GrammaticalCase::None,         0, -1},
    {WordFlag::PeriphrasisWSposobActive,     TPeriphrasisKind::Literal,      "w sposób "_e,        "",         61, GrammaticalCase::Nominative,   1, 1},
    {WordFlag::PeriphrasisWSposobPassive,    TPeriphrasisKind::Literal,      "w sposób "_e,        "",         7,  GrammaticalCase::Nominative,   1, 1},
    {WordFlag::PeriphrasisMaly,              TPeriphrasisKind::FirstPart,    "mały *7"_e,          "",         0,  GrammaticalCase::None,         0, -1},
};

// The features a word is generated with.
struct TFeatures {
    int Case = 0;
    int Number = 0;
    int Gender = -1;
    int VerbGender = -1;
    int VerbNumber = 0;
    int VerbForm = 0;
    int Person = 0;
    int SourceForm = 0;
    int Degree = 0;
    // Number and gender of a Spanish article.
    int OutNumber = 0;
    int OutGender = -1;
    int WordClass = WordClass::None;
    bool AfterPreposition = false;
    bool WantAdverb = false;
    bool NormalisePronoun = false;
    bool Negated = false;
};

int firstAboveZero(std::initializer_list<int> values) {
    for (int v : values) {
        if (v > 0) return v;
    }
    return 0;
}

int firstGender(std::initializer_list<int> values) {
    for (int v : values) {
        if (v >= 0) return v;
    }
    return -1;
}

bool hasAnyFlag(const TCustomWypSlowo& word, std::initializer_list<int> flags) {
    for (int f : flags) {
        if (word.HasFlag(f)) return true;
    }
    return false;
}

void splitPart(std::string_view part, std::string& word, std::string& code) {
    SplitAtBlankStar(part, word, code, true);
}

// The word and the code of a part as views of it, as splitPart cuts them.
struct TPartView {
    std::string_view Word;
    std::string_view Code;
};

TPartView partView(std::string_view part) {
    const std::size_t at = part.find(" *");
    if (at == std::string_view::npos) return {part, {}};
    return {part.substr(0, at), part.substr(at + 2)};
}

bool isPolishVerbPart(std::string_view code) {
    return !code.empty() && WordClassOfGrammarString(code, kPolishLangIndex, true) == WordClass::Verb;
}

// The real group of word I; -1 when ungrouped or no word.
int groupIndex(TCustomWypSlowa& list, int i) {
    if (i < 0 || i >= list.Count()) return -1;
    return list.IndexOfGroup(list.GetWord(i).GetGroup());
}

// The real group of word I; null when ungrouped or no word.  A plain read:
// the list's default group is not reset by it.
TCustomWypGrupa* realGroupOf(TCustomWypSlowa& list, int i) {
    if (i < 0 || i >= list.Count()) return nullptr;
    TCustomWypGrupa* group = list.GetWord(i).GetGroup();
    return list.IsRealGroup(group) ? group : nullptr;
}

// The group of word I: the list's reset default group when ungrouped.
TCustomWypGrupa& groupOfWord(TCustomWypSlowa& list, int i) {
    if (TCustomWypGrupa* group = realGroupOf(list, i)) return *group;
    return list.GetGroup(-1);
}

// The fields of word I; out of range those of a new word, which is what the
// list's default word holds once GetWord has reset it.  Reading them needs
// no reset of that word, a copy of every field.
const TWypSlowoPola& wordFields(TCustomWypSlowa& list, int i) {
    if (i >= 0 && i < list.Count()) return list.GetWord(i);
    return TWypSlowoPola::Pristine();
}

// The utterance whose rule primitives walk this list; null for a list that
// is not its utterance's own (a free list, a word's sub-words).
TCustomWypowiedzenie* rulesOf(TCustomWypSlowa& list) {
    return list.Owner && &list.Owner->GetWords() == &list ? list.Owner : nullptr;
}

// The searches of the innermost TSubjectSearchScope of the thread.
thread_local TSubjectSearchScope::TFound* subjectSearches = nullptr;

// What the innermost scope found on List; null when it is not List's.
TSubjectSearchScope::TFound* searchesOn(const TCustomWypSlowa& list) {
    return subjectSearches != nullptr && subjectSearches->List == &list ? subjectSearches : nullptr;
}

// The NumberClass of the nearest word at or before Word that belongs to
// Word's real group and has one; 0 when none does.
int numeralClassOfGroup(TCustomWypSlowa& list, int word) {
    const TCustomWypGrupa* group = realGroupOf(list, word);
    if (!group) return word >= 0 && word < list.Count() ? list.GetWord(word).NumberClass : 0;
    // A word of a real group names it by the group's own pointer: the walk
    // compares pointers instead of looking up each word's group index.
    for (int i = word; i >= 0 && list.GetWord(i).GetGroup() == group; --i) {
        if (const int numberClass = list.GetWord(i).NumberClass; numberClass > 0) return numberClass;
    }
    return 0;
}

// numeralClassOfGroup of the subject word Subject.  The words of a clause
// share their subject: a scope on List remembers the last one's.
int numeralClassOfSubject(TCustomWypSlowa& list, int subject) {
    TSubjectSearchScope::TFound* found = searchesOn(list);
    if (!found) return numeralClassOfGroup(list, subject);
    if (found->NumeralClassOf != subject) {
        found->NumeralClassOf = subject;
        found->NumeralClass = numeralClassOfGroup(list, subject);
    }
    return found->NumeralClass;
}

// FollowRoleChain from word W, whose group has Role.
int walkRoleChain(TCustomWypSlowa& list, TCustomWypowiedzenie& rules, int w, int level, int role,
                  bool backward) {
    TGroupLevelSet levels;
    if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) levels.set(static_cast<std::size_t>(level));
    int current = w;
    // Every step leaves the current group in the walk's direction, so the
    // walk ends at the latest at the edge of the list.
    do {
        const int next = rules.FindGroupWord(current, levels, TRoleSet{}, backward, false, true);
        if (next < 0) break;
        current = next;
    } while (groupOfWord(list, current).HasRole(role));
    return rules.GroupHead(rules.FindChainEnd(current));
}

std::string generatePolish(std::string_view entry, const TFeatures& f) {
    std::string form;
    OutputGenerators().Polish(entry, f.Case, f.Number, f.Gender, f.VerbGender, f.VerbNumber,
                              f.VerbForm, f.Person, f.Degree, f.AfterPreposition, f.WantAdverb,
                              f.NormalisePronoun, form);
    return form;
}

// The features word W is generated with for candidate C (which has parts):
// for each feature the first source that gives a value wins, a value the
// analysers forced before one derived from the words it agrees with.
TFeatures collectFeatures(TCustomWypSlowa& list, int w, int c, const TTlumaczenie& candidate) {
    TCustomWypSlowo& word = list.GetWord(w);
    // The default group of an ungrouped word is reset at the first question
    // about one; nothing asked here writes to it, so later questions read it
    // as it then stands.
    TCustomWypGrupa* ungrouped = nullptr;
    // The related words are mostly one and the same: the group asked for
    // last is kept.
    int lastAsked = -1;
    TCustomWypGrupa* lastGroup = nullptr;
    const auto groupAt = [&](int i) -> TCustomWypGrupa& {
        if (lastGroup && i == lastAsked) return *lastGroup;
        TCustomWypGrupa* group = realGroupOf(list, i);
        if (!group) {
            if (!ungrouped) ungrouped = &list.GetGroup(-1);
            group = ungrouped;
        }
        lastAsked = i;
        lastGroup = group;
        return *group;
    };
    TCustomWypGrupa& group = groupAt(w);
    // Asked first, W's own group is the default one only when W has none.
    const bool grouped = ungrouped == nullptr;
    const bool polish = TargetLang == kPolishLangIndex;
    const auto mapGender = [](int gender) { return MapCaseCode2(SourceLang, TargetLang, gender); };
    TFeatures f;

    f.VerbGender = word.ForcedVerbGender;
    f.VerbNumber = word.ForcedVerbNumber;
    int personSeed = word.ForcedPerson;
    int subject = -1;
    int head = -1;
    int subjectNumeralClass = 0;
    if (f.VerbGender < 0 || f.VerbNumber < 1) {
        list.FindSubjectWords(w, subject, head);
        if (subject >= 0) {
            const TCustomWypGrupa& s = groupAt(subject);
            if (f.VerbGender < 0) f.VerbGender = firstGender({s.SubjectGender, s.TargetGender, mapGender(s.Gender)});
            subjectNumeralClass = numeralClassOfSubject(list, subject);
        }
        if (head >= 0) {
            const TCustomWypGrupa& h = groupAt(head);
            if (f.VerbNumber < 1) {
                const int target = h.TargetNumber == 1 && h.HasRole(PhraseRole::I) ? 2 : h.TargetNumber;
                f.VerbNumber = firstAboveZero({target, h.Number});
            }
            if (personSeed < 1) personSeed = h.SubjectPerson;
        }
    }

    int genderWord = -1, numberWord = -1, caseWord = -1, personWord = -1, formWord = -1;
    list.FindRelatedWords(w, genderWord, numberWord, caseWord, personWord, formWord);
    const int caseNumeralClass =
        caseWord >= 0 && word.NumberClass == 0 ? numeralClassOfGroup(list, caseWord) : 0;

    const TWypSlowoPola& pw = wordFields(list, personWord);
    const TCustomWypGrupa& pg = groupAt(personWord);
    if (polish && subjectNumeralClass > 0) {
        f.Person = GrammaticalPerson::Impersonal;
    } else {
        f.Person = firstAboveZero({candidate.UseAltFeatures ? word.AltPerson : 0, personSeed,
                                   pw.AgreementPerson, pg.SubjectPerson, pg.Person, pw.Person,
                                   word.Person});
    }
    if (group.HasRole(PhraseRole::SG) && !groupAt(subject).HasRole(PhraseRole::I) &&
        f.VerbNumber > 0 &&
        (f.Person == GrammaticalPerson::None || f.Person == GrammaticalPerson::ThirdSingular ||
         f.Person == GrammaticalPerson::ThirdPlural)) {
        f.Person = f.VerbNumber == 1 ? GrammaticalPerson::ThirdSingular : GrammaticalPerson::ThirdPlural;
    }

    const TCustomWypGrupa& fg = groupAt(formWord);
    f.SourceForm = firstAboveZero({candidate.UseAltFeatures ? word.AltFormCode : 0, fg.SourceFormCode,
                                   fg.TenseMood, word.FormCode});
    f.VerbForm = firstAboveZero({word.ForcedVerbForm, fg.TargetVerbForm});
    if (f.VerbForm == 0) {
        f.VerbForm = MapCaseCode(SourceLang, TargetLang, f.SourceForm, f.SourceForm,
                                 word.HasFlag(WordFlag::PreteritePast));
    }

    const TCustomWypGrupa& cg = groupAt(caseWord);
    f.Case = firstAboveZero({word.ForcedCase, cg.Case, cg.CaseOfObject});

    if (group.HasRole(PhraseRole::SH) || word.HasFlag(WordFlag::SubjectNumber)) {
        f.Number = f.VerbNumber;
    } else {
        const TWypSlowoPola& nw = wordFields(list, numberWord);
        const TCustomWypGrupa& ng = groupAt(numberWord);
        f.Number = firstAboveZero({word.ForcedNumber, ng.TargetNumber, ng.Number, nw.Number});
    }
    if (group.HasRole(PhraseRole::SDU) || word.HasFlag(WordFlag::SubjectGender)) {
        f.Gender = f.VerbGender;
    } else {
        const TWypSlowoPola& gw = wordFields(list, genderWord);
        const TCustomWypGrupa& gg = groupAt(genderWord);
        f.Gender = firstGender({word.ForcedGender, gg.TargetGender, mapGender(gg.Gender), mapGender(gw.Gender)});
    }
    if (f.VerbNumber < 1) f.VerbNumber = f.Number;
    if (f.VerbGender < 0) f.VerbGender = f.Gender;
    if (f.VerbGender < 0) f.VerbGender = 0;

    if (c != 0 && word.HasFlag(WordFlag::GroupHead) && candidate.Parts.size() == 1) {
        std::string lemma, code;
        splitPart(candidate.Parts.front(), lemma, code);
        ParseGrammarFieldEx(code, TargetLang, false, f.OutNumber, f.OutGender);
    } else {
        f.OutNumber = group.OutNumber;
        f.OutGender = group.OutGender;
    }
    if (f.OutNumber < 1) f.OutNumber = f.Number;

    // After a quantity word Polish puts the counted noun in the genitive.
    if (polish && caseNumeralClass > 0 && f.Case >= 0) {
        if (caseNumeralClass == 1) {
            if (f.Case == GrammaticalCase::None || f.Case == GrammaticalCase::Nominative || f.Case == GrammaticalCase::Accusative)
                f.Case = GrammaticalCase::Genitive;
        } else if (caseNumeralClass == 2) {
            f.Case = GrammaticalCase::Genitive;
        } else if (caseNumeralClass == 3) {
            f.Case = GrammaticalCase::Genitive;
            f.Number = 1;
        }
    }

    f.Degree = word.Degree;
    // A preposition the analysis silenced ("a" of a direct object) puts no
    // preposition before the Polish word: "widzę jego", not "niego".
    const TWypSlowoPola& before = wordFields(list, w - 1);
    f.AfterPreposition = (before.WordClass == WordClass::Preposition && before.IsOutput) ||
                         word.HasFlag(WordFlag::AfterPreposition);
    const bool aloneInGroup = !grouped || (group.FirstWord == w && group.LastWord == w);
    f.NormalisePronoun = word.WordClass == WordClass::Pronoun && aloneInGroup && f.Case > GrammaticalCase::Nominative;
    f.Negated = group.NegationCount > 0 || word.HasFlag(WordFlag::PRZECZ);
    f.WantAdverb = word.HasFlag(WordFlag::AdverbWanted);
    f.WordClass = candidate.MeaningIndex == 0 ? word.WordClass
                                              : word.Meanings.GetItem(candidate.MeaningIndex).WordClass;
    return f;
}

// The periphrasis the analysers asked for with a flag of the word (Polish
// target): the text put before the parts; Parts and the features change as
// the periphrasis needs.  The periphrasis word itself is generated with the
// features as they were collected.  Parts points at the candidate's own
// parts; a periphrasis that changes them changes a copy in Changed and
// points Parts there.
std::string applyPeriphrasis(const TCustomWypSlowo& word, const std::vector<std::string>*& parts,
                             std::vector<std::string>& changed, TFeatures& f) {
    // Most words ask for no periphrasis: one test of all the marks at once.
    static const WordFlags kPeriphrasisMarks = [] {
        WordFlags marks;
        for (const TPeriphrasis& p : kPeriphrases) marks.set(static_cast<std::size_t>(p.Flag));
        return marks;
    }();
    if ((word.Flags & kPeriphrasisMarks).none()) return {};
    const auto changeable = [&]() -> std::vector<std::string>& {
        if (parts != &changed) {
            changed = *parts;
            parts = &changed;
        }
        return changed;
    };
    if (word.HasFlag(WordFlag::PeriphrasisQualityNoun) && parts->size() == 1) {
        std::string lemma, code;
        splitPart(parts->front(), lemma, code);
        if (code == "7" && (EndsWith(lemma, "i") || EndsWith(lemma, "y"))) {
            std::string noun = lemma;
            ApplySuffixRules(lemma, kQualityNounRules, noun);
            changeable().front() = noun + " *3";
            return {};
        }
    }
    for (const TPeriphrasis& p : kPeriphrases) {
        if (!word.HasFlag(p.Flag)) continue;
        std::string prefix;
        switch (p.Kind) {
            case TPeriphrasisKind::Generated: prefix = generatePolish(p.Text, f) + std::string(p.After); break;
            case TPeriphrasisKind::Literal: prefix = p.Text; break;
            case TPeriphrasisKind::FirstPart: {
                std::vector<std::string>& own = changeable();
                own.insert(own.begin(), std::string(p.Text));
                break;
            }
            case TPeriphrasisKind::FeaturesOnly: break;
        }
        if (p.VerbForm > 0) f.VerbForm = p.VerbForm;
        if (p.Case > 0) f.Case = p.Case;
        if (p.Number > 0) f.Number = p.Number;
        if (p.Gender >= 0) f.Gender = p.Gender;
        return prefix;
    }
    return {};
}

// The forms of the candidate's parts joined by blanks (untrimmed), written
// over Text.
void generateParts(TCustomWypSlowa& list, int w, const TTlumaczenie& candidate, TFeatures& f,
                   std::string& text) {
    TCustomWypSlowo& word = list.GetWord(w);
    const TEngineSettings& settings = EngineSettings();
    // The candidate's parts are read in place; only a rule that rewrites
    // them works on a copy.
    const std::vector<std::string>* partsRead = &candidate.Parts;
    std::vector<std::string> changed;
    text.clear();
    std::string form;
    if (TargetLang == kPolishLangIndex) {
        text = applyPeriphrasis(word, partsRead, changed, f);
        const std::vector<std::string>& parts = *partsRead;
        bool previousIsVerb = false;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const TPartView part = partView(parts[k]);
            // A part's word class matters only to the part after it.
            const bool isVerb = parts.size() > 1 && isPolishVerbPart(part.Code);
            std::string_view entry = parts[k];
            if (part.Word == "się"_e && parts.size() > 1) {
                if (EndsWith(text, " się "_e)) {
                    previousIsVerb = isVerb;
                    continue;
                }
                entry = part.Word;
            } else if (previousIsVerb && !isVerb) {
                // What follows a verb in the entry is governed by it and
                // stays as the dictionary writes it.
                entry = part.Word;
            }
            previousIsVerb = isVerb;
            if (k == 0 && settings.ImperativProsze && f.VerbForm == 5 && f.Person == GrammaticalPerson::SecondPlural) {
                f.VerbForm = 27;
                if (!word.HasFlag(WordFlag::SpacedDash) && !word.HasFlag(WordFlag::NoProsze)) text += "proszę "_e;
            }
            form.clear();
            OutputGenerators().Polish(entry, f.Case, f.Number, f.Gender, f.VerbGender, f.VerbNumber, f.VerbForm,
                                      f.Person, f.Degree, f.AfterPreposition, f.WantAdverb, f.NormalisePronoun,
                                      form);
            if (SourceLang == kSpanishLangIndex && settings.EsTyWyZWielkiej &&
                IsInWordList(form, kSecondPersonForms)) {
                form = Capitalize(form, false);
            }
            if (!form.empty()) {
                text += form;
                text += ' ';
            }
        }
        return;
    }

    const bool latinAmerican = TargetLang == kSpanishLangIndex && settings.TekstWyjsciowy == 1;
    if (latinAmerican) {
        if (f.Person == GrammaticalPerson::SecondPlural) {
            f.Person = GrammaticalPerson::ThirdPlural;
            if (f.VerbForm == 10) f.VerbForm = 6;
        }
        changed = candidate.Parts;
        partsRead = &changed;
        std::string previousWord;
        for (std::string& part : changed) {
            std::string lemma, code;
            splitPart(part, lemma, code);
            const std::string rewritten = LatinAmericanSpanish(lemma, previousWord, word.SourceText, 1);
            previousWord = lemma;
            part = code.empty() ? rewritten : rewritten + " *" + code;
        }
    }
    // Moving a code needs two parts or more.
    if (partsRead->size() >= 2) {
        if (partsRead != &changed) {
            changed = *partsRead;
            partsRead = &changed;
        }
        MoveCodeToLeadingVerb(changed);
    }
    const std::vector<std::string>& parts = *partsRead;
    const auto spanish = [&](std::string_view lemma, std::string_view code) {
        return OutputGenerators().Spanish(lemma, code, f.Gender, f.Number, f.Case, f.Person,
                                          f.VerbForm, f.VerbGender, f.VerbNumber, f.Negated,
                                          f.AfterPreposition, word.TransitivityCode);
    };
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const TPartView part = partView(parts[k]);
        TPartView possessive;
        if (k == 0 && parts.size() == 2) possessive = partView(parts[1]);
        if (k == 0 && parts.size() == 2 && part.Word == "el" && IsInWordList(possessive.Word, kSpanishPossessives)) {
            // "el mío": the article agrees with the word, the possessive is
            // generated as an adjective.
            text += OutputGenerators().SpanishArticle(1, f.Number, f.Gender);
            text += ' ';
            form = spanish(possessive.Word, "96");
            ++k;
        } else if (word.HasFlag(WordFlag::QuestionWord)) {
            form = spanish(AccentInterrogative(part.Word), part.Code);
        } else {
            form = spanish(part.Word, part.Code);
        }
        if (!form.empty()) {
            text += form;
            text += ' ';
        }
    }
}

}  // namespace

void MoveCodeToLeadingVerb(std::vector<std::string>& Parts) {
    if (Parts.size() < 2) return;
    std::string firstLemma, firstCode, lastLemma, lastCode;
    splitPart(Parts.front(), firstLemma, firstCode);
    splitPart(Parts.back(), lastLemma, lastCode);
    const bool verbCode = !lastCode.empty() && lastCode[0] >= '4' && lastCode[0] <= '6';
    if (!verbCode || !firstCode.empty() || IsSpanishInfinitive(lastLemma) || !IsSpanishInfinitive(firstLemma))
        return;
    Parts.front() = firstLemma + " *" + lastCode;
    Parts.back() = lastLemma;
}

void TCustomWypSlowa::GetWordText(int w, int c, std::string& text) {
    text.clear();
    if (w < 0 || w >= Count()) return;
    TCustomWypSlowo& word = GetWord(w);
    if (!word.IsOutput) return;
    if (c < 0 || c >= word.Candidates.Count()) {
        text = ApplyCaseKind(word.Text, CaseKindOfFlags(word.FoundCapitalised, word.FoundAllCaps,
                                                        word.FoundTitleCase));
        word.Language = SourceLang;
        return;
    }
    TTlumaczenie& candidate = word.Candidates.GetItem(c);
    if (candidate.FixedText.empty() && candidate.Parts.empty()) return;
    // A candidate text goes out in the target language's code page, also
    // when an earlier call sent the word out untranslated.
    word.Language = TargetLang;
    candidate.ClearGenerationTexts();

    TFeatures features;
    bool subWordsGenerated = false;
    std::string subWords;
    if (!candidate.FixedText.empty()) {
        text = candidate.FixedText;
        // The article of a group that starts with a fixed text ("los 5
        // perros") agrees with the group.
        const TCustomWypGrupa& own = groupOfWord(*this, w);
        features.OutNumber = own.OutNumber;
        features.OutGender = own.OutGender;
        if (c == 0) {
            GetSubWordsText(w, 1, 1, 1, subWords);
            subWordsGenerated = true;
        }
    } else {
        features = collectFeatures(*this, w, c, candidate);
        generateParts(*this, w, candidate, features, text);
        word.OutputFeatures = TOutputFeatures{features.Number, features.VerbNumber, features.Gender,
                                              features.Degree, features.Case, features.Person,
                                              features.SourceForm, features.VerbForm,
                                              static_cast<std::uint8_t>(features.WordClass),
                                              kFeaturesStoredMark};
        trimInPlace(text);
    }

    if (TargetLang == kSpanishLangIndex && word.Degree > 0) text.insert(0, "más "_e);
    if (word.FoundCapitalised) {
        text = ApplyCaseKind(text, CaseKindOfFlags(word.FoundCapitalised, word.FoundAllCaps,
                                                   word.FoundTitleCase));
    }
    const int group = groupIndexOfWord(w);
    if (TargetLang == kSpanishLangIndex && group >= 0 && GetGroup(group).FirstWord == w) {
        candidate.PrefixWord = OutputGenerators().SpanishArticle(
            GetGroup(group).ArticleKind, features.OutNumber, features.OutGender);
    }
    const TRareWordTexts& rare = word.RareTexts();
    if (!word.NotesA.empty() || !rare.TextBefore.empty()) {
        std::string notesBefore;
        for (const std::string& line : word.NotesA) notesBefore += line;
        notesBefore += rare.TextBefore;
        text.insert(0, notesBefore);
    }
    text += rare.TextAfter;
    for (const std::string& line : word.NotesB) text += line;
    if (subWordsGenerated) {
        (word.SubWordsAfter ? word.WordsAfter : word.WordsBefore) = trimmed(subWords);
    }
    if (c == word.ChosenCandidate) {
        word.TakeCandidateTexts(candidate);
        GroupEdgeTexts(w, word.PreText, word.PostText);
    }
}

void TCustomWypSlowa::GetSubWordsText(int w, int number, int gender, int caseCode, std::string& text) {
    text.clear();
    if (w < 0 || w >= Count()) return;
    TCustomWypSlowa* subWords = GetWord(w).SubWords.get();
    if (!subWords) return;
    for (int i = 0; i < subWords->Count(); ++i) {
        TCustomWypSlowo& sub = subWords->GetWord(i);
        const int category = sub.Category;
        if (InRange(category, 1, 49)) {
            // A noun beside the word stands in the genitive, in the gender
            // of its own translation; a plural-only noun in the plural.
            sub.ForcedCase = GrammaticalCase::Genitive;
            const int translationGender = sub.GetTranslationGender();
            if (translationGender == 5 || translationGender == 6) {
                sub.ForcedNumber = 2;
                sub.ForcedGender = translationGender == 5 ? 1 : 0;
            } else {
                sub.ForcedGender = translationGender;
            }
        } else if (InRange(category, 98, 150)) {
            sub.FormCode = 50;
            sub.ForcedCase = GrammaticalCase::Genitive;
        } else if (InRange(category, 50, 90) || InRange(category, 160, 169) ||
                   InRange(category, 171, 179) || InRange(category, 191, 195)) {
            sub.ForcedNumber = number;
            sub.ForcedGender = gender;
            sub.ForcedCase = caseCode;
        }
        sub.ExpandMeanings();
        sub.BuildTranslations();
        sub.StoreTranslationText();
    }
    for (int i = 0; i < subWords->Count(); ++i) text += subWords->GetWord(i).CachedTranslation + " ";
}

void TCustomWypSlowa::StoreTranslationTexts() {
    // Storing the texts changes no word's flags or group, which the shared
    // subject search relies on.
    const TSubjectSearchScope subjects(*this);
    for (int i = 0; i < Count(); ++i) GetWord(i).StoreTranslationText();
}

TSubjectSearchScope::TSubjectSearchScope(const TCustomWypSlowa& list) : previous_(subjectSearches) {
    found_.List = &list;
    subjectSearches = &found_;
}

TSubjectSearchScope::~TSubjectSearchScope() { subjectSearches = previous_; }

void TCustomWypSlowa::FindSubjectWords(int w, int& subject, int& head) {
    subject = -1;
    head = -1;
    TCustomWypowiedzenie* rules = rulesOf(*this);
    if (!rules || w < 0 || w >= Count()) return;
    TSubjectSearchScope::TFound* found = searchesOn(*this);
    // An ungrouped word's default group, as a reset leaves it, has no role:
    // asking it would only reset it once more.
    const TCustomWypGrupa* own = realGroupOf(*this, w);
    const auto inSubjectGroup = [&](int i) {
        const TCustomWypGrupa* group = i == w ? own : realGroupOf(*this, i);
        return group && group->IsSubjectRole();
    };
    const auto startsClause = [&](int i) { return i == 0 || GetWord(i).HasFlag(WordFlag::ClauseStart); };
    // The start of the clause before word I (I itself counts when At).
    const auto clauseStartFrom = [&](int i) {
        while (i > 0 && !GetWord(i).HasFlag(WordFlag::ClauseStart)) --i;
        return i < 0 ? 0 : i;
    };

    int p = w;
    if (own && own->HasRole(PhraseRole::DN)) {
        while (!inSubjectGroup(p) && p + 1 < Count() && !GetWord(p + 1).HasFlag(WordFlag::ClauseStart)) ++p;
    } else {
        // A walk from a word at or before W that is known went on from
        // there as this one would.
        const int known = found && found->WalkedFrom >= 0 && found->WalkedFrom <= w ? found->WalkedFrom : -1;
        while (p != known && !inSubjectGroup(p) && !startsClause(p)) --p;
        if (p == known) p = found->WalkEnd;
        if (found) {
            found->WalkedFrom = w;
            found->WalkEnd = p;
        }
    }

    // A clause that continues an earlier one: its subject is found there.
    const auto continues = [&](int i) {
        return hasAnyFlag(GetWord(i), {WordFlag::ContinuesClause, WordFlag::ContinuesClauseBeforeLast,
                                       WordFlag::ContinuesMarkedClause});
    };
    if (continues(p)) {
        int q = clauseStartFrom(p);
        bool found = true;
        while (continues(q)) {
            if (q == 0) {
                found = false;
                break;
            }
            int n = clauseStartFrom(q - 1);
            const TCustomWypSlowo& qWord = GetWord(q);
            if (n != 0 && (qWord.HasFlag(WordFlag::ContinuesClauseBeforeLast) ||
                           (qWord.HasFlag(WordFlag::ContinuesMarkedClause) &&
                            hasAnyFlag(GetWord(n), {WordFlag::NS1, WordFlag::NS2})))) {
                n = clauseStartFrom(n - 1);
            }
            q = n;
        }
        if (found) {
            for (int i = q; i < Count() && (i == q || !GetWord(i).HasFlag(WordFlag::ClauseStart)); ++i) {
                if (inSubjectGroup(i)) {
                    p = i;
                    break;
                }
            }
        }
    }

    // A subject found for P before was found in P's subject group.
    if (found && found->SubjectOf == p) {
        subject = found->Subject;
        head = found->Head;
        return;
    }
    if (!inSubjectGroup(p)) return;
    int gender = -1, number = -1, caseWord = -1, person = -1, form = -1;
    FindRelatedWords(rules->GroupHead(p), gender, number, caseWord, person, form);
    subject = gender;
    head = number;
    if (found) {
        found->SubjectOf = p;
        found->Subject = subject;
        found->Head = head;
    }
}

void TCustomWypSlowa::FindRelatedWords(int w, int& genderWord, int& numberWord, int& caseWord,
                                       int& personWord, int& formWord) {
    genderWord = numberWord = caseWord = personWord = formWord = -1;
    TCustomWypowiedzenie* rules = rulesOf(*this);
    const TCustomWypGrupa* own = rules ? realGroupOf(*this, w) : nullptr;
    if (!own) return;
    // The roles a search follows, and the one that carries the chain on to
    // a later group.
    static const TRoleSet kChainRoles = [] {
        TRoleSet roles;
        for (const int role : {PhraseRole::AD, PhraseRole::G, PhraseRole::GD, PhraseRole::M, PhraseRole::GC,
                               PhraseRole::WD, PhraseRole::E, PhraseRole::W, PhraseRole::WC, PhraseRole::Y,
                               PhraseRole::O, PhraseRole::OD, PhraseRole::SU, PhraseRole::SVB, PhraseRole::DVB}) {
            roles.set(static_cast<std::size_t>(role));
        }
        return roles;
    }();
    // Most groups play none of them: the chain ends at the word, and every
    // search starts and stays there.
    if (!own->HasAnyRole(kChainRoles)) {
        genderWord = numberWord = caseWord = personWord = formWord = w;
        return;
    }
    genderWord = numberWord = caseWord = personWord = formWord = rules->FindChainEnd(w);
    // The chain backward, else the chain forward.  The walks only read the
    // list, so the group of a word stays what it was for the whole search:
    // one look serves the questions about the same word in a row.
    int lookedAt = -1;
    const TCustomWypGrupa* lookedAtGroup = nullptr;
    const auto refine = [&](int& target, int from, int level, int backwardRole, int forwardRole) {
        if (!lookedAtGroup || from != lookedAt) {
            lookedAtGroup = &groupOfWord(*this, from);
            lookedAt = from;
        }
        const TCustomWypGrupa& group = *lookedAtGroup;
        int found = -1;
        if (group.HasRole(backwardRole)) {
            found = walkRoleChain(*this, *rules, from, level, backwardRole, true);
            if (found < 0) found = FollowRoleChain(from, level, forwardRole, false);
        } else if (group.HasRole(forwardRole)) {
            found = walkRoleChain(*this, *rules, from, level, forwardRole, false);
        }
        if (found >= 0) target = found;
    };

    int agreement = -1;
    refine(agreement, w, GroupLevel::Phrase, PhraseRole::G, PhraseRole::GD);
    if (agreement >= 0) genderWord = numberWord = caseWord = agreement;
    refine(genderWord, genderWord, GroupLevel::Phrase, PhraseRole::M, PhraseRole::GC);
    refine(numberWord, numberWord, GroupLevel::Phrase, PhraseRole::WD, PhraseRole::E);
    refine(caseWord, caseWord, GroupLevel::Phrase, PhraseRole::W, PhraseRole::WC);

    int verb = -1;
    refine(verb, w, GroupLevel::Verb, PhraseRole::Y, PhraseRole::O);
    if (verb >= 0) personWord = formWord = verb;
    refine(personWord, personWord, GroupLevel::Verb, PhraseRole::OD, PhraseRole::SU);
    refine(formWord, formWord, GroupLevel::Verb, PhraseRole::SVB, PhraseRole::DVB);
}

int TCustomWypSlowa::FollowRoleChain(int w, int level, int role, bool backward) {
    TCustomWypowiedzenie* rules = rulesOf(*this);
    if (!rules || !groupOfWord(*this, w).HasRole(role)) return -1;
    return walkRoleChain(*this, *rules, w, level, role, backward);
}

void TCustomWypSlowa::GroupEdgeTexts(int w, std::string& before, std::string& after) {
    before.clear();
    after.clear();
    const int g = groupIndex(*this, w);
    if (g < 0 || !GetWord(w).IsOutput) return;
    const TCustomWypGrupa& group = GetGroup(g);
    // Most groups carry no such texts: then no word of theirs gets one.
    if (group.PrepositionTexts.empty() && group.FollowingTexts.empty()) return;
    int first = -1;
    int last = -1;
    for (int i = group.FirstWord; i <= group.LastWord && i < Count(); ++i) {
        if (i < 0 || !GetWord(i).IsOutput) continue;
        if (first < 0) first = i;
        last = i;
    }
    const auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            if (!text.empty()) text += ' ';
            text += line;
        }
        return trimmed(text);
    };
    if (w == first) before = joined(group.PrepositionTexts);
    if (w == last) after = joined(group.FollowingTexts);
}
