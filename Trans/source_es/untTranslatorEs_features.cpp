// The first two passes of the Spanish analysis, run in every work mode:
// articles and pronouns take their readings, and every word gets from its
// category the features the later passes and the Polish generation read
// (gender and number, person, the Spanish verb form), person words and
// first names their marks.

#include "untTranslatorEs.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "untCharSets.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

TByteSet rangeOf(int first, int last) {
    TByteSet s;
    for (int c = first; c <= last; ++c) s.set(static_cast<std::size_t>(c));
    return s;
}

constexpr int kSingleWordUtterance = 251;

const TByteSet& pronouns() {
    static const TByteSet set = rangeOf(201, 210);
    return set;
}

// What a verb category says of its form.  The first and third persons
// singular coincide in most tenses: such a form is person 3 with the person
// set {1, 3}, which a later pass narrows.  A participle also has a gender
// and a number (-1: not given by the form).
struct TVerbFormRow {
    int Category;
    int FormCode;
    int Person;
    int PersonSet[2];
    int FormCodeSet[2];
    int Gender;
    int Number;
};

constexpr TVerbFormRow kVerbForms[] = {
    { 80, 30, 0, {0, 0}, { 0,  0}, -1, -1},
    { 81,  1, 1, {0, 0}, { 0,  0}, -1, -1},
    { 82,  1, 2, {0, 0}, { 0,  0}, -1, -1},
    { 83,  1, 3, {0, 0}, { 0,  0}, -1, -1},
    { 84,  1, 3, {2, 3}, { 1, 10}, -1, -1},
    { 85,  1, 4, {0, 0}, { 0,  0}, -1, -1},
    { 86,  1, 4, {0, 0}, { 0,  0}, -1, -1},
    { 87,  1, 4, {0, 0}, { 1,  3}, -1, -1},
    { 88,  1, 5, {0, 0}, { 0,  0}, -1, -1},
    { 89,  1, 6, {0, 0}, { 0,  0}, -1, -1},
    { 92, 10, 2, {0, 0}, { 0,  0}, -1, -1},
    { 95, 10, 5, {0, 0}, { 0,  0}, -1, -1},
    {101,  6, 3, {1, 3}, { 0,  0}, -1, -1},
    {102,  6, 2, {0, 0}, { 0,  0}, -1, -1},
    {104,  6, 4, {0, 0}, { 0,  0}, -1, -1},
    {105,  6, 5, {0, 0}, { 0,  0}, -1, -1},
    {106,  6, 6, {0, 0}, { 0,  0}, -1, -1},
    {111,  2, 3, {1, 3}, { 0,  0}, -1, -1},
    {112,  2, 2, {0, 0}, { 0,  0}, -1, -1},
    {114,  2, 4, {0, 0}, { 0,  0}, -1, -1},
    {115,  2, 5, {0, 0}, { 0,  0}, -1, -1},
    {116,  2, 6, {0, 0}, { 0,  0}, -1, -1},
    {121,  3, 1, {0, 0}, { 0,  0}, -1, -1},
    {122,  3, 2, {0, 0}, { 0,  0}, -1, -1},
    {123,  3, 3, {0, 0}, { 0,  0}, -1, -1},
    {124,  3, 4, {0, 0}, { 0,  0}, -1, -1},
    {125,  3, 5, {0, 0}, { 0,  0}, -1, -1},
    {126,  3, 6, {0, 0}, { 0,  0}, -1, -1},
    {131,  7, 3, {1, 3}, { 0,  0}, -1, -1},
    {132,  7, 2, {0, 0}, { 0,  0}, -1, -1},
    {134,  7, 4, {0, 0}, { 0,  0}, -1, -1},
    {135,  7, 5, {0, 0}, { 0,  0}, -1, -1},
    {136,  7, 6, {0, 0}, { 0,  0}, -1, -1},
    {141,  8, 3, {1, 3}, { 0,  0}, -1, -1},
    {142,  8, 2, {0, 0}, { 0,  0}, -1, -1},
    {144,  8, 4, {0, 0}, { 0,  0}, -1, -1},
    {145,  8, 5, {0, 0}, { 0,  0}, -1, -1},
    {146,  8, 6, {0, 0}, { 0,  0}, -1, -1},
    {151,  4, 1, {0, 0}, { 0,  0}, -1, -1},
    {152,  4, 2, {0, 0}, { 0,  0}, -1, -1},
    {153,  4, 3, {0, 0}, { 0,  0}, -1, -1},
    {154,  4, 4, {0, 0}, { 0,  0}, -1, -1},
    {155,  4, 5, {0, 0}, { 0,  0}, -1, -1},
    {156,  4, 6, {0, 0}, { 0,  0}, -1, -1},
    {161,  5, 3, {1, 3}, { 0,  0}, -1, -1},
    {162,  5, 2, {0, 0}, { 0,  0}, -1, -1},
    {164,  5, 4, {0, 0}, { 0,  0}, -1, -1},
    {165,  5, 5, {0, 0}, { 0,  0}, -1, -1},
    {166,  5, 6, {0, 0}, { 0,  0}, -1, -1},
    {171,  9, 3, {1, 3}, { 0,  0}, -1, -1},
    {172,  9, 2, {0, 0}, { 0,  0}, -1, -1},
    {174,  9, 4, {0, 0}, { 0,  0}, -1, -1},
    {175,  9, 5, {0, 0}, { 0,  0}, -1, -1},
    {176,  9, 6, {0, 0}, { 0,  0}, -1, -1},
    {180, 25, 0, {0, 0}, { 0,  0}, -1, -1},
    {181, 32, 0, {0, 0}, { 0,  0},  0,  1},
    {182, 32, 0, {0, 0}, { 0,  0},  0,  2},
    {191, 28, 0, {0, 0}, { 0,  0},  1,  1},
    {192, 28, 0, {0, 0}, { 0,  0},  2,  1},
    {193, 28, 0, {0, 0}, { 0,  0},  1,  2},
    {194, 28, 0, {0, 0}, { 0,  0},  2,  2},
    {195, 29, 0, {0, 0}, { 0,  0},  1,  1},
    {196, 29, 0, {0, 0}, { 0,  0},  2,  1},
    {197, 29, 0, {0, 0}, { 0,  0},  1,  2},
    {198, 29, 0, {0, 0}, { 0,  0},  2,  2},
};

