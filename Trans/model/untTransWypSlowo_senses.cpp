// The choice among a word's readings: which meaning is taken, which
// sub-record (sense) of each entry is read, which translations of that sense
// are selected, how the readings are narrowed before the output, and the
// translation candidates built from what is left.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "untEngineSettings.h"
#include "untEngineText.h"
#include "untNumberWords.h"
#include "untStaleApp.h"
#include "untTransSlownikiTypy.h"
#include "untTransSlownikSlowo.h"
#include "untTransWypSlowa.h"
#include "untTransWypSlowo.h"
#include "untWordLists.h"

namespace {

// The time subject field ("cz"), added for a word in a phrase about time.
constexpr int kExtraSubject = 61;

// The qualifier tags of verb senses: the senses taken with "sobie" (kupić
// sobie, comprarse), reflexive ones, and the two kinds of impersonal ones.
constexpr std::string_view kSobieTags = "<*T><*C>";
constexpr std::string_view kReflexiveTags = "<*r><*ř>"_e;
constexpr std::string_view kSpecialVerbTags = "<*T><*r><*ř><*‰><*C>"_e;
// The label of a reflexive verb sense.
constexpr std::string_view kReflexiveLabel = "66";

// Polish pronouns without a grammar code that agree as neuter singular.
constexpr std::string_view kNeuterPronouns = "<wszystko><nic><to><tamto><co>";
// Polish nouns ending so are verbal nouns, and verbal nouns are neuter.
constexpr std::string_view kVerbalNounEndings = "anie,enie";
// The grammar code of a pronoun, whose gender the code does not give.
constexpr std::string_view kPronounCode = "90";
// The grammar code of an adjective, which an ordinal numeral declines as.
constexpr std::string_view kOrdinalCode = " *7";

// Frequent words whose first translation is right often enough that the
// simplified modes offer no other.
constexpr std::string_view kPolishFrequentWords =
    "<i><na><ten><być><do><on><że><a><ja><ona><od><lub><mieć><ale><móc><gdy><już><tylko>"
    "<inny><dzień><oni><dla><ty><lecz><jeden><rzec><oko><chcieć><chwila><ręka><albo>"
    "<powiedzieć><jeszcze><czas><taki><wiedzieć><praca><mój><twój><nasz><wasz><głowa><u>"
    "<kto><rzecz><więc><widzieć><zobaczyć><osoba><rok><tu><tutaj><tam><dom><jednak>"
    "<człowiek><ludzie><bo><dwa><teraz><musieć><myśleć><serce>"_e;
constexpr std::string_view kSpanishFrequentWords = "";

constexpr int kNoGender = 255;

bool isPolish(std::uint8_t lang) { return lang == kPolishLangIndex; }

// A translation's marks of the two partners of a verb pair: a perfective
// partner is written as a plain tag variant, an imperfective one as a tag
// variant that shows its mark.
bool isPerfectivePartner(const TTransSlownikZnaczenie& t) { return t.HiddenVariant; }
bool isImperfectivePartner(const TTransSlownikZnaczenie& t) { return t.ShownVariant; }

bool hasTag(const TTransSlownikPodrekord& record, std::string_view tags) {
    return IsInWordList(record.Qualifier, tags);
}

int labelClass(const TTransSlownikPodrekord& record) { return LabelWordClass(record.Label, SourceLang); }

// Outside the single-sense modes: whether the pruning of sub-records keeps
// Record of Meaning, whose category allows its own classes and AlsoAllowed.
bool senseAllowed(const TZnaczenie& meaning, const TTransSlownikPodrekord& record, WordClassSet alsoAllowed) {
    const WordClassSet allowed = alsoAllowed | FeatureBitsOfCode(meaning.Category, SourceLang);
    return (WordClassBit(labelClass(record)) & allowed) != 0;
}

// Whether the steps of ExpandMeanings may leave a word with readings
// without any.  Only two of them can drop the last reading: the pruning of
// sub-records, and the automatic modes' pruning after a profile hit, which
// needs a user reading.  The single-sense pruning always keeps a sense; the
// other keeps a reading with an allowed sense that no heavier duplicate
// pushes out first.  A "no" spares the copy the fall-back would need.
// Heavier is the same reading as Lighter (the same line, the same category)
// found again with a heavier weight: Lighter counts only through it.
bool isLighterDuplicate(const TZnaczenie& lighter, const TZnaczenie& heavier) {
    return heavier.DictionaryKind == lighter.DictionaryKind && heavier.EntryIndex == lighter.EntryIndex &&
           heavier.Category == lighter.Category && heavier.Weight > lighter.Weight;
}

bool mayLoseEveryReading(TZnaczenia& meanings, WordClassSet alsoAllowed) {
    const int count = meanings.Count();
    for (int i = 0; i < count; ++i) {
        if (meanings.GetItem(i).IsFromUserDictionary()) return true;
    }
    if (KeepsSingleSense(CurrentWorkMode())) return false;
    for (int i = 0; i < count; ++i) {
        const TZnaczenie& m = meanings.GetItem(i);
        const TTransSlownikPodrekordy& records = m.Entry->SubRecords;
        bool kept = false;
        for (int r = 0; r < records.Count() && !kept; ++r) kept = senseAllowed(m, *records.GetItem(r), alsoAllowed);
        if (!kept) continue;
        bool outweighed = false;
        for (int j = 0; j < count && !outweighed; ++j) {
            outweighed = j != i && isLighterDuplicate(m, meanings.GetItem(j));
        }
        if (!outweighed) return false;
    }
    return true;
}

using main_format::trimmedView;

// A code without its star, trimmed; a view of Code.
std::string_view withoutStar(std::string_view code) {
    std::string_view c = trimmedView(code);
    if (!c.empty() && c.front() == '*') c.remove_prefix(1);
    return trimmedView(c);
}

// The word of a candidate part "word *code"; a view of Part.
std::string_view partWord(std::string_view part) {
    const std::size_t star = part.find(" *");
    return trimmedView(star == std::string_view::npos ? part : part.substr(0, star));
}

// The code of a candidate part, without its star; '' when it has none.  A
// view of Part.
std::string_view partCode(std::string_view part) {
    const std::size_t star = part.find(" *");
    return star == std::string_view::npos ? std::string_view() : withoutStar(part.substr(star + 1));
}

std::string partsText(const TTlumaczenie& candidate) {
    std::string text;
    for (const std::string& part : candidate.Parts) {
        if (!text.empty()) text += ' ';
        text += part;
    }
    return main_format::trimmed(text);
}

bool isGender(int gender, std::uint8_t lang) {
    return gender >= 0 && gender != kNoGender && gender <= (isPolish(lang) ? 4 : 3);
}

// The number and gender of a target word's code; Gender -1 when the code
// gives none.
void numberAndGender(std::string_view code, int& number, int& gender) {
    int n = 0, g = kNoGender;
    ParseGrammarFieldEx(code, TargetLang, true, n, g);
    number = n;
    gender = isGender(g, TargetLang) ? g : -1;
}

// Whether a translation of any sense of the reading has a government item
// for the preposition (or for no preposition, when it is empty).
bool readingGovernsPreposition(const TZnaczenie& meaning, std::string_view preposition) {
    const TTransSlownikPodrekordy& records = meaning.Entry->SubRecords;
    for (int r = 0; r < records.Count(); ++r) {
        const TTransSlownikZnaczenia& translations = records.GetItem(r)->Meanings;
        for (int t = 0; t < translations.Count(); ++t) {
            const TTransSlownikRekcje& governments = translations.GetItem(t)->Government;
            for (int g = 0; g < governments.Count(); ++g) {
                if (governments.GetItem(g)->SourcePreposition == preposition) return true;
            }
        }
    }
    return false;
}

}  // namespace

