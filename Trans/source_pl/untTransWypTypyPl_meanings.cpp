// The grammatical features of the readings of a Polish word, read from the
// category of each reading and the grammar code of its entry: the cases in
// which the form can stand for each gender, its gender and number, the
// person and form code of a verb form and the genders a past form agrees
// with; how the word takes them over; and what the entries of its readings
// say about the case they govern.

#include <array>
#include <string>
#include <string_view>

#include "untDaneJezykowe.h"
#include "untEngineText.h"
#include "untTransWypTypyPl.h"
#include "untWordLists.h"

namespace {

bool isNounCategory(int c) { return InRange(c, 1, 64) || InRange(c, 68, 75); }
bool isVerbalNounCategory(int c) { return InRange(c, 181, 189); }
bool isVerbCategory(int c) { return InRange(c, 100, 149); }
bool isQuantityCategory(int c) { return InRange(c, 65, 67) || InRange(c, 241, 248); }
bool isPastCategory(int c) { return InRange(c, 110, 135); }
bool isNominalCategory(int c) { return isNounCategory(c) || isVerbalNounCategory(c); }
bool isAdjectivalCategory(int c) {
    return InRange(c, 65, 67) || InRange(c, 77, 99) || InRange(c, 150, 170) || InRange(c, 241, 249);
}

// The cases of the indefinite numerals (65..67: "kilka", "kilku",
// "kilkoma") and of the invariable quantity words, by gender 0..4.  The
// masculine personal nominative of "kilka" is "kilku", so 65 has no case
// there.
struct TQuantityCases {
    int Category;
    std::array<std::string_view, Gender::Count> Cases;
};
constexpr TQuantityCases kQuantityCases[] = {
    {65,  {"",      "AD",  "AD",  "AD",  "AD"}},
    {66,  {"ABCDF", "BCF", "BCF", "BCF", "BCF"}},
    {67,  {"E",     "E",   "E",   "E",   "E"}},
    {241, {"A",     "AD",  "A",   "AD",  "AD"}},
    {242, {"AD",    "AD",  "AD",  "AD",  "AD"}},
    {243, {"B",     "B",   "B",   "B",   "B"}},
    {244, {"BCF",   "BCF", "BCF", "BCF", "BCF"}},
    {245, {"BDF",   "BF",  "BDF", "BF",  "BF"}},
    {246, {"C",     "C",   "C",   "C",   "C"}},
    {247, {"E",     "E",   "E",   "E",   "E"}},
    {248, {"F",     "F",   "F",   "F",   "F"}},
};

// The person of the finite verb categories that are not third person:
// present, imperative, past (masculine and feminine forms), conditional and
// future.  Person 0: the adverbial participles and the forms without a
// subject.  Every other category of 101..149 is third person.
struct TPersonRow {
    int Person;
    std::array<int, 9> Categories;  // 0 ends the row
};
constexpr TPersonRow kPersons[] = {
    {GrammaticalPerson::FirstSingular,  {101, 110, 111, 123, 124, 136}},
    {GrammaticalPerson::SecondSingular, {102, 107, 112, 113, 125, 126, 137}},
    {GrammaticalPerson::FirstPlural,    {104, 108, 117, 118, 130, 131, 139}},
    {GrammaticalPerson::SecondPlural,   {105, 109, 119, 120, 132, 133, 140, 148, 149}},
    {GrammaticalPerson::ThirdPlural,    {106, 121, 122, 134, 135, 141}},
    {0,                                 {142, 143, 145, 147}},
};

// The verb form code of a category range: 1 present, 2 past, 3 future,
// 4 conditional, 52/54/55 the imperative persons, 6 and 8 the two adverbial
// participles, 9 the verbal noun, 21 the impersonal predicative, 22 the
// impersonal -no/-to form.
struct TFormCodeRow {
    int First, Last, FormCode;
};
constexpr TFormCodeRow kFormCodes[] = {
    {101, 106, 1}, {148, 148, 1}, {107, 107, 52}, {108, 108, 54}, {109, 109, 55},
    {110, 122, 2}, {123, 135, 4}, {136, 141, 3},  {149, 149, 3},  {142, 142, 6},
    {143, 143, 8}, {144, 144, 22}, {146, 146, 21}, {181, 189, 9},
};

// The gender of a past or conditional form and the genders it agrees with:
// the feminine forms, the masculine singular (any masculine noun), the
// neuter, and the non-masculine-personal plural.  Every other past
// category is a masculine personal form.
struct TPastGenderRow {
    std::array<int, 10> Categories;  // 0 ends the row
    int Gender;
    std::array<int, 4> Agrees;       // -1 ends the row
};
constexpr TPastGenderRow kPastGenders[] = {
    {{111, 113, 115, 118, 120, 124, 126, 128, 131, 133}, Gender::Feminine, {3, -1, -1, -1}},
    {{114, 127}, Gender::MasculinePersonal, {0, 1, 2, -1}},
    {{116, 129}, Gender::Neuter, {4, -1, -1, -1}},
    {{122, 135}, Gender::MasculineInanimate, {1, 2, 3, 4}},
};
constexpr TPastGenderRow kMasculinePersonalPast{{}, Gender::MasculinePersonal, {0, -1, -1, -1}};

// "powinien" has only present-tense categories, but its forms show the
// gender of their subject as a past form does.
constexpr std::string_view kFeminineShould = "<powinnam><powinnaś><powinna>"_e;
constexpr std::string_view kNeuterShould = "<powinno>";
constexpr TPastGenderRow kFeminineShouldGender{{}, Gender::Feminine, {3, -1, -1, -1}};
constexpr TPastGenderRow kNeuterShouldGender{{}, Gender::Neuter, {4, -1, -1, -1}};

// Gender values 5 and 6 of a noun's code: plural-only nouns, inanimate and
// masculine personal ("drzwi", "ludzie").
constexpr int kPluralOnlyInanimate = 5;
constexpr int kPluralOnlyPersonal = 6;
constexpr int kPlural = 2;

template <std::size_t N>
bool listed(int category, const std::array<int, N>& categories) {
    for (int c : categories) {
        if (c != 0 && c == category) return true;
    }
    return false;
}

const TPastGenderRow* pastGenderRow(int category, std::string_view text) {
    if (IsInWordList(text, kFeminineShould)) return &kFeminineShouldGender;
    if (IsInWordList(text, kNeuterShould)) return &kNeuterShouldGender;
    if (!isPastCategory(category)) return nullptr;
    for (const TPastGenderRow& row : kPastGenders) {
        if (listed(category, row.Categories)) return &row;
    }
    return &kMasculinePersonalPast;
}

}  // namespace