// The row of each category (-1: none), so that a word finds its row in one
// step rather than a scan of the table.
constexpr auto kVerbFormRowOf = [] {
    std::array<std::int8_t, 256> rows{};
    rows.fill(-1);
    for (std::size_t i = std::size(kVerbForms); i-- > 0;)  // the first row of a category wins
        rows.at(static_cast<std::size_t>(kVerbForms[i].Category)) = static_cast<std::int8_t>(i);
    return rows;
}();
static_assert(std::size(kVerbForms) <= 127);

const TVerbFormRow* verbFormRow(int category) {
    if (category < 0 || category >= static_cast<int>(kVerbFormRowOf.size())) return nullptr;
    const int row = kVerbFormRowOf[static_cast<std::size_t>(category)];
    return row < 0 ? nullptr : &kVerbForms[row];
}

TByteSet setOfPair(const int (&pair)[2]) {
    TByteSet s;
    for (int v : pair) {
        if (v > 0) s.set(static_cast<std::size_t>(v));
    }
    return s;
}

}  // namespace

void TWypowiedzenieEs::MarkArticles() {
    static const TByteSet kNeuterLoAdjectives = SetOf<256>({51, 53, 61, 63});
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoEs& word = Words.WordAt(a);
        // A word known to be a pronoun (split off a verb: "dámela") is never
        // read as an article, whatever its text: the article is silent in
        // Polish, and the pronoun would be lost.
        if (word.HasFlag(WordFlag::Z)) {
            if (!InByteSet(word.Category, pronouns())) word.ChooseMeaningInCategories(pronouns(), false);
        } else if (word.HasFlag(WordFlag::Article) ||
                   IsInWordList(word.Text, "<el><la><los><las><un><una><unos><unas>"_wl) ||
                   (std::string_view(word.Text) == "lo" && CategoryIn(a + 1, kNeuterLoAdjectives))) {
            word.SelectCategory(kSpanishArticleCategory, true);
        }
        if (Words.Count() == 1 && word.Meanings.IndexOfGrammarCode("949") >= 0) {
            word.SetCategory(kSingleWordUtterance);
        }
    }
}