int LabelWordClass(std::string_view label, std::uint8_t lang) {
    // The labels are short codes, each kept as one number of its bytes; a
    // longer one is asked about directly.
    if (label.size() > sizeof(std::uint64_t)) return WordClassOfGrammarString(label, lang, true);
    std::uint64_t key = 0;
    for (const char c : label) key = key << 8 | static_cast<unsigned char>(c);
    // The length and the language complete the key (a NUL byte adds
    // nothing to the number); the top bit marks a place in use.
    const auto tag = static_cast<std::uint16_t>(1u << 15 | unsigned{lang} << 4 | label.size());
    struct TKept {
        std::uint64_t Key;
        std::uint16_t Tag;
        int Class;
    };
    // Each label has one place, by its hash; another label that comes to
    // the same place takes it over.
    thread_local std::array<TKept, 64> kept{};
    TKept& place = kept[((key + tag) * 0x9E3779B97F4A7C15u) >> 58];
    if (place.Tag == tag && place.Key == key) return place.Class;
    place = TKept{key, tag, WordClassOfGrammarString(label, lang, true)};
    return place.Class;
}

// ---------------------------------------------------------------------------
// Choice of a meaning by class and category

bool TCustomWypSlowo::ChooseMeaningOfClass(int wordClass) {
    // No category code reads as class 15, so a category never needs
    // adjusting to the class asked for; the class itself is never chosen.
    if (wordClass == WordClass::None || wordClass == 15) return false;
    for (int i = 0; i < Meanings.Count(); ++i) {
        const TZnaczenie& m = Meanings.GetItem(i);
        if ((FeatureBitsOfCode(m.Category, SourceLang) & WordClassBit(wordClass)) == 0) continue;
        SourceText = m.Headword;
        SetCategory(m.Category);
        if (i != 0) Meanings.Move(i, 0);
        MeaningChosen = true;
        return true;
    }
    return false;
}

