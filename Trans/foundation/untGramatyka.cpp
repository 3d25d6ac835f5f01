/*
 * Converts between the grammar codings of the Polish and Spanish dictionaries, keeps case sets per
 * gender, and holds small grammar rules for translating between the two languages. Most
 * conversions scan a constant table and return a fixed fallback when no row matches. A textual
 * code is stripped of its marks, classified by its first characters or as a whole, and the class
 * is then turned into a default category number. TRodzajCasus packs the cases of all genders into
 * one string with end offsets, which its private accessors keep in step. Apart from those objects
 * the routines change no lasting state; their character sets are built once, on first use.
 */
#include "untGramatyka.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "untCharSets.h"
#include "untDaneJezykowe.h"
#include "untEngineText.h"
#include "untStaleApp.h"
#include "untWordLists.h"

namespace {

constexpr std::uint8_t kSpanish = kSpanishLangIndex;
constexpr std::uint8_t kPolish = kPolishLangIndex;

// Where this is the only language test, every index other than the Spanish one takes the Polish
// branch.
bool isSpanish(std::uint8_t lang) { return lang == kSpanish; }

// Guards the conversion to an array index. Callers that also accept Gender::All test for it
// separately.
bool isValidGender(int gender) { return gender >= 0 && gender < Gender::Count; }

bool inRange(int value, int lo, int hi) { return lo <= value && value <= hi; }

// S without its leading bytes that are any of Skip.
std::string_view dropLeading(std::string_view s, std::string_view skip) {
    // A string made only of skipped bytes gives an empty view, so callers can go on with firstIn
    // without a length test. The result points into the argument and lives no longer than its
    // text.
    const std::size_t first = s.find_first_not_of(skip);
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

// False for an empty string, which spares the callers a check before they look at the first byte.
bool firstIn(std::string_view s, char lo, char hi) {
    return !s.empty() && s.front() >= lo && s.front() <= hi;
}

// ---------------------------------------------------------------------------
// Category codes

struct TCodeRange {
    // Both bounds are inclusive; a single code is written with lo equal to hi.
    int lo;
    int hi;
    int wordClass;
};

// Ranges are disjoint, so their order does not matter.
constexpr TCodeRange kPolishCodeClasses[] = {
    {65, 67, WordClass::Numeral},        {215, 215, WordClass::Numeral},
    {78, 99, WordClass::Adjective},      {100, 199, WordClass::Verb},
    {210, 210, WordClass::Pronoun},      {216, 216, WordClass::Pronoun},
    {211, 211, WordClass::Preposition},  {212, 212, WordClass::Conjunction},
    {213, 213, WordClass::Particle},     {214, 214, WordClass::Interjection},
    {218, 218, WordClass::Adverb},       {219, 219, WordClass::Other},
    {250, 250, WordClass::Other},
};

// The same number can mean different classes in the two languages: 216 is a pronoun in Polish and
// a determiner here, 250 is Other in Polish and an adverb here. Numbers in no range, such as 1 to
// 30 or 199, are left to the noun fallback of WordClassOfCode.
constexpr TCodeRange kSpanishCodeClasses[] = {
    {31, 49, WordClass::Determiner},     {216, 216, WordClass::Determiner},
    {50, 79, WordClass::Adjective},      {80, 198, WordClass::Verb},
    {201, 210, WordClass::Pronoun},      {211, 211, WordClass::Preposition},
    {221, 221, WordClass::Preposition},  {212, 212, WordClass::Conjunction},
    {213, 213, WordClass::Particle},     {214, 214, WordClass::Interjection},
    {215, 215, WordClass::Numeral},      {250, 250, WordClass::Adverb},
    {251, 251, WordClass::Spanish21},
};

// CodeOfWordClass uses the class number as the row index, so rows must stay in class order without
// gaps.
struct TClassCodes {
    int polish;
    int spanish;
};

// Default category code by class 0..12; class 11 has none.
constexpr int kNoCode = -1;
// The mapping cannot be reversed for every class. A Polish determiner gets 81, the code of an
// adjective, and Spanish class 12 gets 255, which WordClassOfCode reads as a noun because no range
// holds it.
constexpr TClassCodes kClassCodes[] = {
    {1, 1},       // 0 noun
    {100, 80},    // 1 verb
    {81, 51},     // 2 adjective
    {218, 250},   // 3 adverb
    {210, 210},   // 4 pronoun
    {211, 211},   // 5 preposition
    {212, 212},   // 6 conjunction
    {214, 214},   // 7 interjection
    {81, 31},     // 8 determiner
    {65, 215},    // 9 numeral
    {213, 213},   // 10 particle
    {kNoCode, kNoCode},  // 11 modifier
    {250, 255},   // 12 other
};

// ---------------------------------------------------------------------------
// Grammar-code texts

struct TWholeCode {
    // Compared for full equality, so a longer code needs a row of its own even when it begins like
    // a shorter one.
    std::string_view code;
    int wordClass;
};

// Whole Polish codes after the leading-character tests.
constexpr TWholeCode kPolishWholeCodes[] = {
    {"70", WordClass::Adverb},      {"8", WordClass::Adverb},
    {"9", WordClass::Preposition},  {"90", WordClass::Pronoun},
    {"91", WordClass::Preposition}, {"92", WordClass::Conjunction},
    {"93", WordClass::Particle},    {"94", WordClass::Interjection},
    {"95", WordClass::Numeral},     {"96", WordClass::Determiner},
    {"97", WordClass::Other},       {"99", WordClass::Other},
};

// "96" and "961" are separate rows because no prefix is matched. "9" is an adverb here but a
// preposition in the Polish table, so the tables cannot be merged.
constexpr TWholeCode kSpanishWholeCodes[] = {
    {"9", WordClass::Adverb},       {"90", WordClass::Pronoun},
    {"91", WordClass::Preposition}, {"910", WordClass::Preposition},
    {"92", WordClass::Conjunction}, {"93", WordClass::Particle},
    {"94", WordClass::Interjection}, {"949", WordClass::Spanish21},
    {"95", WordClass::Numeral},     {"96", WordClass::Determiner},
    {"961", WordClass::Determiner}, {"970", WordClass::Pronoun},
};

// The caller supplies the result for an unknown code, which lets the same scan serve both the noun
// default and the "none" default.
template <std::size_t N>
int classOfWholeCode(const TWholeCode (&table)[N], std::string_view code, int otherwise) {
    for (const TWholeCode& row : table)
        if (row.code == code) return row.wordClass;
    return otherwise;
}

// Verb codes that a '%' (once or doubled) may precede.
constexpr std::string_view kPercentVerbCodes = "<%*><%@><%$><%/><%!><%R><%ř><%5><%6>"_e;
// Polish codes that begin with '%' never reach the tests for plain first characters, so the noun
// digits 0 to 4 have to be listed again in their '%' form.
constexpr std::string_view kPercentNounCodes = "<%0><%1><%2><%3><%4>";
constexpr std::string_view kPercentAdjectiveCodes = "<%7>";

// Whether Code begins with an item of List (items "%x"), either as written
// or with its '%' doubled.
bool percentCodeIn(std::string_view code, std::string_view list) {
    // Only the first two bytes are looked up, so "%5" followed by anything counts as "%5". For
    // "%%5" the first lookup sees "%%" and fails, and the second skips one '%' and finds "%5". The
    // size test keeps code[1] from being read in a shorter code.
    if (IsInWordList(code.substr(0, 2), list)) return true;
    return code.size() >= 3 && code[1] == '%' && IsInWordList(code.substr(1, 2), list);
}

// The first characters of a Polish code that mark a verb, beside '%' codes.
const CharSet& polishVerbLeads() {
    // The suffix _e matters here: the last two characters must be single engine bytes to match a
    // byte of the code. Digits 5 and 6 are in the set, while 0 to 4 have already been taken as
    // nouns.
    static const CharSet set = SetFromString("!$*/56@CRThirtxy‰ř"_e);
    return set;
}

// The code must not be empty, since its first byte is read at once; WordClassOfGrammarString
// returns before the call in that case.
int polishClassOfGrammarString(std::string_view code, int otherwise) {
    if (code.front() == '%') {
        if (percentCodeIn(code, kPercentVerbCodes)) return WordClass::Verb;
        if (percentCodeIn(code, kPercentNounCodes)) return WordClass::Noun;
        if (percentCodeIn(code, kPercentAdjectiveCodes)) return WordClass::Adjective;
        // An unlisted '%' code ends here and is not retried without its mark: "%C" gives the
        // default, although "C" alone is a verb.
        return otherwise;
    }
    if (firstIn(code, '0', '4') || code.front() == '<' || code.front() == '>')
        return WordClass::Noun;
    if (CharInSet(code.front(), polishVerbLeads())) return WordClass::Verb;
    // Adjectives are matched as whole codes because the digit 7 does not settle the class: "70"
    // passes this test unmatched and becomes an adverb in the table below.
    if (IsInWordList(code, "<7><777><78><79><799>")) return WordClass::Adjective;
    return classOfWholeCode(kPolishWholeCodes, code, otherwise);
}

int spanishClassOfGrammarString(std::string_view code, int otherwise) {
    // Nouns may carry any mix of '%', '<' and '>' in front of the digit, whereas verbs and
    // adjectives below allow only '%'. So "<12" is a noun, but "<45" is no verb and ends with the
    // default.
    if (firstIn(dropLeading(code, "%<>"), '0', '3')) return WordClass::Noun;
    const std::string_view verbal = dropLeading(code, "%");
    if (firstIn(verbal, '4', '6')) return WordClass::Verb;
    if (firstIn(verbal, '7', '7')) return WordClass::Adjective;
    // The table is searched with the code as given, marks included, so a marked code such as "%9"
    // does not match the row "9".
    return classOfWholeCode(kSpanishWholeCodes, code, otherwise);
}

// ---------------------------------------------------------------------------
// Names

struct TClassNames {
    // The row index is the class number. An empty text means that the class has no name in that
    // language.
    std::string_view polish;
    std::string_view spanish;
};

// The table ends at class 11, so WordClassName gives an empty string for class 12. Adjectives and
// determiners share one Spanish name, so a name cannot be turned back into its class.
constexpr TClassNames kClassNames[] = {
    {"Rzeczownik"_e, "sustantivo"_e},     // 0
    {"Czasownik"_e, "verbo"_e},           // 1
    {"Przymiotnik"_e, "adjetivo"_e},      // 2
    {"Przysłówek"_e, "adverbio"_e},       // 3
    {"Zaimek"_e, "pronombre"_e},          // 4
    {"Przyimek"_e, "preposición"_e},      // 5
    {"Spójnik"_e, "conjunción"_e},        // 6
    {"Wykrzyknik"_e, "exclamación"_e},    // 7
    {"Określnik"_e, "adjetivo"_e},        // 8
    {"Liczebnik"_e, "numeral"_e},         // 9
    {"Partykuła"_e, "partícula"_e},       // 10
    {"Przydawka"_e, ""},                  // 11
};

struct TFlagTag {
    // The bit number to test in a WordFlags value, not a mask.
    int flag;
    std::string_view text;
};

// Aspect and verb-type flags.  T, I, N and R carry no blank, so that the
// flags present join into one token ("TI").
constexpr TFlagTag kVerbFlagTags[] = {
    {WordFlag::ZW, "ZW "},     {WordFlag::PERF, "PERF "}, {WordFlag::CONT, "CONT "},
    {WordFlag::HAV, "HAV "},   {WordFlag::DOK, "DOK "},   {WordFlag::SUBJ, "SUBJ "},
    {WordFlag::T, "T"},        {WordFlag::I, "I"},        {WordFlag::N, "N"},
    {WordFlag::R, "R"},
};

// The order of the rows is the order of the tags in the text. Each tag ends in a blank that
// separates it from the next, and FeatureFlagsText trims the last one.
constexpr TFlagTag kWordFlagTags[] = {
    {WordFlag::Sa, "Sa "},         {WordFlag::SaP, "SaP "},
    {WordFlag::P, "P "},           {WordFlag::PRZECZ, "PRZECZ "},
    {WordFlag::PP, "PP "},         {WordFlag::Z, "Z "},
    {WordFlag::O, "O "},           {WordFlag::LICZ, "LICZ "},
    {WordFlag::DATA, "DATA "},     {WordFlag::LG, "LG "},
    {WordFlag::LM, "LM "},         {WordFlag::LY, "LY "},
    {WordFlag::HAB, "HAB "},       {WordFlag::WER, "WER "},
    {WordFlag::SEI, "SEI "},       {WordFlag::BZU, "BZU "},
    {WordFlag::NS2, "NS2 "},       {WordFlag::NS1, "NS1 "},
    {WordFlag::ORZ, "ORZ "},       {WordFlag::PRZYSL, "PRZYSL "},
    {WordFlag::Listed115, "115 "}, {WordFlag::PERFOPER, "PERFOPER "},
    {WordFlag::PERFCZAS, "PERFCZAS "}, {WordFlag::PERFMODAL, "PERFMODAL "},
    {WordFlag::SUB, "SUB "},       {WordFlag::SUB2, "SUB2 "},
    {WordFlag::NIE, "NIE "},       {WordFlag::IMIE, "IMIE "},
    {WordFlag::NAZW, "NAZW "},     {WordFlag::TYT, "TYT "},
};

// Appends in table order, whatever the bit numbers are, and adds no separator of its own: blanks
// come only from the tag texts.
template <std::size_t N>
void appendFlagTags(const TFlagTag (&tags)[N], const WordFlags& flags, std::string& out) {
    for (const TFlagTag& tag : tags)
        if (flags.test(static_cast<std::size_t>(tag.flag))) out += tag.text;
}

// The bytes 0x00..0x20 that trimming removes.
const CharSet& trimBytes() {
    static const CharSet set = [] {
        CharSet s;
        for (int b = 0; b <= 0x20; ++b) s.set(static_cast<std::size_t>(b));
        return s;
    }();
    return set;
}

}  // namespace

// ---------------------------------------------------------------------------
// TRodzajCasus

std::string_view TRodzajCasus::cases(std::size_t g) const {
    // ends_[g] is where the cases of gender g stop in text_, and they start where the previous
    // gender stops. With "147" for gender 0 and "2" for gender 1 the ends are 3 and 4, so gender 1
    // reads one byte at offset 3. The view points into text_ and goes stale at the next put.
    const std::uint32_t begin = g == 0 ? 0 : ends_[g - 1];
    return std::string_view(text_).substr(begin, ends_[g] - begin);
}

// Replaces the cases of one gender and moves the ends of that gender and all later ones by the
// change in length. With ends 3, 4, 4, putting "14" in place of "147" gives 2, 3, 3. Leaving out
// the loop would make later genders read their neighbours' cases.
void TRodzajCasus::put(std::size_t g, std::string_view cases) {
    const std::uint32_t begin = g == 0 ? 0 : ends_[g - 1];
    const std::uint32_t length = ends_[g] - begin;
    text_.replace(begin, length, cases);
    const std::uint32_t now = static_cast<std::uint32_t>(cases.size());
    for (std::size_t h = g; h < ends_.size(); ++h) ends_[h] = ends_[h] - length + now;
}

void TRodzajCasus::Assign(const TRodzajCasus& source) {
    // Text and offsets have to be copied together: offsets from one object applied to the text of
    // another would cut the cases at the wrong places.
    AssignText(text_, source.text_);
    ends_ = source.ends_;
}

CaseSet TRodzajCasus::GetCases(int gender) const {
    if (isValidGender(gender)) return CaseSet(cases(static_cast<std::size_t>(gender)));
    // Gender::All is the one value outside the valid genders that has an answer, the union over
    // all of them. Any other value gives an empty set.
    if (gender != Gender::All) return CaseSet();
    CaseSet all;
    for (std::size_t g = 0; g < ends_.size(); ++g) all = MergeChars(all, cases(g), true);
    return all;
}

// A gender that is neither valid nor Gender::All is ignored and nothing changes.
void TRodzajCasus::SetCases(int gender, std::string_view cases) {
    if (isValidGender(gender)) {
        put(static_cast<std::size_t>(gender), cases);
    } else if (gender == Gender::All) {
        // The argument is a view and may point into text_, for instance when it comes from
        // cases(). The first put would then change the bytes that the later ones read, so the loop
        // works from a copy.
        const CaseSet copy(cases);
        for (std::size_t g = 0; g < ends_.size(); ++g) put(g, copy);
    }
}

// Gender::All in the set overrides the single genders. Genders that are not named keep the cases
// they had.
void TRodzajCasus::SetCasesForGenders(const GenderValueSet& genders, std::string_view cases) {
    const bool all = genders.test(Gender::All);
    const CaseSet copy(cases);
    for (int g = 0; g < Gender::Count; ++g)
        if (all || genders.test(static_cast<std::size_t>(g))) put(static_cast<std::size_t>(g), copy);
}

void TRodzajCasus::SetCasesForGenders(std::initializer_list<int> genders,
                                      std::string_view cases) {
    // Numbers the set cannot hold, such as -1, are dropped here, so they never reach its set call.
    // Gender::All is passed on like a gender and interpreted by the other overload.
    GenderValueSet set;
    for (int g : genders)
        if (g >= 0 && g < static_cast<int>(set.size())) set.set(static_cast<std::size_t>(g));
    SetCasesForGenders(set, cases);
}

void TRodzajCasus::MergeFrom(const TRodzajCasus& other, CaseSet& all) {
    CaseSet merged;
    for (std::size_t g = 0; g < ends_.size(); ++g) {
        // The merged set is built completely before put rewrites the text it was read from. The
        // next line calls cases(g) again because the earlier view no longer holds and the union
        // must include what was just added.
        put(g, MergeChars(cases(g), other.cases(g), true));
        merged = MergeChars(merged, cases(g), true);
    }
    all = merged;
}

void TRodzajCasus::CommonCases(const TRodzajCasus& other, CaseSet& res) const {
    CaseSet common;
    // The sets are intersected gender by gender before they are joined. If one side has case 1
    // only for gender 0 and the other only for gender 1, case 1 is not in the result, because no
    // single gender allows it on both sides.
    for (std::size_t g = 0; g < ends_.size(); ++g)
        common = MergeChars(common, CommonChars(cases(g), other.cases(g)), true);
    res = common;
}

// Gives the lowest gender number that shares at least one case with the argument, or -1 when none
// does. The member function is called through this-> because the parameter has the same name.
int TRodzajCasus::FirstGenderWithCase(std::string_view cases) const {
    for (int g = 0; g < Gender::Count; ++g)
        if (HaveCommonChar(this->cases(static_cast<std::size_t>(g)), cases)) return g;
    return -1;
}

CaseSet AddPluralCaseCodes(std::string_view codes) {
    // The plural vocative is written as the plural nominative.
    constexpr std::string_view kSingular = "1234567";
    // Paired with kSingular by position, so the two strings must keep equal length.
    constexpr std::string_view kPlural = "ABCDEFA";
    CaseSet res(codes);
    // The second find looks at the growing result, which keeps letters from being added twice. For
    // "147" the loop adds A for 1 and D for 4, then finds A already there for 7, giving "147AD".
    // Plural letters already in the input stay where they are.
    for (std::size_t i = 0; i < kSingular.size(); ++i)
        if (res.find(kSingular[i]) != CaseSet::npos && res.find(kPlural[i]) == CaseSet::npos)
            res += kPlural[i];
    return res;
}

// ---------------------------------------------------------------------------
// Word classes and category codes

int WordClassOfCode(int category, std::uint8_t lang) {
    if (isSpanish(lang)) {
        for (const TCodeRange& r : kSpanishCodeClasses)
            if (inRange(category, r.lo, r.hi)) return r.wordClass;
    } else {
        for (const TCodeRange& r : kPolishCodeClasses)
            if (inRange(category, r.lo, r.hi)) return r.wordClass;
    }
    // Nouns are the fallback as well as a class: Polish 1 to 64 reach this line because no range
    // lists them, and so does a number that is not a code at all.
    return WordClass::Noun;
}

WordClassSet FeatureBitsOfCode(int category, std::uint8_t lang) {
    // Gives all the classes a code may serve as, where WordClassOfCode gives one. Spanish 51 to 69
    // can also be determiners, but 50 and 70 to 79 are adjectives only.
    if (isSpanish(lang)) {
        if (inRange(category, 51, 69))
            return WordClassBit(WordClass::Adjective) | WordClassBit(WordClass::Determiner);
    } else {
        // 65 to 67 are left out because they are numerals and get their single bit at the end.
        // Polish 71 to 77 also fall through, and come out as plain nouns.
        if (inRange(category, 1, 64) || inRange(category, 68, 70))
            return WordClassBit(WordClass::Noun) | WordClassBit(WordClass::Pronoun) |
                   WordClassBit(WordClass::Determiner);
        if (inRange(category, 78, 99))
            return WordClassBit(WordClass::Adjective) | WordClassBit(WordClass::Pronoun) |
                   WordClassBit(WordClass::Determiner) | WordClassBit(WordClass::Numeral);
    }
    return WordClassBit(WordClassOfCode(category, lang));
}

int CodeOfWordClass(int wordClass, std::uint8_t lang, bool flag) {
    // Drops the high bit, which also keeps the index from being negative.
    const int cls = wordClass & 0x7F;
    if (cls < static_cast<int>(std::size(kClassCodes))) {
        const TClassCodes& row = kClassCodes[cls];
        const int code = isSpanish(lang) ? row.spanish : row.polish;
        if (code != kNoCode) return code;
    }
    // Reached by class 11 and by classes beyond the table. With the flag the caller gets 0, which
    // no table row uses; without it the answer is 1 for Spanish and 255 for Polish.
    if (flag) return 0;
    return isSpanish(lang) ? 1 : 255;
}

int WordClassOfGrammarString(std::string_view code, std::uint8_t lang, bool noneDefault) {
    const int otherwise = noneDefault ? WordClass::None : WordClass::Noun;
    // This test has to stay ahead of the dispatch, since the Polish helper reads the first byte
    // without checking.
    if (code.empty()) return otherwise;
    return isSpanish(lang) ? spanishClassOfGrammarString(code, otherwise)
                           : polishClassOfGrammarString(code, otherwise);
}

int GrammarCodeOfString(std::string_view code, std::uint8_t lang, bool flag) {
    // The stripped text serves only the direct tests below. Spanish nouns get finer categories
    // here than their class alone would give: "2" and "21" become 5, but "02" becomes 7 and only
    // as a whole code. A noun code such as "04" matches none of them and gets the class default,
    // 1.
    const std::string_view t = dropLeading(code, "%<>");
    if (isSpanish(lang)) {
        if (firstIn(t, '1', '1')) return 1;
        if (t == "01") return 3;
        if (firstIn(t, '2', '2')) return 5;
        if (t == "02") return 7;
        if (firstIn(t, '3', '3')) return 11;
        if (t == "0" || t == "03") return 13;
        if (t == "78") return 62;
    } else if (firstIn(t, '0', '4')) {
        // Category 16 has the case set "1234567ABCDEF" in NounCategoryCaseSets, so a Polish noun
        // known only by its code starts with every case open.
        return 16;
    }
    // The code is passed with its marks, because they can change the class: with the flag off,
    // "%C" is a noun and gives 1, while the stripped "C" would be a verb and give 100. The flag
    // selects the fallback in both calls.
    return CodeOfWordClass(WordClassOfGrammarString(code, lang, flag), lang, flag);
}

std::uint8_t ParseGrammarField(std::string_view code, std::uint8_t lang, bool stripStar) {
    std::string_view s = code;
    // One star at most is removed, and only at the very front, before the other marks. "*<1" is
    // read as "1", while "**1" keeps a star and ends as 255.
    if (stripStar && !s.empty() && s.front() == '*') s.remove_prefix(1);
    s = dropLeading(s, "%<>");
    if (s.empty()) return 255;
    if (isSpanish(lang)) {
        // These whole codes must be tested before the first digit: "12" gives 3, but "121" goes on
        // to the next line and gives 1.
        if (s == "12" || s == "123" || s == "3") return 3;
        if (s.front() == '1' || s.starts_with("01")) return 1;
        if (s.front() == '2' || s.front() == 'F' || s.starts_with("02")) return 2;
        if (s.front() == '3') return 3;
        // Comes after the tests for "01" and "02", which it would otherwise swallow; "0" and "03"
        // end here.
        if (s.front() == '0') return 0;
        return 255;
    }
    // These paradigms hold masculine personal nouns although their codes
    // begin with another gender's digit (a man's noun declined like a
    // feminine one, as poeta).
    if (IsInWordList(s.substr(0, 3),
                     "<316><321><322><323><334><335><336><344><345><346><347><441>"))
        return 0;
    // Has to precede the two-character test, which would match the "48" in "488" and return 5. The
    // values 5 and 6 are not final genders: ParseGrammarFieldEx resolves them into a gender and a
    // number.
    if (s.starts_with("488")) return 6;
    if (IsInWordList(s.substr(0, 2), "<47><48>")) return 5;
    if (firstIn(s, '0', '4')) return static_cast<std::uint8_t>(s.front() - '0');
    return 255;
}

void ParseGrammarFieldEx(std::string_view code, std::uint8_t lang, bool stripStar, int& number,
                         int& gender) {
    std::string_view s = code;
    if (stripStar && !s.empty() && s.front() == '*') s.remove_prefix(1);
    int n = 0;
    // The star has been removed above, so the call is told not to strip: otherwise a second star
    // would vanish too. 255 from a code that cannot be read is passed on as the gender.
    int g = ParseGrammarField(s, lang, false);
    if (isSpanish(lang)) {
        if (!s.empty() && s.front() == '0') n = 2;
    } else if (g == 5 || g == 6) {
        // The conditional must read the old g before it is overwritten. "47" arrives as 5 and
        // leaves as masculine inanimate with number 2; "488" arrives as 6 and leaves as masculine
        // personal with number 2.
        g = g == 5 ? Gender::MasculineInanimate : Gender::MasculinePersonal;
        n = 2;
    }
    number = n;
    gender = g;
}

std::string WordClassName(int wordClass, std::uint8_t lang) {
    const int cls = wordClass & 0x7F;
    // The bound comes from the table, so a class without a row gives an empty string and no read
    // past the end.
    if (cls >= static_cast<int>(std::size(kClassNames))) return std::string();
    const TClassNames& row = kClassNames[cls];
    return std::string(isSpanish(lang) ? row.spanish : row.polish);
}

std::string LanguageName(std::uint8_t lang, bool hide) {
    // Hiding wins over the language; an index that is neither Polish nor Spanish also gives an
    // empty string.
    if (hide) return std::string();
    if (lang == kPolish) return std::string("polski");
    if (lang == kSpanish) return std::string("hiszpański"_e);
    return std::string();
}

// ---------------------------------------------------------------------------
// Phrase roles and word flags

std::string PhraseRoleTag(int role) {
    const int r = role & 0x7F;
    // The role that ends a chain is the one code below Count that the
    // listings print no tag for.
    const TVocabularyEntry* entry = FindVocabularyEntry(kPhraseRoleRegistry, r);
    if (entry == nullptr || r == PhraseRole::ChainEnd) return std::string();
    // The closing blank lets a caller put tags and words one after another without adding
    // separators.
    std::string tag = "(";
    tag += entry->Name;
    tag += ") ";
    return tag;
}

std::string AtTag(int kind) {
    switch (kind) {
        case 1: return "@A";
        case 2: return "@S";
        case 3: return "@D";
        default: return std::string();
    }
}

std::string HashTag(int kind) {
    switch (kind) {
        case 1: return "#A";
        case 2: return "#V";
        default: return std::string();
    }
}

std::string FeatureFlagsText(const WordFlags& flags, int atKind, int hashKind) {
    // A kind that is not 0 but unknown to AtTag or HashTag adds just a blank, which the trimming
    // below removes.
    std::string res;
    if (atKind != 0) res += AtTag(atKind) + " ";
    if (hashKind != 0) res += HashTag(hashKind) + " ";
    appendFlagTags(kVerbFlagTags, flags, res);
    if (!res.empty()) res = TrimSet(res, trimBytes()) + " ";
    appendFlagTags(kWordFlagTags, flags, res);
    return TrimSet(res, trimBytes());
}

// ---------------------------------------------------------------------------
// Cross-language grammar routines

namespace {

// Stem change o -> ue (contar, volver).  A verb may also stand in a later
// list; the first list that holds it decides.
constexpr std::string_view kSpanishStemO =
    "<abuñolar><aclocar><acollar><acordar><acornar><acostar><afollar><aforar><agorar><almorzar>"
    "<alongar><amoblar><amolar><apercollar><apostar><aprobar><asolar><asoldar><asonar><atorar>"
    "<atronar><avergonzar><azolar><circunvolar><clocar><colar><colgar><comprobar><concordar>"
    "<consolar><consonar><contar><costar><degollar><demostrar><denostar><desacollar><desacordar>"
    "<desaforar><desaprobar><descolgar><descollar><desconsolar><descontar><descordar><descornar>"
    "<descostarse><desencordar><desencovar><desengrosar><desflocar><desforzarse><desmajolar>"
    "<desolar><desoldar><desollar><destrocar><disonar><dolar><emporcar><enclocar><encontrar>"
    "<encorar><encordar><encovar><engorar><engrosar><enrocar><enrodar><ensonar><entortar>"
    "<escolar><esforzar><follar><forzar><holgar><hollar><improbar><malsonar><mancornar><moblar>"
    "<mostrar><probar><recolar><recontar><recordar><recostar><reforzar><regoldar><rehollar>"
    "<remolar><renovar><repoblar><reprobar><rescontrar><resollar><resonar><retostar><retronar>"
    "<revolar><revolcar><rodar><rogar><sobresolar><solar><soldar><soltar><soñar><sonrodarse>"
    "<sonar><tostar><trascolar><trasoñar><trastocar><trastrocar><trasvolar><trocar><tronar>"
    "<volar><volcar><absolver><cocer><condolerse><conmover><contorcerse><demoler><descocer>"
    "<desenvolver><desmoler><destorcer><devolver><disolver><doler><ensolver><envolver><escocer>"
    "<llover><moler><morder><recocer><remoler><remorder><remover><resolver><retorcer><revolver>"
    "<soler><torcer><volver><aforar><apostar><atorar><encocar><follar>"_e;
// Verbs of the o-list with the variant class 12.
constexpr std::string_view kSpanishStemOVariant = "<aforar><apostar><atorar><encocar><follar>";
// Stem change o -> ue / u (dormir, durmió).
constexpr std::string_view kSpanishStemOU = "<morir><dormir>";
// Stem change e -> ie (pensar, perder, tener).
constexpr std::string_view kSpanishStemE =
    "<abnegar><acertar><acrecentar><adestrar><aferrar><alebrarse><alentar><aliquebrar><aneblar>"
    "<apacentar><apernar><apretar><arrendar><asestar><asentar><aserrar><asosegar><atentar>"
    "<atentarse><aterrar><atestar><atravesar><aventar><beldar><calentar><cegar><cerrar>"
    "<cimentar><comenzar><concertar><confesar><decentar><denegar><dentar><derrenegar><derrengar>"
    "<desacertar><desaferrar><desalentar><desapretar><desarrendar><desasentar><desasosegar>"
    "<desatentar><desatravesar><desaventar><descimentar><desconcertar><desdentar><desempedrar>"
    "<desencerrar><desenterrar><desferrar><desgobernar><deshelar><desherbar><desherrar>"
    "<desinvernar><deslendrar><desmelar><desmembrar><desnegar><desnevar><despedrar><despernar>"
    "<despertar><despezar><desplegar><destentar><desterrar><desventar><dispertar><emparentar>"
    "<empedrar><empezar><encentar><encerrar><encomendar><encubertar><endentar><enhestar>"
    "<enlenzar><enmelar><enmendar><ensangrentar><ensarmentar><enterrar><entesar><entrepernar>"
    "<escarmentar><estregar><fregar><gobernar><hacendar><helar><herbar><herrar><herventar>"
    "<incensar><infernar><inhestar><invernar><jimenzar><manifestar><melar><mentar><merendar>"
    "<negar><nevar><patiquebrar><pensar><perniquebrar><plegar><quebrar><reapretar><reaventar>"
    "<recalentar><recentar><recomendar><refregar><regar><regimentar><reherrar><remendar>"
    "<renegar><repensar><replegar><requebrar><resegar><resembrar><resquebrar><restregar>"
    "<retemblar><retentar><reventar><salpimentar><sarmentar><segar><sembrar><sentar><sentarse>"
    "<serrar><sobresembrar><sorregar><sosegar><soterrar><subarrendar><temblar><tentar>"
    "<transfregar><trasegar><travesar><tropezar><ventar><ascender><atender><cerner>"
    "<coextenderse><condescender><contender><defender><descender><desentenderse><distender>"
    "<encender><entender><extender><heder><hender><perder><reverter><sobrentender><subtender>"
    "<tender><transcender><trascender><verter><discernir><concernir><atentar><atentarse>"
    "<aterrar><tener><abstenerse><atenerse><contener><detener><mantener><obtener><retener>"
    "<sostener><venir><aprevenir><avenir><contravenir><convenir><desavenir><desconvenir>"
    "<intervenir><prevenir><provenir><reconvenir><revenir><sobrevenir><subvenir><supervenir>";
// The e-list verbs built on tener and venir, irregular beyond the stem change.
constexpr std::string_view kSpanishTenerVenir =
    "<tener><abstenerse><atenerse><contener><detener><mantener><obtener><retener><sostener>"
    "<venir><aprevenir><avenir><contravenir><convenir><desavenir><desconvenir><intervenir>"
    "<prevenir><provenir><reconvenir><revenir><sobrevenir><subvenir><supervenir>";
// Stem change e -> ie / i (sentir, sintió).
constexpr std::string_view kSpanishStemI =
    "<sentir><adherir><advertir><arrepentirse><asentir><circunferir><conferir><consentir>"
    "<controvertir><convertir><deferir><desconsentir><desmentir><diferir><digerir><divertir>"
    "<herir><hervir><inferir><ingerir><injerir><inserir><invertir><malherir><mentir><presentir>"
    "<preferir><proferir><referir><requerir><resentirse><subvertir><transferir><trasferir>"
    "<zaherir>";
// Stem change e -> i (pedir, pide).
constexpr std::string_view kSpanishStemP =
    "<pedir><colegir><comedir><competir><concebir><conseguir><corregir><derretir><descomedirse>"
    "<desmedirse><despedir><desvestir><elegir><embestir><envestir><gemir><henchir><impedir>"
    "<investir><medir><perseguir><proseguir><recolegir><reelegir><repetir><reseguir><revestir>"
    "<seguir><servir><sobrevestir><subseguir><transgredir><trasgredir><vestir><regir><decir>"
    "<condecir><contradecir><desdecir><entredecir><interdecir><predecir><redecir><bendecir>"
    "<maldecir>";
// Looked up only for verbs already found in kSpanishStemP, so a verb added here has to be in that
// list as well or it has no effect.
constexpr std::string_view kSpanishDecir =
    "<decir><condecir><contradecir><desdecir><entredecir><interdecir><predecir><redecir>"
    "<bendecir><maldecir>";
// Stem change i -> ie (adquirir, adquiere).
constexpr std::string_view kSpanishStemQuirir = "<adquirir><inquirir><perquirir>";
// Stem changes of their own (juega, yerra, huele).
constexpr std::string_view kSpanishStemOwn = "<desosar><jugar><errar><oler>";

struct TIrregularVerbs {
    // Verbs are looked up here only when no stem-change list holds them.
    std::string_view verbs;
    int irregular;
};

// Irregular verb families without a stem change, tried in order.
constexpr TIrregularVerbs kSpanishIrregularFamilies[] = {
    {"<hacer><contrahacer><deshacer><licuefacer><rarefacer><rehacer><satisfacer>", 103},
    {"<poner><anteponer><componer><contraponer><decomponer><desimponer><disponer><exponer>"
     "<imponer><indisponer><interponer><posponer><preponer><presuponer><proponer><recomponer>"
     "<reponer><sobreponer><superponer><suponer><transponer><trasponer><oponer>",
     104},
    {"<traer><atraer><desatraer><retraer><substraer><sustraer>", 105},
    {"<ver><antever><entrever><prever>", 106},
};

// Y counts as a vowel. The accented letters must be engine bytes, hence _e, because the words are
// scanned byte by byte.
const CharSet& spanishVowels() {
    static const CharSet set = SetFromString("AEIOUYaeiouyÁÉÍÓÚÜáéíóúü"_e);
    return set;
}

// The vowels without a written accent, for a vowel group that must not be
// stressed in writing.
const CharSet& spanishUnaccentedVowels() {
    static const CharSet set = SetFromString("AEIOUYaeiouyÁÉÍÓÚÜü"_e);
    return set;
}

// Used to recognise a consonant as a byte that is not in the set, so digits and punctuation count
// as consonants too.
const CharSet& polishVowels() {
    static const CharSet set = SetFromString("AEIOUYaeiouyĄąĘęÓó"_e);
    return set;
}

struct TVerbFormMap {
    // Inclusive bounds, as in TCodeRange.
    int lo;
    int hi;
    int result;
};

// Polish verb-form code to Spanish; 2 and 22 (the past) are handled apart.
constexpr TVerbFormMap kPolishToSpanishForms[] = {
    {1, 1, 1},   {21, 21, 1},   {3, 3, 4},     {23, 23, 4},  {4, 4, 5},
    {24, 24, 5}, {5, 5, 10},    {52, 52, 10},  {54, 55, 10}, {6, 6, 25},
    {61, 61, 25}, {7, 7, 28},   {8, 8, 26},
};
// Result for a code that no row covers.
constexpr int kPolishToSpanishOther = 30;

// Several Spanish forms fall together in one Polish form, so a round trip may not return the
// starting code: Polish 61 becomes Spanish 25, which comes back as 6. The gaps, such as 20, 30 and
// 31, give kSpanishToPolishOther.
constexpr TVerbFormMap kSpanishToPolishForms[] = {
    {1, 1, 1},   {6, 6, 1},     {2, 3, 2},     {11, 13, 2},  {23, 24, 2},
    {4, 4, 3},   {14, 14, 3},   {21, 22, 3},   {5, 5, 4},    {7, 9, 4},
    {15, 19, 4}, {10, 10, 5},   {25, 25, 6},   {26, 26, 8},  {27, 29, 7},
    {32, 32, 61},
};
constexpr int kSpanishToPolishOther = 27;

// Returns the result of the first range that contains the code, so the ranges of a table should
// not overlap.
template <std::size_t N>
int mapVerbForm(const TVerbFormMap (&table)[N], int code, int otherwise) {
    for (const TVerbFormMap& row : table)
        if (inRange(code, row.lo, row.hi)) return row.result;
    return otherwise;
}

}  // namespace

void SpanishVerbClass(std::string_view infinitive, int& irregular, int& stemChange) {
    // Both results start at 0, which is also the answer for a regular or unknown verb. Examples:
    // "contar" gives stem 1 and irregular 0, "aforar" stem 12, "tener" stem 3 with irregular 101,
    // and "hacer" stem 0 with irregular 103.
    int irr = 0;
    int stem = 0;
    const auto in = [infinitive](std::string_view list) { return IsInWordList(infinitive, list); };
    if (in(kSpanishStemO)) {
        stem = in(kSpanishStemOVariant) ? 12 : 1;
    } else if (in(kSpanishStemOU)) {
        stem = 2;
    } else if (in(kSpanishStemE)) {
        stem = 3;
        if (in(kSpanishTenerVenir)) irr = 101;
    } else if (in(kSpanishStemI)) {
        stem = 4;
    } else if (in(kSpanishStemP)) {
        stem = 5;
        if (in(kSpanishDecir)) irr = 102;
    } else if (in(kSpanishStemQuirir)) {
        stem = 6;
    } else if (in(kSpanishStemOwn)) {
        stem = 7;
    } else {
        // Reached only when all the stem lists have failed, so the numbers 103 to 106 always go
        // with stem change 0.
        for (const TIrregularVerbs& family : kSpanishIrregularFamilies)
            if (in(family.verbs)) {
                irr = family.irregular;
                break;
            }
    }
    irregular = irr;
    stemChange = stem;
}

bool StartsWithStressedA(std::string_view noun) {
    // Lowering first lets one set of prefixes serve capitalised nouns. An accent written on the
    // opening a settles the question before the vowel groups are counted.
    const std::string w = LowerCaseCP1250(noun);
    if (StartsWithAny(w, "á,há"_e)) return true;
    if (!StartsWithAny(w, "a,ha")) return false;
    // A stressed initial a means at most two vowel groups, the second without
    // a written accent (agua, hambre; not amiga, acción).
    int pos = 1;
    // Positions count from 1. In "agua" the steps stop at 1, 2, 3, 5 and 5, past the four letters,
    // so the result is true. In "amiga" the last step stops at the third vowel, 5, which is still
    // inside. In "acción" the unaccented set stops before ó, and the next search finds it at once,
    // so the word is refused.
    SkipUntilInSet(w, pos, spanishVowels());
    SkipWhileInSet(w, pos, spanishVowels());
    SkipUntilInSet(w, pos, spanishVowels());
    SkipWhileInSet(w, pos, spanishUnaccentedVowels());
    SkipUntilInSet(w, pos, spanishVowels());
    return pos > static_cast<int>(w.size());
}

std::string SpanishArticleFix(std::string_view article, std::string_view noun, std::uint8_t lang) {
    // Only the exact article "la" is replaced, so "la" before "agua" becomes "el", while "las" and
    // other articles come back unchanged.
    if (isSpanish(lang) && article == "la" && StartsWithStressedA(noun)) return "el";
    return std::string(article);
}

int MapCaseCode(std::uint8_t sourceLang, std::uint8_t targetLang, int code, int fallback,
                bool flag) {
    // Zero and negative codes count as absent and are replaced by the fallback, which then goes
    // through the same mapping as a real code.
    const int x = code > 0 ? code : fallback;
    if (sourceLang == kPolish && targetLang == kSpanish) {
        // The flag chooses between the two Spanish past codes. This must be settled before the
        // table is read, because 2 and 22 have no row there and would come out as 30.
        if (x == 2 || x == 22) return flag ? 3 : 2;
        return mapVerbForm(kPolishToSpanishForms, x, kPolishToSpanishOther);
    }
    if (sourceLang == kSpanish && targetLang == kPolish)
        return mapVerbForm(kSpanishToPolishForms, x, kSpanishToPolishOther);
    // Any other language pair, including two equal languages, keeps the code, or the fallback that
    // replaced it.
    return x;
}

int MapCaseCode2(std::uint8_t sourceLang, std::uint8_t targetLang, int gender) {
    if (sourceLang == kPolish && targetLang == kSpanish) {
        // Tested before the range, which would turn a feminine gender within 0 to 6 into 1. All
        // other Polish genders in the range merge into Spanish 1.
        if (gender == Gender::Feminine) return 2;
        if (inRange(gender, 0, 6)) return 1;
        return -1;
    }
    if (sourceLang == kSpanish && targetLang == kPolish) {
        // Spanish does not say which Polish masculine is meant, so both 0 and 1 give the inanimate
        // one. Genders without a counterpart give -1.
        if (gender == 0 || gender == 1) return Gender::MasculineInanimate;
        if (gender == 2) return Gender::Feminine;
        return -1;
    }
    return -1;
}

std::uint8_t PolishNumberClass(std::string_view word, double value) {
    // The word is looked at before the number: for a listed quantity word the value plays no part.
    if (IsInWordList(word,
                     "<parę><paru><kilku><kilka><trochę><bardzo dużo><dużo><mało><bardzo mało>"
                     "<wiele><niewiele><mniej><więcej><najmniej><najwięcej><tyle>"_e))
        return 1;
    if (IsInWordList(word, "<duża ilość><pewna ilość><większość><pewna liczba>"_e)) return 2;
    // A value too large for a 64-bit integer (or not finite) counts as whole
    // with both remainders 0.
    std::int64_t lastDigit = 0;
    std::int64_t lastTwo = 0;
    // Converting a double outside the 64-bit range to an integer is undefined in C++, so the cast
    // is made only after this check. For 1e20 the digits stay 0 and the result comes from the size
    // tests, 2.
    if (TruncatesToInt64(value)) {
        const auto whole = static_cast<std::int64_t>(value);
        // The cast cuts off the fraction, so a difference after converting back means a fractional
        // value: 2.5 gives class 3.
        if (static_cast<double>(whole) != value) return 3;
        lastDigit = whole % 10;
        lastTwo = whole % 100;
    }
    // Looks at the last digits before the size, so 22 and 1002 both give 0. The teens are
    // excluded: 12 goes on to give 1, and 1012 gives 2. Values below 5 that reach the end, such as
    // 0 and 1, give 0.
    if (lastDigit >= 2 && lastDigit <= 4 && !(lastTwo >= 11 && lastTwo <= 14)) return 0;
    if (value >= 1000) return 2;
    if (value >= 5) return 1;
    return 0;
}

std::string LatinAmericanSpanish(std::string_view word, std::string_view previousWord,
                                 std::string_view sourceWord, int variant) {
    // Variant 1 is the only one that changes anything.
    if (variant != 1) return std::string(word);
    if (IsInWordList(sourceWord, "<wy><wasz>")) {
        // The plural "you" of Latin America is ustedes, with the forms of the
        // third person.
        if (word == "vosotros") return "ustedes";
        if (word == "el vuestro") return "el suyo";
        // After the article "el" the possessive stands alone and becomes "suyo"; otherwise it
        // stands before a noun and takes the short form "su".
        if (word == "vuestro") return previousWord == "el" ? "suyo" : "su";
        if (word == "os") return "les";
        return std::string(word);
    }
    // Starts as the word itself, which is what is returned if LookupRule writes nothing.
    std::string res(word);
    LookupRule(word, LatinAmericanRewrites, res);
    return res;
}

std::string AccentInterrogative(std::string_view word) {
    // As in LatinAmericanSpanish, the preset result covers words without a rule; "como" becomes
    // "cómo".
    std::string res(word);
    LookupRule(word, "como=cómo,cuanto=cuánto,cuando=cuándo,cual=cuál,quien=quién"_e, res);
    return res;
}

bool PolishPrepositionNeedsE(std::string_view preposition, std::string_view nextWord) {
    // Every output word asks, nearly none of them a preposition that has a
    // vowel form: the next word is lowered only for those that have one.
    if (!IsInWordList(preposition, "<przez><bez><z><w><od><przed><nad><pod>", true)) return false;
    const std::string n = LowerCaseCP1250(nextWord);
    // Before these two pronouns every preposition in the list takes the vowel, as in "ze mną" or
    // "ode mnie". Other next words matter only for "w" and "z".
    if (IsInWordList(n, "<mnie><mną>"_e, true)) return true;
    // Before a consonant cluster that begins like the preposition itself
    // ("we Wrocławiu", "ze szkoły") Polish inserts the vowel.
    if (preposition == "w")
        return nextWord.size() > 1 && (n[0] == 'f' || n[0] == 'w') &&
               !CharInSet(n[1], polishVowels());
    if (preposition == "z") {
        // p ends up as the number of bytes to look at: the opening sibilant and the letter after
        // it. 1 means that the word does not open with a sibilant. "sz" is tested before "s"
        // because it is one sound: in "szafa" p is 3 and the letter checked is a, so no vowel is
        // needed, whereas p of 2 would take the z for a second consonant.
        std::size_t p = 1;
        if (n.starts_with("sz"))
            p = 3;
        else if (StartsWithAny(n, "s,z,ś,ź,ż"_e))
            p = 2;
        // The length test comes before n[p - 1] is read, so a next word of just "s" or "sz" gives
        // false. For "szkoły" the byte checked is k, which is no vowel, and the result is true;
        // for "sam" it is a, and the result is false.
        return p >= 2 && n.size() >= p && !CharInSet(n[p - 1], polishVowels());
    }
    return false;
}