int PersonOfPolishCategory(int category) {
    if (!InRange(category, 101, 149)) return 0;
    for (const TPersonRow& row : kPersons) {
        if (listed(category, row.Categories)) return row.Person;
    }
    return GrammaticalPerson::ThirdSingular;
}

int FormCodeOfPolishCategory(int category) {
    for (const TFormCodeRow& row : kFormCodes) {
        if (InRange(category, row.First, row.Last)) return row.FormCode;
    }
    return 0;
}

void TWypSlowoPl::AnalyseMeanings() {
    for (int i = 0; i < Meanings.Count(); ++i) AnalyseMeaning(i, 0);
}

void TWypSlowoPl::AnalyseMeaning(int row, int category) {
    if (row < 0 || row >= Meanings.Count()) return;
    TZnaczenie& m = Meanings.GetItem(row);
    const int c = category > 0 ? category : m.Category;
    int gender = -1, number = -1, person = 0, formCode = 0;
    TByteSet agrees;

    if (isNounCategory(c)) {
        const std::string code = Meanings.GetGrammarCodeOfClass(row, WordClass::Noun);
        const int parsed = ParseGrammarField(code, SourceLang, true);
        gender = parsed;
        // Only the two plural-only values: "no gender" (255) is a noun of
        // any gender, not a plural one.
        if (parsed == kPluralOnlyInanimate || parsed == kPluralOnlyPersonal) {
            number = kPlural;
            m.Flags.set(WordFlag::PluralOnly);
            gender = parsed == kPluralOnlyPersonal ? Gender::MasculinePersonal : Gender::MasculineInanimate;
        }
        m.GenderCases.SetCases(gender, NounCategoryCaseSets[c]);
        if (!Meanings.GetGrammarCodeOfClass(row, WordClass::Pronoun).empty()) {
            m.WordClass = WordClass::Pronoun;
            m.Flags.set(WordFlag::Z);
        }
    } else if (isVerbalNounCategory(c)) {
        m.GenderCases.SetCases(Gender::Neuter, VerbalNounCaseSets[c]);
        formCode = FormCodeOfPolishCategory(c);
        gender = Gender::Neuter;
    } else if (isVerbCategory(c)) {
        person = PersonOfPolishCategory(c);
        formCode = FormCodeOfPolishCategory(c);
        if (c == 144) m.VerbFlags.set(WordFlag::ImpersonalForm);
        if (c == 146) m.VerbFlags.set(WordFlag::ImpersonalPredicative);
        if (const TPastGenderRow* past = pastGenderRow(c, Text)) {
            gender = past->Gender;
            for (int g : past->Agrees) {
                if (g >= 0) agrees.set(static_cast<std::size_t>(g));
            }
        }
    } else if (isQuantityCategory(c)) {
        for (const TQuantityCases& q : kQuantityCases) {
            if (q.Category != c) continue;
            for (int g = 0; g < Gender::Count; ++g) {
                if (!q.Cases[static_cast<std::size_t>(g)].empty())
                    m.GenderCases.SetCases(g, q.Cases[static_cast<std::size_t>(g)]);
            }
        }
    }

    if (gender >= 0) m.Gender = gender;
    if (number > 0) m.Number = number;
    if (formCode > 0) m.FormCode = formCode;
    if (person > 0) m.Person = person;
    if (agrees.any()) m.GenderSet = agrees;
    m.Cases = m.GenderCases.GetCases(Gender::All);
}

