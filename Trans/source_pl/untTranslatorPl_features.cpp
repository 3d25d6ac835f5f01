// The case set, gender and number of every Polish word, which the group
// stages compare, and the readings a word's neighbours make likelier: the
// salutation "drogi"/"droga", an adjective that agrees with the next noun,
// and an adjective or noun reading inside a group.

#include "untDaneJezykowe.h"
#include "untTranslatorPl.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr int kDispreferredWeight = 50;

bool between(int c, int first, int last) { return c >= first && c <= last; }
bool isNounCategory(int c) { return between(c, 1, 64) || between(c, 68, 75); }
bool isVerbalNounCategory(int c) { return between(c, 181, 189); }
bool isAdjectiveCategory(int c) { return between(c, 77, 99); }
bool isNominalCategory(int c) {
    return isNounCategory(c) || isVerbalNounCategory(c) || c == kPolishPronounCategory || c == 216;
}
bool isFiniteVerbCategory(int c) {
    return between(c, 101, 141) || c == 144 || c == 146 || c == 148 || c == 149;
}

struct TFixedCases {
    TLiteralWordList Texts;
    std::string_view Cases;
};
// The first row whose list holds the word's Text gives its cases.
constexpr TFixedCases kFixedCases[] = {
    {"<ja><ty><Ty><on><ona><ono><kto><ktoś><ktokolwiek><nikt>"_e, "1"},
    {"<my><wy><Wy><oni><one>"_e, "A"},
    {"<nic><co><coś><cokolwiek><wszystko>"_e, "14"},
    {"<jej>"_e, "236"},
    {"<ją>"_e, "4"},
    {"<nas><was>"_e, "BDF"},
    {"<ci>"_e, "3A"},
};

// "ci" is the dative of "ty" and the masculine-personal plural of "ten":
// its determiner reading stays one, so that the noun after it can choose
// it ("Ci ludzie śpią") before the groups are built.
constexpr TLiteralWordList kPronounsWithDeterminerReading{"<ci>"};

struct TFixedGender {
    TLiteralWordList Texts;
    int Gender;
};
constexpr TFixedGender kFixedGenders[] = {
    {"<on><oni><który><kto><ktoś><ktokolwiek><nikt><ci>"_e, Gender::MasculinePersonal},
    {"<ona><jej><ją><niej><nią>"_e, Gender::Feminine},
    {"<ono><co><coś><cokolwiek><nic><to><tamto>"_e, Gender::Neuter},
    {"<one>"_e, Gender::MasculineInanimate},
};

struct TKtoryForm {
    std::string_view Text;
    std::string_view Cases;
    int Gender;
};
// The forms of "który" carry their own cases and gender, whatever the
// readings say.
constexpr TKtoryForm kKtoryForms[] = {
    {"który"_e, "14", 0},   {"która"_e, "1", 3},    {"które"_e, "14AD", 4},  {"którego"_e, "24", 0},
    {"któremu"_e, "3", 0},  {"którym"_e, "56C", 0}, {"której"_e, "236", 3},  {"którą"_e, "45", 3},
    {"którzy"_e, "A", 0},   {"których"_e, "BDF", 0}, {"którymi"_e, "E", 0},
};

// 0 when Cases holds a singular ('1'..'7') and a plural ('A'..'F') case,
// 1 with singular cases only, 2 with plural cases only.
int numberOfCases(std::string_view cases) {
    bool singular = false;
    bool plural = false;
    for (char c : cases) {
        if (c >= '1' && c <= '7') singular = true;
        if (c >= 'A' && c <= 'F') plural = true;
    }
    if (singular && plural) return 0;
    return plural ? 2 : 1;
}

CaseSet categoryCases(int category) {
    if (isVerbalNounCategory(category)) return CaseSet(VerbalNounCaseSets[category]);
    if (isNounCategory(category)) return CaseSet(NounCategoryCaseSets[category]);
    return {};
}