void TCustomWypSlowo::WeightCategories(const TByteSet& categories, int weight) {
    for (int i = 0; i < Meanings.Count(); ++i) {
        TZnaczenie& m = Meanings.GetItem(i);
        if (InByteSet(m.Category, categories)) m.Weight = weight;
    }
    // Adjacent swaps only of a strictly lighter meaning before a heavier one:
    // meanings of equal weight keep the order the dictionaries gave them.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int j = Meanings.Count() - 1; j > 0; --j) {
            if (Meanings.GetItem(j - 1).Weight < Meanings.GetItem(j).Weight) {
                Meanings.Move(j, j - 1);
                swapped = true;
            }
        }
    }
}

void TCustomWypSlowo::RecodeCategories(const TByteSet& categories, int category) {
    for (int i = 0; i < Meanings.Count(); ++i) {
        TZnaczenie& m = Meanings.GetItem(i);
        if (InByteSet(m.Category, categories)) m.Category = category;
    }
}

bool TCustomWypSlowo::HasMeaningOfClass(int wordClass) const {
    auto& meanings = const_cast<TZnaczenia&>(Meanings);
    for (int i = 0; i < meanings.Count(); ++i) {
        if (FeatureBitsOfCode(meanings.GetItem(i).Category, SourceLang) & WordClassBit(wordClass))
            return true;
    }
    return false;
}

bool TCustomWypSlowo::MeaningMatchesProfile(int row) {
    if (row < 0 || row >= Meanings.Count()) return false;
    const TCategorySet& active = EngineSettings().ActiveCategories;
    const TTransSlownikSlowo& entry = *Meanings.GetItem(row).Entry;
    for (int r = 0; r < entry.SubRecords.Count(); ++r) {
        const TTransSlownikZnaczenia& translations = entry.SubRecords.GetItem(r)->Meanings;
        for (int t = 0; t < translations.Count(); ++t) {
            if ((translations.GetItem(t)->Fields & active).any()) return true;
        }
    }
    return false;
}

WordClassSet TCustomWypSlowo::GetWordClassMask() const {
    WordClassSet mask = WordClassBit(WordClass);
    if (HasFlag(WordFlag::VerbReading)) mask |= WordClassBit(WordClass::Verb);
    if (HasFlag(WordFlag::AdjectiveReading)) mask |= WordClassBit(WordClass::Adjective);
    if (HasFlag(WordFlag::NounReading)) mask |= WordClassBit(WordClass::Noun);
    // A question word may be a numeral (ile, ilu).
    if (HasFlag(WordFlag::QuestionWord)) mask |= WordClassBit(WordClass::Numeral);
    return mask;
}

// ---------------------------------------------------------------------------
// Senses and translations

int TCustomWypSlowo::FindSense(int row, bool fallback, bool anyClass) {
    if (row < 0 || row >= Meanings.Count()) return -1;
    const int cls = SecondClass != WordClass::None ? SecondClass : WordClass;
    WordClassSet mask = WordClassBit(cls);
    if (cls == WordClass::Adjective)
        mask |= WordClassBit(WordClass::Numeral) | WordClassBit(WordClass::Determiner);
    const bool verb = (mask & WordClassBit(WordClass::Verb)) != 0;

    auto first = [this, row](auto test) { return FirstSenseWhere(row, test); };
    auto plainVerbSense = [](const TTransSlownikPodrekord& s) {
        return !s.Marked && !hasTag(s, kSpecialVerbTags);
    };

    int sense = -1;
    if (verb) {
        if (HasFlag(WordFlag::SobieSense)) {
            sense = first([](const TTransSlownikPodrekord& s) {
                return !s.Marked && hasTag(s, kSobieTags);
            });
        } else if (HasFlag(WordFlag::R) || HasFlag(WordFlag::ReflexiveSense)) {
            sense = first([](const TTransSlownikPodrekord& s) {
                return s.Marked || s.Label == kReflexiveLabel || hasTag(s, kReflexiveTags);
            });
        } else {
            sense = first(plainVerbSense);
        }
        if (sense < 0 && fallback) sense = first(plainVerbSense);
    }
    if (sense < 0 && (anyClass || !verb)) {
        sense = first([mask](const TTransSlownikPodrekord& s) {
            return (WordClassBit(labelClass(s)) & mask) != 0;
        });
    }
    return sense;
}