void TWypowiedzenieEs::SetWordFeatures() {
    for (int a = 0; a < Words.Count(); ++a) {
        DetectGenderNumber(a, true);
        DetectPersonAndVerbForm(a);
        DetectNames(a);
    }
}

void TWypowiedzenieEs::DetectGenderNumber(int a, bool allReadings) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    const std::string& t = word.Text;
    if (word.Category == kSpanishArticleCategory) {
        struct Row {
            TLiteralWordList Articles;
            int Number, Gender;
        };
        static constexpr Row kArticles[] = {
            {"<el>"_wl,        1, 1},
            {"<un><lo>"_wl,    1, 1},
            {"<la><una>"_wl,   1, 2},
            {"<los><unos>"_wl, 2, 1},
            {"<las><unas>"_wl, 2, 2},
        };
        word.Number = 0;
        word.Gender = 0;
        for (const Row& row : kArticles) {
            if (!IsInWordList(t, row.Articles)) continue;
            word.Number = row.Number;
            word.Gender = row.Gender;
            break;
        }
        // "el agua": the feminine noun takes "el" before its stressed a.
        if (t == "el" && NextStartsWithStressedA(a)) word.Gender = 0;
        return;
    }
    if (InByteSet(word.Category, pronouns()) || IsInWordList(t, "<que><cual><cuales><cuál><cuáles>"_wl)) {
        if (IsInWordList(t, "<cual><cuál>"_wl)) {
            word.Number = 1;
        } else if (IsInWordList(t, "<cuales><cuáles>"_wl)) {
            word.Number = 2;
        } else if (IsInWordList(t, "<yo><me><mí><tú><te><tí><ti><le><él><lo><ella><la>"_wl)) {
            word.Number = 1;
        } else if (IsInWordList(t, "<nos><nosotros><nosotras><os><vosotros><vosotras><les><ellos><los><ellas><las>"_wl)) {
            word.Number = 2;
        } else {
            word.Number = 0;
        }
        if (IsInWordList(t, "<él><lo><nosotros><vosotros><ellos><los>"_wl)) {
            word.Gender = 1;
        } else if (IsInWordList(t, "<ella><la><nosotras><vosotras><ellas><las>"_wl)) {
            word.Gender = 2;
        } else {
            word.Gender = 0;
        }
        return;
    }
    // Gender and number from the category; a code in neither row is
    // undecided (0).
    static const TByteSet kSingular = SetOf<256>({1, 5, 11, 31, 35, 51, 55, 61, 181, 191, 192, 195, 196});
    static const TByteSet kPlural =
        SetOf<256>({3, 7, 8, 13, 33, 37, 43, 53, 57, 63, 94, 95, 121, 124, 182, 193, 194});
    static const TByteSet kMasculine = SetOf<256>({1, 2, 3, 31, 32, 33, 51, 52, 53, 121, 191, 193});
    static const TByteSet kFeminine =
        SetOf<256>({5, 6, 7, 8, 35, 36, 37, 55, 56, 57, 94, 95, 124, 192, 194});
    const int c = word.Category;
    bool numberOpen = false, genderOpen = false;
    if (allReadings && c >= 1 && c <= 19 && word.Meanings.Count() > 1 &&
        !word.Meanings.GetItem(0).IsFromUserDictionary()) {
        // A noun whose readings differ in number or gender ("lunes", "arte")
        // stays undecided in that feature.
        const TByteSet all = word.Meanings.CollectCategorySets(false, false);
        auto meets = [&](const TByteSet& s) { return (all & s).any(); };
        numberOpen = meets(SetOf<256>({2, 6, 12})) ||
                     (meets(SetOf<256>({1, 5, 11})) && meets(SetOf<256>({3, 7, 8, 13})));
        genderOpen = meets(rangeOf(11, 13)) || (meets(rangeOf(1, 3)) && meets(rangeOf(5, 8)));
    }
    word.Number = numberOpen ? 0 : InByteSet(c, kSingular) ? 1 : InByteSet(c, kPlural) ? 2 : 0;
    word.Gender = genderOpen ? 0 : InByteSet(c, kMasculine) ? 1 : InByteSet(c, kFeminine) ? 2 : 0;
}