void setNominalFeatures(TWypSlowoPl& w) {
    const std::string& text = w.Text;
    bool fixedCases = false;
    CaseSet fc;
    int fg = -1;
    for (const TFixedCases& row : kFixedCases) {
        if (IsInWordList(text, row.Texts)) {
            fc = row.Cases;
            fixedCases = true;
            break;
        }
    }
    for (const TFixedGender& row : kFixedGenders) {
        if (IsInWordList(text, row.Texts)) {
            fg = row.Gender;
            break;
        }
    }
    for (const TKtoryForm& form : kKtoryForms) {
        if (text == form.Text) {
            fc = form.Cases;
            fixedCases = true;
            fg = form.Gender;
            break;
        }
    }
    if (text == "Państwo"_e || (text == "państwo"_e && (w.CapitalFlag || w.FoundCapitalised))) {
        fc = "A";
        fixedCases = true;
        fg = Gender::MasculinePersonal;
    }

    w.Gender = fg;
    w.Cases = fc;
    bool hasNounCode = false;
    TByteSet genders;
    for (int i = 0; i < w.Meanings.Count(); ++i) {
        TZnaczenie& m = w.Meanings.GetItem(i);
        const std::string nounCode = w.Meanings.GetGrammarCodeOfClass(i, WordClass::Noun);
        if (!nounCode.empty()) hasNounCode = true;
        if (isNominalCategory(m.Category)) {
            if (fixedCases) {
                m.Cases = fc;
            } else {
                m.Cases = categoryCases(m.Category);
                w.Cases = MergeChars(w.Cases, m.Cases, true);
            }
            if (fg >= 0) {
                m.Gender = fg;
            } else {
                m.Gender = isVerbalNounCategory(m.Category)
                               ? Gender::Neuter
                               : static_cast<int>(ParseGrammarField(nounCode, SourceLang, true));
                if (w.Gender < 0 && m.Gender >= 0) w.Gender = m.Gender;
            }
        }
        if (m.Gender >= 0 && m.Gender < 256) genders.set(static_cast<std::size_t>(m.Gender));
    }
    w.GenderSet = genders;
    if (w.Gender == 5 || w.Gender == 6) {
        w.IncludeFlag(WordFlag::PluralOnly);
        w.Gender = w.Gender == 6 ? Gender::MasculinePersonal : Gender::MasculineInanimate;
        w.Number = 2;
    }
    // Most of these words have a noun code; only a word without one has
    // its pronoun codes looked for (the loop above changed no reading's
    // category or entry, which the codes are read from).
    const auto hasPronounCode = [&] {
        for (int i = 0; i < w.Meanings.Count(); ++i) {
            if (!w.Meanings.GetGrammarCodeOfClass(i, WordClass::Pronoun).empty()) return true;
        }
        return false;
    };
    if (!hasNounCode && hasPronounCode()) {
        const bool keepDeterminer = IsInWordList(text, kPronounsWithDeterminerReading);
        for (int i = 0; i < w.Meanings.Count(); ++i) {
            TZnaczenie& m = w.Meanings.GetItem(i);
            if (keepDeterminer && isAdjectiveCategory(m.Category)) continue;
            m.Category = kPolishPronounCategory;
            m.WordClass = WordClass::Pronoun;
        }
        w.SetCategory(kPolishPronounCategory);
    }
}

// The first reading whose category passes, replaced by a later preferred
// one while the current one is not preferred; -1 none.
template <class Pred>
int pickReading(TZnaczenia& meanings, Pred inSet) {
    int found = -1;
    for (int i = 0; i < meanings.Count(); ++i) {
        TZnaczenie& m = meanings.GetItem(i);
        if (!inSet(m.Category)) continue;
        if (found < 0 || (!meanings.GetItem(found).IsPreferred() && m.IsPreferred())) found = i;
    }
    return found;
}

}  // namespace

void TWypowiedzeniePl::SetPronounFeatures() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (isFiniteVerbCategory(w.Category)) {
            w.CopyFeaturesFromMeanings();
        } else if (w.ClassFromToken) {
            const bool vowel = !w.Text.empty() && "AEIOUYaeiouyĄąĘęÓó"_e.find(w.Text.back()) != std::string_view::npos;
            w.Cases = vowel ? "123456ABCDEF" : "123456";
        } else if (isNominalCategory(w.Category)) {
            setNominalFeatures(w);
        }
        if (!w.Cases.empty()) w.Number = numberOfCases(w.Cases);
    }
}