bool TCustomWypSlowo::SelectTranslations(int row, int sense, bool several, bool addRest) {
    SelectedTranslations.clear();
    if (row < 0 || row >= Meanings.Count()) return false;
    const TZnaczenie& meaning = Meanings.GetItem(row);
    const TTransSlownikPodrekord* record = meaning.Entry->SubRecords.GetItem(sense);
    if (record == nullptr) return false;
    const TTransSlownikZnaczenia& translations = record->Meanings;
    const int count = translations.Count();
    // The passes below only rank the translations of a longer list: of a
    // sense with one, the last pass takes it if no earlier one does, and it
    // has no partner after it.
    if (count == 1) {
        SelectedTranslations.push_back(translations.GetItem(0));
        return true;
    }

    TCategorySet subjects = EngineSettings().ActiveCategories;
    if (meaning.IsFromUserDictionary()) {
        if (subjects.none()) subjects.set(0);
    } else {
        subjects.reset(0);
        if (HasFlag(WordFlag::TimeField)) subjects.set(kExtraSubject);
    }
    const std::string& preferred = RareTexts().PreferredTranslations;

    auto qualifies = [&](int pass, const TTransSlownikZnaczenie& t) {
        switch (pass) {
            case 0: return t.Added;
            case 1: return !preferred.empty() && IsInWordList(t.GetText(), preferred);
            case 2: return subjects.any() && (subjects & t.Fields).any();
            case 3: return t.Plus;
            default: return true;
        }
    };
    const bool wantsPerfective = HasFlag(WordFlag::DOK);
    const bool wantsImperfective = HasFlag(WordFlag::NDK);

    // A pass that no translation passes selects nothing: most words have
    // no added, preferred or marked translation, and one look at each
    // translation tells which passes can be skipped.
    bool anyAdded = false;
    bool anyPlus = false;
    for (int i = 0; i < count; ++i) {
        const TTransSlownikZnaczenie& t = *translations.GetItem(i);
        anyAdded = anyAdded || t.Added;
        anyPlus = anyPlus || t.Plus;
    }
    const bool mayPass[] = {anyAdded, !preferred.empty(), subjects.any(), anyPlus, true};

    for (int pass = 0; pass <= 4 && SelectedTranslations.empty(); ++pass) {
        if (!mayPass[pass]) continue;
        for (int i = 0; i < count; ++i) {
            const TTransSlownikZnaczenie& t = *translations.GetItem(i);
            if (!qualifies(pass, t)) continue;
            const TTransSlownikZnaczenie* next = i + 1 < count ? translations.GetItem(i + 1) : nullptr;
            const TTransSlownikZnaczenie* chosen = &t;
            if ((wantsPerfective || wantsImperfective) && next &&
                (isPerfectivePartner(*next) || isImperfectivePartner(*next))) {
                // A verb and its aspect partner: one of the two, never both.
                if ((wantsPerfective && isPerfectivePartner(*next)) ||
                    (wantsImperfective && isImperfectivePartner(*next)))
                    chosen = next;
                ++i;
            }
            SelectedTranslations.push_back(chosen);
            if (!several || pass == 4) break;
        }
    }

    if (addRest) {
        for (int i = 0; i < count; ++i) {
            const TTransSlownikZnaczenie* t = translations.GetItem(i);
            bool taken = false;
            for (const TTransSlownikZnaczenie* s : SelectedTranslations) taken = taken || s == t;
            if (!taken) SelectedTranslations.push_back(t);
        }
    }
    return !SelectedTranslations.empty();
}

// ---------------------------------------------------------------------------
// What the chosen translation says

std::string TCustomWypSlowo::GetTranslationLemma() {
    if (!IsOutput) return "";
    if (!Translate) return Text;
    if (!FixedText.empty()) return FixedText;
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).IsFromUserDictionary()) continue;
        if (!SelectTranslations(i, FindSense(i, true, true), false, false)) continue;
        std::string text = SelectedTranslations.front()->GetText();
        if (!text.empty()) return text;
    }
    for (int i = 0; i < Meanings.Count(); ++i) {
        const TTransSlownikPodrekord* record = Meanings.GetItem(i).Entry->SubRecords.GetItem(0);
        if (record == nullptr || record->Meanings.Count() == 0) continue;
        std::string text = record->Meanings.GetItem(0)->GetText();
        if (!text.empty()) return text;
    }
    return Text;
}

std::string TCustomWypSlowo::GetTranslationCode() {
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).IsFromUserDictionary()) continue;
        if (!SelectTranslations(i, FindSense(i, true, true), false, false)) continue;
        const TTransSlownikZnaczenie& t = *SelectedTranslations.front();
        for (int w = t.WordCount() - 1; w >= 0; --w) {
            const std::string written = t.GetCode(w);
            const std::string_view code = withoutStar(written);
            if (!code.empty()) return std::string(code);
        }
    }
    return "";
}