void TWypowiedzenieEs::DetectPersonAndVerbForm(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    const std::string& t = word.Text;
    if (InByteSet(word.Category, pronouns())) {
        struct Row {
            TLiteralWordList Pronouns;
            int Person;
        };
        static constexpr Row kPersons[] = {
            {"<yo><me><mí>"_wl,                   GrammaticalPerson::FirstSingular},
            {"<tú><te><tí><ti>"_wl,               GrammaticalPerson::SecondSingular},
            {"<le><él><lo><ella><la>"_wl,         GrammaticalPerson::ThirdSingular},
            {"<nos><nosotros><nosotras>"_wl,        GrammaticalPerson::FirstPlural},
            {"<os><vosotros><vosotras>"_wl,         GrammaticalPerson::SecondPlural},
            {"<les><ellos><los><ellas><las>"_wl,    GrammaticalPerson::ThirdPlural},
        };
        for (const Row& row : kPersons) {
            if (IsInWordList(t, row.Pronouns)) {
                word.Person = row.Person;
                return;
            }
        }
        // The reflexive pronoun is any third person.
        if (IsInWordList(t, "<sí><se>"_wl)) {
            word.Person = GrammaticalPerson::ThirdSingular;
            word.PersonSet = SetOf<256>({GrammaticalPerson::ThirdSingular, GrammaticalPerson::ThirdPlural});
        }
        return;
    }
    const TVerbFormRow* row = verbFormRow(word.Category);
    if (!row) return;
    word.FormCode = row->FormCode;
    word.Person = row->Person;
    word.PersonSet = setOfPair(row->PersonSet);
    word.FormCodeSet = setOfPair(row->FormCodeSet);
    if (row->Gender >= 0) word.Gender = row->Gender;
    if (row->Number >= 0) word.Number = row->Number;
}

void TWypowiedzenieEs::DetectNames(int a) {
    if (!IsWordIndex(a)) return;
    TWypSlowoEs& word = Words.WordAt(a);
    if (IsInWordList(word.Text, "<quien><quién><quienes><quiénes>"_wl)) {
        word.IncludeFlag(WordFlag::Person);
        return;
    }
    if (!IsInWordList(word.Text, "<Juan><Gabriel><Maria>"_wl)) return;
    const bool feminine = word.Text == "Maria";
    word.Gender = feminine ? 2 : 1;
    word.IncludeFlag(WordFlag::IMIE);
    word.IncludeFlag(feminine ? WordFlag::FeminineName : WordFlag::MasculineName);
    // The capitalised words after a first name are its surnames.
    for (int b = a + 1; b <= a + 2 && IsWordIndex(b); ++b) {
        TWypSlowoEs& next = Words.WordAt(b);
        if (!StartsUpper(next.Text) && !next.FoundCapitalised) break;
        next.IncludeFlag(WordFlag::NAZW);
    }
}
