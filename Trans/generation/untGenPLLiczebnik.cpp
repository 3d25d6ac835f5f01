/*
 * Inflects a Polish numeral by filling a case, gender and variant table for one gender and reading
 * a single entry back. GetNumeralForm brings its arguments into range, and GenerateNumeralForms
 * splits the lemma at its last blank to choose between a tens and units pair, an ordinal or
 * fraction pair, and a single word for generateWord. Ordinal and fraction pairs are built from the
 * adjective paradigm into OrdinalForms, and IsOrdinalCompound tells the reader which table holds
 * the answer. The tables are shared state, so generation must come before reading.
 */
#include "untGenPLLiczebnik.h"

#include <cstddef>

#include "untEngineText.h"
#include "untGenPlPrzymiotnikN.h"
#include "untWordLists.h"

std::array<std::array<std::array<std::string, 2>, 5>, 6> NumeralForms;
int NumeralGender = 1;

namespace {

constexpr std::size_t kRowCount = 6;
constexpr std::size_t kGenderCount = 5;

// [row][gender][variant]; an empty second variant where there is none.
using NumeralTable = std::array<std::array<std::array<std::string_view, 2>, kGenderCount>, kRowCount>;

// Rows follow Row and columns the genders 0..4. Column 3 stands apart with "dwie" and "dwiema",
// column 0 with "dwaj" and the accusative "dwóch".
constexpr NumeralTable TwoForms = {{
    {{{"dwaj", ""}, {"dwa", ""}, {"dwa", ""}, {"dwie", ""}, {"dwa", ""}}},
    {{{"dwóch"_e, "dwu"}, {"dwóch"_e, "dwu"}, {"dwóch"_e, "dwu"}, {"dwóch"_e, "dwu"}, {"dwóch"_e, "dwu"}}},
    {{{"dwóm"_e, "dwu"}, {"dwóm"_e, "dwu"}, {"dwóm"_e, "dwu"}, {"dwóm"_e, "dwu"}, {"dwóm"_e, "dwu"}}},
    {{{"dwóch"_e, "dwu"}, {"dwa", ""}, {"dwa", ""}, {"dwie", ""}, {"dwa", ""}}},
    {{{"dwoma", "dwu"}, {"dwoma", "dwu"}, {"dwoma", "dwu"}, {"dwiema", "dwoma"}, {"dwoma", "dwu"}}},
    {{{"dwóch"_e, "dwu"}, {"dwóch"_e, "dwu"}, {"dwóch"_e, "dwu"}, {"dwóch"_e, "dwu"}, {"dwóch"_e, "dwu"}}},
}};

constexpr NumeralTable BothForms = {{
    {{{"obaj", ""}, {"oba", ""}, {"oba", ""}, {"obie", ""}, {"oba", ""}}},
    {{{"obu", ""}, {"obu", ""}, {"obu", ""}, {"obu", ""}, {"obu", ""}}},
    {{{"obu", ""}, {"obu", ""}, {"obu", ""}, {"obu", ""}, {"obu", ""}}},
    {{{"obu", ""}, {"oba", ""}, {"oba", ""}, {"obie", ""}, {"oba", ""}}},
    {{{"obu", "oboma"}, {"obu", "oboma"}, {"obu", "oboma"}, {"obu", "oboma"}, {"obu", "oboma"}}},
    {{{"obu", ""}, {"obu", ""}, {"obu", ""}, {"obu", ""}, {"obu", ""}}},
}};

// The order must match caseNo - 1, because GetNumeralForm indexes the same rows with that number.
enum Row : std::size_t { nom, gen, dat, acc, ins, loc };

constexpr std::string_view kTens =
    "<dwadzieścia><trzydzieści><czterdzieści><pięćdziesiąt><sześćdziesiąt><siedemdziesiąt><osiemdziesiąt><dziewięćdziesiąt>"_e;
constexpr std::string_view kUnits = "<jeden><dwa><trzy><cztery><pięć><sześć><siedem><osiem><dziewięć>"_e;
constexpr std::string_view kOrdinalTens =
    "<dwudziesty><trzydziesty><czterdziesty><pięćdziesiąty><sześćdziesiąty><siedemdziesiąty><osiemdziesiąty><dziewięćdziesiąty>"_e;
constexpr std::string_view kOrdinalUnits =
    "<pierwszy><drugi><trzeci><czwarty><piąty><szósty><siódmy><ósmy><dziewiąty>"_e;
constexpr std::string_view kFractions =
    "<pierwsza><druga><trzecia><czwarta><piąta><szósta><siódma><ósma><dziewiąta>"_e;
// Endings for the oblique cases: "pięć" takes ć=ciu and gives "pięciu", "pięćdziesiąt" takes
// dziesiąt=dziesięciu and gives "pięćdziesięciu".
constexpr std::string_view kObliqueStems =
    "parę=paru,siedem=siedmiu,osiem=ośmiu,dwanaście=dwunastu,naście=nastu,dwadzieścia=dwudziestu,dzieści=dziestu,dziesiąt=dziesięciu,sto=stu,dwieście=dwustu,sta=stu,ćset=ciuset,demset=dmiuset,siemset=śmiuset,e=u,a=u,ć=ciu"_e;

// The ordinal or fraction of the last request, in the order of
// AdjectiveForms, with the two flags that select from it.
std::array<std::string, kAdjectiveFormCount> OrdinalForms;
bool IsOrdinalCompound = false;
bool IsJednaFraction = false;

// Indexing is not range-checked, so gender must already be 0..4; GetNumeralForm sees to that.
std::string& cell(std::size_t row, int gender, std::size_t variant = 0) {
    return NumeralForms[row][static_cast<std::size_t>(gender)][variant];
}

void clearForms() {
    for (auto& row : NumeralForms)
        for (auto& gender : row)
            for (auto& form : gender) form.clear();
}

std::string joined(std::string_view a, std::string_view b) {
    std::string s(a);
    s += ' ';
    s += b;
    return TextBeforeSet(s, CharSet());
}

// The forms of one word X for gender b.
void generateWord(const std::string& X, int b) {
    const auto g = static_cast<std::size_t>(b);
    // The gender, not the spelling of the lemma, picks the form: "dwa" with gender 3 reads "dwie"
    // in the nominative.
    if (IsInWordList(X, "<dwa><oba><dwaj>")) {
        const NumeralTable& table = X == "oba" ? BothForms : TwoForms;
        for (std::size_t row = 0; row < kRowCount; ++row)
            for (std::size_t v = 0; v < 2; ++v) cell(row, b, v) = table[row][g][v];
        return;
    }
    if (IsInWordList(X, "<trzy><cztery><trzej><czterej>")) {
        // With gender 0 "cztery" becomes "czterej", and its accusative equals the genitive
        // "czterech"; the other genders keep X in both cases.
        const std::string S = (X == "trzy" || X == "trzej") ? "trze" : "cztere";
        cell(nom, b) = b == 0 ? S + "j" : X;
        cell(gen, b) = S + "ch";
        cell(dat, b) = S + "m";
        cell(acc, b) = b == 0 ? S + "ch" : X;
        cell(ins, b) = S + "ma";
        cell(loc, b) = S + "ch";
        return;
    }
    if (EndsWith(X, "ro", false) || EndsWith(X, "je", false)) {
        // Collectives: "czworo" -> "czworga", "czworgiem".
        std::string S = X;
        // The rule puts in the g that the oblique endings need: "troje" gives "trojg", then
        // "trojga" and "trojgiem".
        ApplySuffixRules(X, "ro=rg,je=jg", S, false);
        cell(nom, b) = X;
        cell(gen, b) = S + "a";
        cell(dat, b) = S + "u";
        cell(acc, b) = X;
        cell(ins, b) = S + "iem";
        cell(loc, b) = S + "u";
        return;
    }
    if (IsInWordList(X, "<półtora><półtorej>"_e)) {
        for (std::size_t row = 0; row < kRowCount; ++row) cell(row, b) = X;
        return;
    }
    std::string S = X;
    ApplySuffixRules(X, kObliqueStems, S, false);
    // Every case first gets the oblique form, which is final for gender 0. Other genders then get
    // the plain word back in the nominative and accusative: "pięć", but genitive "pięciu".
    for (std::size_t row = 0; row < kRowCount; ++row) cell(row, b) = S;
    if (b != 0) {
        const std::string plain = X == "kilku" ? std::string("kilka") : X;
        cell(nom, b) = plain;
        cell(acc, b) = plain;
    }
    // The instrumental prefers -oma and keeps the -u form as variant 1: "pięcioma", then "pięciu".
    if (EndsWith(S, "u", false)) {
        cell(ins, b, 1) = S;
        ApplySuffixRules(S, "u=oma", cell(ins, b), false);
    }
}

// False for an empty lemma.
bool GenerateNumeralForms(std::string_view lemma, std::string_view /*code*/, int gender) {
    // Everything is reset before the empty test, so a failed call leaves no forms of an earlier
    // numeral behind.
    IsOrdinalCompound = false;
    IsJednaFraction = false;
    clearForms();
    for (auto& form : OrdinalForms) form.clear();
    const std::string word = TextBeforeSet(lemma, CharSet());
    if (word.empty()) return false;
    const auto blank = word.rfind(' ');
    const std::string F = blank == std::string::npos ? std::string() : word.substr(0, blank);
    const std::string W = blank == std::string::npos ? word : word.substr(blank + 1);
    if (blank != std::string::npos && IsInWordList(F, kTens) && IsInWordList(W, kUnits)) {
        // "dwadzieścia pięć" -> "dwudziestu pięciu": both words decline.
        generateWord(F, gender);
        // Both generateWord calls write to NumeralForms, so the tens must be saved before the
        // units replace them. For the genitive, "dwudziestu" is saved and later joined with
        // "pięciu".
        std::array<std::array<std::string, kGenderCount>, kRowCount> saved;
        for (std::size_t row = 0; row < kRowCount; ++row)
            for (std::size_t g = 0; g < kGenderCount; ++g) saved[row][g] = NumeralForms[row][g][0];
        clearForms();
        generateWord(W, gender);
        for (std::size_t row = 0; row < kRowCount; ++row)
            for (std::size_t g = 0; g < kGenderCount; ++g) {
                NumeralForms[row][g][0] = joined(saved[row][g], NumeralForms[row][g][0]);
                NumeralForms[row][g][1].clear();
            }
        return true;
    }
    const bool jedna = F == "jedna" && IsInWordList(W, kFractions);
    if (blank != std::string::npos && ((IsInWordList(F, kOrdinalTens) && IsInWordList(W, kOrdinalUnits)) || jedna)) {
        IsOrdinalCompound = true;
        IsJednaFraction = jedna;
        // AdjectiveForms is shared too: the first word's forms are copied out before the second
        // word is generated, then joined index by index.
        GenerateAdjectiveForms(F, "7");
        OrdinalForms = AdjectiveForms;
        GenerateAdjectiveForms(W, "7");
        for (std::size_t i = 0; i < OrdinalForms.size(); ++i) OrdinalForms[i] = joined(OrdinalForms[i], AdjectiveForms[i]);
        return true;
    }
    generateWord(word, gender);
    return true;
}

}  // namespace