int TCustomWypSlowo::GetTranslationGender() {
    if (TranslationGender >= 0) return TranslationGender;
    std::string firstWord;
    bool anySelected = false;
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).IsFromUserDictionary()) continue;
        if (!SelectTranslations(i, FindSense(i, true, true), false, false)) continue;
        const TTransSlownikZnaczenie& t = *SelectedTranslations.front();
        if (!anySelected) firstWord = t.GetWord(0);
        anySelected = true;
        for (int w = t.WordCount() - 1; w >= 0; --w) {
            const int gender = ParseGrammarField(t.GetCode(w), TargetLang, true);
            if (gender != kNoGender) return gender;
        }
    }
    if (isPolish(TargetLang) && EndsWithAny(firstWord, kVerbalNounEndings)) return Gender::Neuter;
    return -1;
}

// ---------------------------------------------------------------------------
// Governments

bool TCustomWypSlowo::GetGovernmentEs(const TTransSlownikRekcje& governments, std::string& text,
                                      int& caseCode) {
    for (int i = 0; i < governments.Count(); ++i) {
        const TTransSlownikRekcja& item = *governments.GetItem(i);
        if (item.SourcePreposition != text || item.GetCode() < 1) continue;
        text = item.TargetPreposition;
        caseCode = item.GetCode();
        return true;
    }
    caseCode = -1;
    return false;
}

void TCustomWypSlowo::GetGovernmentPl(const TTransSlownikRekcje& governments, std::string& text,
                                      std::string_view cases, int& caseCode) {
    // A plural case letter also matches the government of its singular
    // case, which is how the entries write them.
    std::string wanted(cases);
    for (char c : cases) {
        if (c >= 'A' && c <= 'F') wanted += static_cast<char>('1' + (c - 'A'));
    }
    caseCode = -1;
    // The item of the preposition in one of the cases; else, for a
    // preposition, its first item in any case.
    const TTransSlownikRekcja* found = nullptr;
    for (int i = 0; i < governments.Count() && !found; ++i) {
        const TTransSlownikRekcja& item = *governments.GetItem(i);
        if (item.SourcePreposition == text && !item.SourceCase.empty() &&
            wanted.find(item.SourceCase.front()) != std::string::npos)
            found = &item;
    }
    for (int i = 0; i < governments.Count() && !found && !text.empty(); ++i) {
        const TTransSlownikRekcja& item = *governments.GetItem(i);
        if (item.SourcePreposition == text) found = &item;
    }
    if (!found) {
        text.clear();
        return;
    }
    text = found->TargetPreposition;
    caseCode = found->GetCode();
}

bool TCustomWypSlowo::FirstGovernmentEs(std::string& text, int& caseCode) {
    caseCode = -1;
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).IsFromUserDictionary()) continue;
        // As in FirstGovernmentPl: nothing to find in a reading that never
        // names the preposition.
        if (!readingGovernsPreposition(Meanings.GetItem(i), text)) continue;
        if (!SelectTranslations(i, FindSense(i, true, true), false, false)) continue;
        if (GetGovernmentEs(SelectedTranslations.front()->Government, text, caseCode)) return true;
    }
    return false;
}

bool TCustomWypSlowo::FirstGovernmentPl(std::string& text, int& caseCode, std::string_view cases) {
    const std::string key = text;
    caseCode = -1;
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).IsFromUserDictionary()) continue;
        // GetGovernmentPl finds nothing unless an item names this
        // preposition; when no translation of the reading has one, whichever
        // sense and translation would be chosen give nothing, and most
        // readings have no government at all.
        if (!readingGovernsPreposition(Meanings.GetItem(i), key)) continue;
        if (!SelectTranslations(i, FindSense(i, true, true), false, false)) continue;
        std::string result = key;
        int code = -1;
        GetGovernmentPl(SelectedTranslations.front()->Government, result, cases, code);
        if (!result.empty() || code > 0) {
            text = result;
            caseCode = code;
            return true;
        }
    }
    text.clear();
    return false;
}

// ---------------------------------------------------------------------------
// Narrowing the meanings