void TWypSlowoPl::AnalyseFirstMeaning(int category) {
    if (Meanings.Count() > 0) AnalyseMeaning(0, category);
}

void TWypSlowoPl::CopyFeaturesFromMeanings() {
    if (Meanings.Count() == 0) return;
    const TZnaczenie& first = Meanings.GetItem(0);
    if (first.Gender >= 0) Gender = first.Gender;
    if (first.Number > 0) Number = first.Number;
    GenderCases.Assign(first.GenderCases);
    Flags |= first.Flags;
    const int family = first.Category;
    CaseSet all;
    for (int i = 1; i < Meanings.Count(); ++i) {
        const TZnaczenie& m = Meanings.GetItem(i);
        const bool nominal = isNominalCategory(family) && isNominalCategory(m.Category);
        const bool adjectival = isAdjectivalCategory(family) && isAdjectivalCategory(m.Category);
        if (nominal || adjectival) GenderCases.MergeFrom(m.GenderCases, all);
    }
    Cases = GenderCases.GetCases(Gender::All);
}

void TWypSlowoPl::CopyValenceFromMeanings() {
    if (Meanings.Count() == 0) return;
    const TZnaczenie& first = Meanings.GetItem(0);
    if (first.FormCode > 0) FormCode = first.FormCode;
    if (first.Person > 0) Person = first.Person;
    Flags |= first.VerbFlags;
    for (int i = 1; i < Meanings.Count() && (FormCode <= 0 || Person <= 0); ++i) {
        const TZnaczenie& m = Meanings.GetItem(i);
        if (FormCode <= 0 && m.FormCode > 0) FormCode = m.FormCode;
        if (Person <= 0 && m.Person > 0) Person = m.Person;
    }
}

void TWypSlowoPl::GetMarkedLemma(std::string& text) {
    text.clear();
    for (int i = 0; i < Meanings.Count() && text.empty(); ++i) text = Meanings.GetItem(i).Entry->MarkerWord;
    if (text.empty()) return;
    // Each governed case digit also stands for its plural.
    const std::string digits = text;
    for (char d = '1'; d <= '7'; ++d) {
        if (digits.find(d) != std::string::npos) text += static_cast<char>('A' + (d - '1'));
    }
}

int TWypSlowoPl::GetGovernedCase() {
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).IsFromUserDictionary()) continue;
        const int sense = FindSense(i, true, true);
        if (sense < 0 || !SelectTranslations(i, sense, false, false)) continue;
        const TTransSlownikRekcje& governments = SelectedTranslations.front()->Government;
        if (governments.Count() == 0) continue;
        const int code = governments.GetItem(0)->GetCode();
        if (code > 0) return code;
    }
    return 0;
}