std::string GetNumeralForm(std::string_view lemma, std::string_view code, int caseNo, int number, int gender) {
    // Must come before the tables are filled, since only the column of the final gender receives
    // forms.
    if (IsInWordList(lemma, "<dwaj><trzej><czterej>")) gender = 0;
    if (gender < 0 || gender > 4) gender = 1;
    if (caseNo < 1 || caseNo > 6) caseNo = 1;
    if (number < 1 || number > 2) number = 1;
    NumeralGender = gender;
    if (!GenerateNumeralForms(lemma, code, gender)) return std::string(lemma);
    const auto row = static_cast<std::size_t>(caseNo - 1);
    if (IsOrdinalCompound) {
        const int g = IsJednaFraction ? 3 : gender;
        std::size_t at = 0;
        // The singular has seven entries per gender: gender 3, genitive is 3 * 7 + 1 = 22. The
        // plural starts at 35 for gender 0 and at 41 for the others, so gender 1, dative is 41 + 2
        // = 43. Fractions always use gender 3.
        if (number == 1)
            at = static_cast<std::size_t>(g) * 7 + row;
        else
            at = (g == 0 ? 35 : 41) + row;
        return OrdinalForms[at];
    }
    // The number plays no part for cardinals and collectives.
    return NumeralForms[row][static_cast<std::size_t>(gender)][0];
}