void TCustomWypSlowo::ExpandMeanings() {
    if (HasFlag(WordFlag::DoNotTranslate)) {
        Meanings.Clear();
        return;
    }
    const unsigned mode = CurrentWorkMode();
    ClassMask = WordClassBit(SecondClass != WordClass::None ? SecondClass : WordClass);
    // A word without readings has nothing to narrow and nothing to fall
    // back on: every step below would leave it as it is.
    if (Meanings.Count() == 0) return;
    const WordClassSet alsoAllowed = GetWordClassMask() | WordClassBit(WordClass) | WordClassBit(WordClass::Other);
    std::unique_ptr<TZnaczenie> spare = SpareReading(alsoAllowed);
    const bool profileHit = DeleteLighterDuplicates();
    PruneSubRecords(alsoAllowed);
    ChooseSenses(profileHit);
    // The automatic modes (and a word marked for it in the single-sense
    // modes) keep only the readings worth translating.
    if (!KeepsSeveralCandidates(mode) || (KeepsSingleSense(mode) && HasFlag(WordFlag::ClassDecided)))
        KeepReadingsWorthTranslating(profileHit);

    if (KeepsSingleSense(mode) && Meanings.Count() > 0) {
        const std::string headword = Meanings.GetItem(0).Headword;
        for (int i = Meanings.Count() - 1; i >= 1; --i) {
            if (Meanings.GetItem(i).Headword == headword) Meanings.Delete(i);
        }
    }

    if (Meanings.Count() == 0 && spare) {
        Meanings.GetItem(Meanings.Add()).Assign(*spare);
    }
}

std::unique_ptr<TZnaczenie> TCustomWypSlowo::SpareReading(WordClassSet alsoAllowed) {
    if (Meanings.Count() == 0 || !mayLoseEveryReading(Meanings, alsoAllowed)) return nullptr;
    // Only the first sub-record is copied: the others would be dropped.
    auto spare = std::make_unique<TZnaczenie>();
    spare->Assign(Meanings.GetItem(0), 1);
    return spare;
}

bool TCustomWypSlowo::DeleteLighterDuplicates() {
    bool profileHit = false;
    // A reading found twice (the same line, the same category) counts once,
    // with its heavier weight.
    for (int s = 0; s < Meanings.Count(); ++s) {
        if (Meanings.GetItem(s).IsFromUserDictionary() && MeaningMatchesProfile(s))
            profileHit = true;
        for (int j = Meanings.Count() - 1; j >= 0; --j) {
            if (j == s) continue;
            const TZnaczenie& a = Meanings.GetItem(s);
            const TZnaczenie& b = Meanings.GetItem(j);
            if (isLighterDuplicate(b, a)) {
                Meanings.Delete(j);
                if (j < s) --s;
            }
        }
    }
    return profileHit;
}

void TCustomWypSlowo::PruneSubRecords(WordClassSet alsoAllowed) {
    // Sub-records of classes the word cannot have.
    // The sub-records to drop are marked first, last to first, then
    // deleted together (the test of each reads only its own sub-record):
    // an entry the look-up memory shares stays shared when none goes.
    std::vector<int> dropped;
    auto deleteDropped = [&dropped](TZnaczenie& m) {
        m.Entry.DeleteSubRecords(dropped);
        dropped.clear();
    };
    if (KeepsSingleSense(CurrentWorkMode())) {
        bool found = false;
        for (int i = Meanings.Count() - 1; i >= 0; --i) {
            TZnaczenie& m = Meanings.GetItem(i);
            const TTransSlownikPodrekordy& records = m.Entry->SubRecords;
            for (int r = records.Count() - 1; r >= 0; --r) {
                if (WordClassBit(labelClass(*records.GetItem(r))) & ClassMask) {
                    found = true;
                } else if (found || i != 0 || r != 0) {
                    dropped.push_back(r);
                }
            }
            deleteDropped(m);
        }
    } else {
        for (int i = 0; i < Meanings.Count(); ++i) {
            TZnaczenie& m = Meanings.GetItem(i);
            const TTransSlownikPodrekordy& records = m.Entry->SubRecords;
            for (int r = records.Count() - 1; r >= 0; --r) {
                if (!senseAllowed(m, *records.GetItem(r), alsoAllowed)) dropped.push_back(r);
            }
            deleteDropped(m);
        }
    }
    for (int i = Meanings.Count() - 1; i >= 0; --i) {
        if (Meanings.GetItem(i).Entry->SubRecords.Count() == 0) Meanings.Delete(i);
    }
}

void TCustomWypSlowo::ChooseSenses(bool profileHit) {
    auto anySense = [this] {
        for (int i = 0; i < Meanings.Count(); ++i)
            if (Meanings.GetItem(i).Sense >= 0) return true;
        return false;
    };
    for (int i = 0; i < Meanings.Count(); ++i) {
        TZnaczenie& m = Meanings.GetItem(i);
        if (m.Sense == -1) m.Sense = FindSense(i, false, false);
    }
    if (!anySense() && (WordClass == WordClass::Verb || SecondClass == WordClass::Verb)) {
        for (bool anyClass : {false, true}) {
            for (int i = 0; i < Meanings.Count() && !anySense(); ++i)
                Meanings.GetItem(i).Sense = FindSense(i, true, anyClass);
            if (anySense()) break;
        }
    }
    if (!anySense() && !profileHit && Meanings.Count() > 0) Meanings.GetItem(0).Sense = 0;
}