void TWypowiedzeniePl::ResolveDrogiSalutation() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        const bool masculine = w.Text == "drogi";
        if (!masculine && w.Text != "droga") continue;
        TWypSlowoPl& next = Words.WordAt(a + 1);
        const std::string& prev = Words.WordAt(a - 1).Text;
        bool salutation = w.CapitalFlag && StartsUpper(next.Text);
        salutation = salutation || IsInWordList(next.Cases, "<7><57>");
        if (masculine) {
            salutation = salutation || IsInWordList(prev, "<mój><nasz>"_e) ||
                         IsInWordList(next.Text, "<mój><nasz><Panie><panie>"_e);
        } else {
            salutation = salutation || IsInWordList(prev, "<moja><nasza>") ||
                         IsInWordList(next.Text, "<moja><nasza><Pani><pani>");
        }
        if (!salutation) continue;
        w.ChooseMeaningOfClass(WordClass::Adjective);
        for (int i = 1; i < w.Meanings.Count(); ++i) {
            TZnaczenie& m = w.Meanings.GetItem(i);
            if (m.IsPreferred()) m.Weight = kDispreferredWeight;
        }
        if (w.Meanings.Count() == 0) continue;
        // Only the salutation sense keeps the dictionary's preference.
        TTransSlownikSlowo& entry = w.Meanings.GetItem(0).Entry.Edit();
        for (int s = 0; s < entry.SubRecords.Count(); ++s) {
            TTransSlownikPodrekord& record = *entry.SubRecords.GetItem(s);
            for (int t = 0; t < record.Meanings.Count(); ++t) {
                TTransSlownikZnaczenie& translation = *record.Meanings.GetItem(t);
                if (translation.GetText() != "querido") translation.Plus = false;
            }
        }
    }
}

void TWypowiedzeniePl::PreferNounOrAdjectiveReading() {
    // A pronoun reading stands where a noun would: "ci" before the noun
    // its determiner reading agrees with is that determiner.
    const auto nounOrPronoun = [](int c) { return isNounCategory(c) || c == kPolishPronounCategory; };
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        const int noun = pickReading(w.Meanings, nounOrPronoun);
        if (noun < 0) continue;
        const int adj = pickReading(w.Meanings, isAdjectiveCategory);
        if (adj < 0) continue;
        TZnaczenie& adjReading = w.Meanings.GetItem(adj);
        if (w.Meanings.GetItem(noun).IsPreferred() != adjReading.IsPreferred()) continue;
        TWypSlowoPl& next = Words.WordAt(a + 1);
        if (!isNominalCategory(next.Category)) continue;
        const CaseSet s = GetDeterminerCaseSet(a, w.Text, adjReading.Category, next.Gender);
        if (HaveCommonChar(s, next.Cases)) w.ChooseMeaning(adj, false);
    }
}

void TWypowiedzeniePl::DemoteNounReadingsInGroups() {
    auto demote = [](TWypSlowoPl& w, auto inSet) {
        for (int i = 0; i < w.Meanings.Count(); ++i) {
            TZnaczenie& m = w.Meanings.GetItem(i);
            if (m.IsPreferred() && inSet(m.Category)) m.Weight = kDispreferredWeight;
        }
    };
    auto modifierCategory = [this](int c) { return isAdjectiveCategory(c) || InByteSet(c, ParticipleCategories); };
    auto nounOrVerbalNoun = [](int c) { return isNounCategory(c) || isVerbalNounCategory(c); };
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (w.Meanings.Count() == 0 || !w.Meanings.GetItem(0).IsPreferred()) continue;
        auto neighbourInGroup = [&](auto inSet) {
            for (int b : {a - 1, a + 1}) {
                TWypSlowoPl& n = Words.WordAt(b);
                if (IsWordIndex(b) && n.GetGroup() != nullptr && n.GetGroup() == w.GetGroup() && inSet(n.Category)) return true;
            }
            return false;
        };
        if (isAdjectiveCategory(w.Category) && neighbourInGroup(isNominalCategory)) {
            demote(w, nounOrVerbalNoun);
        } else if (isNounCategory(w.Category) && neighbourInGroup(modifierCategory)) {
            demote(w, modifierCategory);
        }
    }
}