void TCustomWypSlowo::KeepReadingsWorthTranslating(bool profileHit) {
    if (profileHit) {
        bool kept = false;
        for (int i = 0; i < Meanings.Count();) {
            if (!kept && Meanings.GetItem(i).IsFromUserDictionary()) {
                kept = true;
                ++i;
            } else {
                Meanings.Delete(i);
            }
        }
        return;
    }
    bool found = false;
    for (int i = 0; i < Meanings.Count();) {
        TZnaczenie& m = Meanings.GetItem(i);
        const bool hasSense = m.Sense >= 0;
        if (!m.IsPreferred()) {
            if (!hasSense || found) {
                Meanings.Delete(i);
                continue;
            }
            found = true;
        } else if (!m.IsFromUserDictionary() && hasSense) {
            found = true;
            int to = i;
            while (to > 0 && !Meanings.GetItem(to - 1).IsFromUserDictionary() &&
                   Meanings.GetItem(to - 1).Sense < 0)
                --to;
            if (to != i) Meanings.Move(i, to);
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------
// Translation candidates

void TCustomWypSlowo::BuildTranslations() {
    const TEngineSettings& options = EngineSettings();
    const bool listing = KeepsSeveralCandidates(options.TrybPracy);
    const bool several = Meanings.Count() <= 1 && options.DrugieZnaczenie;

    ClassFromToken = false;
    ChosenCandidate = -1;
    HasTranslation = false;
    if (Category == 0) IsOutput = false;
    Candidates.Clear();
    if (!IsOutput) return;

    auto addCandidate = [this](const TTransSlownikZnaczenie& t, int meaning) {
        TTlumaczenie& c = Candidates.GetItem(Candidates.Add());
        for (int w = 0; w < t.WordCount(); ++w) {
            std::string part = t.GetWordWithCode(w);
            if (!part.empty()) c.Parts.push_back(std::move(part));
        }
        c.ContextText = t.GetContextText();
        c.AspectMark = isPerfectivePartner(t) ? 1 : 0;
        c.MeaningIndex = meaning;
    };
    auto addFixed = [this](const std::string& text) {
        Candidates.GetItem(Candidates.Add()).FixedText = text;
    };

    if (!FixedText.empty()) {
        addFixed(FixedText);
    } else if (!Translate) {
        addFixed(Text);
    } else {
        for (int i = 0; i < Meanings.Count(); ++i) {
            TZnaczenie& m = Meanings.GetItem(i);
            if (m.Sense < 0) m.Sense = 0;
            for (int sense : {m.Sense, m.Sense2}) {
                if (sense < 0) continue;
                SelectTranslations(i, sense, several, listing);
                for (const TTransSlownikZnaczenie* t : SelectedTranslations) addCandidate(*t, i);
            }
            // A listing offers the reading's other senses after its own.
            if (!listing) continue;
            const TTransSlownikPodrekordy& records = m.Entry->SubRecords;
            for (int r = 0; r < records.Count(); ++r) {
                if (r == m.Sense || r == m.Sense2) continue;
                const TTransSlownikZnaczenia& translations = records.GetItem(r)->Meanings;
                for (int t = 0; t < translations.Count(); ++t)
                    addCandidate(*translations.GetItem(t), i);
            }
        }
    }

    // A candidate keeps only parts with text (addCandidate drops the
    // others), so one without parts, fixed text or context says nothing.
    for (int i = Candidates.Count() - 1; i >= 0; --i) {
        const TTlumaczenie& c = Candidates.GetItem(i);
        if (c.Parts.empty() && c.FixedText.empty() && c.ContextText.empty()) Candidates.Delete(i);
    }

    if (IsSimplifiedMode(options.TrybPracy) &&
        IsInWordList(SourceText,
                     isPolish(SourceLang) ? kPolishFrequentWords : kSpanishFrequentWords)) {
        while (Candidates.Count() > 1) Candidates.Delete(Candidates.Count() - 1);
    }

    // Two empty fixed texts are no duplicates: candidates made of parts have
    // none.
    for (int i = 1; i < Candidates.Count();) {
        const TTlumaczenie& c = Candidates.GetItem(i);
        const std::string text = partsText(c);
        bool duplicate = false;
        for (int j = 0; j < i && !duplicate; ++j) {
            const TTlumaczenie& earlier = Candidates.GetItem(j);
            duplicate = (!c.FixedText.empty() && c.FixedText == earlier.FixedText) ||
                        (!text.empty() && text == partsText(earlier));
        }
        if (duplicate) {
            Candidates.Delete(i);
        } else {
            ++i;
        }
    }

    if (Candidates.Count() == 0) {
        ClassFromToken = true;
        return;
    }

    if (isPolish(TargetLang) && HasFlag(WordFlag::OrdinalWanted)) {
        const std::uint8_t polish = LangCodeOfLang(kPolishLangIndex);
        for (int i = 0; i < Candidates.Count(); ++i) {
            std::vector<std::string>& parts = Candidates.GetItem(i).Parts;
            // From the units up: "dwadzieścia jeden" is "dwudziesty
            // pierwszy", but "sto dwadzieścia" only "sto dwudziesty".
            bool passedTens = false, passedPositive = false;
            for (int p = static_cast<int>(parts.size()) - 1; p >= 0; --p) {
                const std::string word(partWord(parts[static_cast<std::size_t>(p)]));
                const double value = ParseNumber(word, polish);
                if (value < 0 || passedTens || (passedPositive && value >= 100)) break;
                const std::string ordinal = OrdinalOfCardinal(word);
                if (ordinal == word) break;
                parts[static_cast<std::size_t>(p)] = ordinal + std::string(kOrdinalCode);
                if (value >= 10) passedTens = true;
                if (value > 0) passedPositive = true;
            }
        }
    }

    HasTranslation = true;
    AdjustPronoun(0);
}

void TCustomWypSlowo::AdjustPronoun(int row) {
    CandidateFlag = 0;
    if (row < 0 || row >= Candidates.Count()) {
        ChosenCandidate = -1;
    } else {
        if (row != 0) Candidates.Move(row, 0);
        ChosenCandidate = 0;
        const TTlumaczenie& chosen = Candidates.GetItem(0);
        CandidateFlag = chosen.Flag;
        TakeCandidateTexts(chosen);

        TCustomWypGrupa* group = GetGroup();
        // The list's default group stands for every ungrouped word: it
        // takes no agreement values.
        const bool realGroup =
            group != nullptr && (Owner ? Owner->IsRealGroup(group) : true);
        const std::vector<std::string>& parts = chosen.Parts;

        if (isPolish(TargetLang) && HasFlag(WordFlag::GroupHead) && realGroup) {
            int number = 0, gender = -1;
            for (const std::string& part : parts) {
                if (number > 0 || gender >= 0) break;
                const std::string_view code = partCode(part);
                if (!code.empty() && code != kPronounCode) {
                    numberAndGender(code, number, gender);
                } else if (IsInWordList(partWord(part), kNeuterPronouns)) {
                    number = 1;
                    gender = Gender::Neuter;
                }
            }
            if (number > 0 || gender >= 0) {
                group->TargetNumber = number == 2 ? 2 : HasFlag(WordFlag::PluralOnly) ? 1 : 0;
                group->TargetGender = gender;
            }
        }

        if (isPolish(TargetLang) && realGroup && group->GroupLevel == GroupLevel::Phrase &&
            (WordClass == WordClass::Adverb || WordClass == WordClass::Numeral ||
             HasFlag(WordFlag::Quantity)) &&
            !HasFlag(WordFlag::WrittenOrdinal) && !HasFlag(WordFlag::OrdinalPeriod) && !HasFlag(WordFlag::DATA) &&
            !HasFlag(WordFlag::Year)) {
            std::string joined;
            if (NumberValue <= 0) {
                for (const std::string& part : parts) {
                    joined += partWord(part);
                    joined += ' ';
                }
                joined = main_format::trimmed(joined);
                NumberValue = ParseNumber(joined, LangCodeOfLang(TargetLang));
            }
            NumberClass = PolishNumberClass(joined, NumberValue);
        }

        if (!isPolish(TargetLang) && HasFlag(WordFlag::GroupHead) && realGroup) {
            int number = 0, gender = -1;
            for (const std::string& part : parts) {
                const std::string_view code = partCode(part);
                if (code.empty() || code == kPronounCode) continue;
                int n = 0, g = -1;
                numberAndGender(code, n, g);
                if (n > 0) number = n;
                if (g >= 0) gender = g;
            }
            if (number > 0 || gender >= 0) {
                group->TargetNumber = number == 2 ? 2 : HasFlag(WordFlag::PluralOnly) ? 1 : 0;
                group->TargetGender = gender;
            }
            if (parts.size() == 1) {
                group->OutGender = gender;
                group->OutNumber = number;
            } else {
                group->OutGender = -1;
                group->OutNumber = 0;
            }
        }
    }
    if (OnChanged) OnChanged(*this, Index());
}
