#pragma once

// The grammatical vocabulary that the analysers and the generators of both
// directions exchange: case-set strings and the gender numbering, the case
// sets per gender, word classes and the numeric category codes of readings,
// the readers of dictionary grammar codes, the names of phrase roles and word
// flags, and the small cross-language routines built on them.
//
// Every code here is a plain integer, because the fields that carry them
// (of meanings, words and groups) also hold "not set" values such as -1.
// The named constants below only spell the numbers.

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "untEngineText.h"

// ---------------------------------------------------------------------------
// Cases and genders

// A string of case codes: '1'..'7' singular nominative, genitive, dative,
// accusative, instrumental, locative, vocative; 'A'..'F' plural nominative
// .. locative (the plural vocative is written 'A').  A set built by a sorted
// union is in ascending byte order, digits before capitals.  Two sets agree
// when CommonChars of them is not empty; the union is MergeChars, sorted.
using CaseSet = std::string;

inline constexpr std::string_view kAllCases = "1234567ABCDEF";

// The case of a form to generate, as the output step and the generators
// take it (a field such as ForcedCase holds one, or -1 for none).  Its
// CaseSet code is the digit of the number.
namespace GrammaticalCase {
inline constexpr int None = 0;          // no case chosen: the next source decides
inline constexpr int Nominative = 1;
inline constexpr int Genitive = 2;
inline constexpr int Dative = 3;
inline constexpr int Accusative = 4;
inline constexpr int Instrumental = 5;
inline constexpr int Locative = 6;
inline constexpr int Vocative = 7;
}  // namespace GrammaticalCase

namespace Gender {
inline constexpr int MasculinePersonal = 0;
inline constexpr int MasculineInanimate = 1;
inline constexpr int MasculineAnimate = 2;
inline constexpr int Feminine = 3;
inline constexpr int Neuter = 4;
// The dictionary gender of a Polish plural-only noun: "drzwi" (of things)
// and "ludzie" (of persons); the analysis reads them as plurals of the
// masculine inanimate and personal genders.
inline constexpr int PluralOnlyThing = 5;
inline constexpr int PluralOnlyPerson = 6;
// Stands for all five genders in the case-set operations.
inline constexpr int All = 255;
// Number of real genders (0..4).
inline constexpr int Count = 5;
}  // namespace Gender

// The number of a word or group; 0 or -1 where none is known.
namespace GrammaticalNumber {
inline constexpr int Singular = 1;
inline constexpr int Plural = 2;
}  // namespace GrammaticalNumber

// The person of a verb form or of a subject; 0 where none is known.
namespace GrammaticalPerson {
inline constexpr int None = 0;
inline constexpr int FirstSingular = 1;
inline constexpr int SecondSingular = 2;
inline constexpr int ThirdSingular = 3;
inline constexpr int FirstPlural = 4;
inline constexpr int SecondPlural = 5;
inline constexpr int ThirdPlural = 6;
inline constexpr int Impersonal = 9;
}  // namespace GrammaticalPerson

// The Polish tense and mood of a verb group (the group's TenseMood), read
// from the category of its head; 0 not set.
namespace TenseMoodCode {
inline constexpr int Present = 1;
inline constexpr int Past = 2;
inline constexpr int Future = 3;
inline constexpr int Conditional = 4;
inline constexpr int ImperativeSecondSingular = 52;
inline constexpr int ImperativeFirstPlural = 54;
inline constexpr int ImperativeSecondPlural = 55;
// The adverbial participle in -ąc ("robiąc").
inline constexpr int AdverbialParticiple = 6;
// A passive participle ("zbudowany"), also the one of a compound passive.
inline constexpr int PassiveParticiple = 7;
// The anterior adverbial participle in -wszy ("zrobiwszy").
inline constexpr int AnteriorParticiple = 8;
inline constexpr int VerbalNoun = 9;
// A past form of a subordinate clause; no stage gives it yet.
inline constexpr int PastOther = 20;
// An impersonal predicative ("można").
inline constexpr int ImpersonalPredicative = 21;
// The impersonal form in -no/-to ("zrobiono"), and the same with "by".
inline constexpr int ImpersonalNoTo = 22;
inline constexpr int ImpersonalNoToConditional = 24;
// An active participle ("robiący").
inline constexpr int ActiveParticiple = 61;
}  // namespace TenseMoodCode

namespace ComparisonDegree {
inline constexpr int Positive = 0;
inline constexpr int Comparative = 1;
inline constexpr int Superlative = 2;
}  // namespace ComparisonDegree

// To := From.  Copies of parsed entries and of readings are made for every
// reading of every word, and most of their texts are empty: an empty one is
// copied without a call.  Most of the others are labels and codes of a few
// bytes copied over the text a spare item held in the same place, often as
// long or longer: those bytes are written in place, without the general
// assignment.
[[gnu::always_inline]] inline void AssignText(std::string& to, const std::string& from) {
    const std::size_t size = from.size();
    if (size == 0) {
        to.clear();
    } else if (size <= to.size() && &to != &from) {
        std::char_traits<char>::copy(to.data(), from.data(), size);
        to.erase(size);
    } else {
        to = from;
    }
}

// A set of gender values (a set of bytes): bit N for the value N.
using GenderValueSet = std::bitset<256>;

// The cases in which a form can stand, one CaseSet per gender 0..4.
// Words and meanings own one each.
class TRodzajCasus {
public:
    TRodzajCasus() = default;

    // Copies the five strings of Source.
    void Assign(const TRodzajCasus& source);

    // The gender's string; for Gender::All the sorted union of all five;
    // for any other value the empty string.
    CaseSet GetCases(int gender) const;

    // Sets one gender, or all five for Gender::All; other values are ignored.
    void SetCases(int gender, std::string_view cases);

    // Sets every gender 0..4 in the set, all five when Gender::All is in it.
    void SetCasesForGenders(const GenderValueSet& genders, std::string_view cases);
    void SetCasesForGenders(std::initializer_list<int> genders, std::string_view cases);

    // Per gender, self := sorted union of self and Other; All := the sorted
    // union of the five merged strings.
    void MergeFrom(const TRodzajCasus& other, CaseSet& all);

    // Res := sorted union over the genders of the cases both sides share for
    // that gender: the agreement of two forms.
    void CommonCases(const TRodzajCasus& other, CaseSet& res) const;

    // The first gender 0..4 whose string shares a case with Cases, else -1.
    int FirstGenderWithCase(std::string_view cases) const;

private:
    // Gender G's string as it stands in text_.
    std::string_view cases(std::size_t g) const;
    // Puts Cases in the place of gender G's string.
    void put(std::size_t g, std::string_view cases);

    // The five strings one after the other, gender G's ending at ends_[G]:
    // every word, group and reading holds one of these, mostly empty, and
    // copies it with each copy of a reading, so one string serves all five.
    CaseSet text_;
    std::array<std::uint32_t, Gender::Count> ends_{};
};

// Codes with the plural twin of each singular case appended, in the order
// 1->A, 2->B, 3->C, 4->D, 5->E, 6->F, 7->A, each only when not present yet
// (an unsorted union: "17" gives "17A").
CaseSet AddPluralCaseCodes(std::string_view codes);

// ---------------------------------------------------------------------------
// Word classes and category codes

namespace WordClass {
inline constexpr int Noun = 0;
inline constexpr int Verb = 1;
inline constexpr int Adjective = 2;
inline constexpr int Adverb = 3;
inline constexpr int Pronoun = 4;
inline constexpr int Preposition = 5;
inline constexpr int Conjunction = 6;
inline constexpr int Interjection = 7;
inline constexpr int Determiner = 8;
inline constexpr int Numeral = 9;
inline constexpr int Particle = 10;
inline constexpr int Modifier = 11;
inline constexpr int Other = 12;
inline constexpr int None = 13;
// A Spanish class of its own (grammar code "949", category code 251).
inline constexpr int Spanish21 = 21;
}  // namespace WordClass

// A set of word classes: bit N for class N.
using WordClassSet = std::uint32_t;

// The bit of one class; 0 for a value that no bit can hold.
inline constexpr WordClassSet WordClassBit(int wordClass) {
    return wordClass >= 0 && wordClass < 32 ? WordClassSet{1} << wordClass : 0;
}

// Lang is 0 (Polish) or 5 (Spanish); the readers below follow the Polish
// rules for every Lang other than 5.

// The word class of a reading's category code.
int WordClassOfCode(int category, std::uint8_t lang);

// The classes a reading of that category can stand for.
WordClassSet FeatureBitsOfCode(int category, std::uint8_t lang);

// The default category code of a class (Class and 0x7F).
int CodeOfWordClass(int wordClass, std::uint8_t lang, bool flag);

// The class of an entry's grammar-code text (the part after " *"); the
// default is WordClass::None when NoneDefault is set, else WordClass::Noun.
int WordClassOfGrammarString(std::string_view code, std::uint8_t lang, bool noneDefault);

// The category code of a grammar-code text.
int GrammarCodeOfString(std::string_view code, std::uint8_t lang, bool flag);

// The gender read from a noun's grammar-code text, 255 when none.
// Polish: Gender 0..4, or 5 / 6 for plural-only nouns (non-personal /
// personal).  Spanish: 1 masculine, 2 feminine, 3 either, 0 plural-only.
std::uint8_t ParseGrammarField(std::string_view code, std::uint8_t lang, bool stripStar);

// The same with the number: Number 2 for a plural-only noun, else 0.
// A Polish 5 / 6 becomes Gender 1 / 0.
void ParseGrammarFieldEx(std::string_view code, std::uint8_t lang, bool stripStar, int& number,
                         int& gender);

// The name of a class in the language (Class and 0x7F); empty when it has none.
std::string WordClassName(int wordClass, std::uint8_t lang);

// "polski" for 0, "hiszpański" for 5, empty for other languages or when
// Hide is set.
std::string LanguageName(std::uint8_t lang, bool hide);

// ---------------------------------------------------------------------------
// The registry of phrase roles and word flags
//
// Every role and every flag has one name here, with its meaning in one line;
// code and tests use the names, never the numbers.  Each list below holds one
// row per value, ROW(name, number, meaning), in the order of the numbers; the
// constants, the table of rows and the compile-time check that no number is
// given twice are all made from that one list, so a new value is one new row.
// A name that the analysis listings print is the listing tag itself (the
// role S, the flag LICZ); the others say what the value means to the rule
// that sets it and to the rules that read it.

// One row of a registry.
struct TVocabularyEntry {
    int Number;
    std::string_view Name;
    std::string_view Meaning;
};

// Every number of the rows lies in 0..count-1 and none is given twice.
template <std::size_t N>
consteval bool HasUniqueNumbers(const TVocabularyEntry (&rows)[N], int count) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].Number < 0 || rows[i].Number >= count) return false;
        for (std::size_t j = i + 1; j < N; ++j) {
            if (rows[i].Number == rows[j].Number) return false;
        }
    }
    return true;
}

// The row of a number; nullptr for a number no row gives.
template <std::size_t N>
constexpr const TVocabularyEntry* FindVocabularyEntry(const TVocabularyEntry (&rows)[N], int number) {
    for (const TVocabularyEntry& row : rows) {
        if (row.Number == number) return &row;
    }
    return nullptr;
}

// Role codes of a word group (its Kind and the members of its Roles).
#define VELQUOR_PHRASE_ROLES(ROW)                                                                  \
    ROW(BRAK,     0,   "no role") \
    ROW(PR,       1,   "not used by a rule yet") \
    ROW(ZL,       2,   "not used by a rule yet") \
    ROW(X,        3,   "the kind of a phrase group without a preposition") \
    ROW(P,        4,   "the kind of a prepositional phrase group") \
    ROW(PD,       5,   "a prepositional phrase coordinated with the one before it; Polish: a nominal group that begins with its noun") \
    ROW(S,        6,   "the subject") \
    ROW(SDz,      7,   "Spanish: a subject coordinated with the one before it; Polish: a verb group after niech, żeby (a subjunctive)"_e) \
    ROW(SE,       8,   "Polish: a verb group after niech that the Spanish output makes an imperative") \
    ROW(SC,       9,   "a Polish quantity group in the genitive that stands as the subject (pięciu mężczyzn)"_e) \
    ROW(SP,       10,  "a phrase opened by a question word") \
    ROW(D,        11,  "the direct object") \
    ROW(DD,       12,  "a direct object coordinated with the one before it") \
    ROW(DE,       13,  "not used by a rule yet") \
    ROW(CD,       14,  "an indirect object") \
    ROW(SD,       15,  "a phrase that keeps its case without a preposition") \
    ROW(C,        16,  "an indirect object in the dative") \
    ROW(A,        17,  "an attribute of the subject after a verb other than a copula") \
    ROW(AD,       18,  "an attribute coordinated with the one before it (a chain that FindChainEnd follows)") \
    ROW(ChainEnd, 19,  "the group that ends a chain of AD groups; Polish: a name kept as written that follows a phrase; the listings print no tag for it") \
    ROW(G,        20,  "agrees in gender, number and case with a group before it") \
    ROW(GD,       21,  "agrees in gender, number and case with a group after it") \
    ROW(M,        22,  "takes its gender from a group before it (a name in apposition, a relative clause)") \
    ROW(GC,       23,  "takes its gender from a group after it") \
    ROW(W,        24,  "takes its case from a group before it (a predicative after a copula)") \
    ROW(WC,       25,  "takes its case from a group after it") \
    ROW(WD,       26,  "a predicative coordinated with the one before it; takes its number from a group before it (the head of a relative clause)") \
    ROW(E,        27,  "takes its number from a group after it") \
    ROW(Y,        28,  "a verb group that agrees with a verb group before it") \
    ROW(O,        29,  "a verb group that agrees with a verb group after it") \
    ROW(OD,       30,  "takes its person from a verb group before it") \
    ROW(SU,       31,  "takes its person from a verb group after it") \
    ROW(SVB,      32,  "takes its verb form from a verb group before it") \
    ROW(DVB,      33,  "takes its verb form from a verb group after it") \
    ROW(SDU,      34,  "takes the gender of its verb's subject (a third-person verb, a passive)") \
    ROW(SH,       35,  "takes the number of its verb's subject") \
    ROW(SG,       36,  "the verb takes the third person of its subject's number (existential haber)") \
    ROW(VB,       37,  "a phrase whose preposition the verb governs (it is given a preposition text)") \
    ROW(DU,       38,  "a group given a preposition text in the Spanish output") \
    ROW(DN,       39,  "a verb whose subject follows it (searched forward first)") \
    ROW(I,        40,  "a plural subject: its verb and attributes stand in the plural") \
    ROW(GI,       41,  "not used by a rule yet") \
    ROW(AI,       42,  "not used by a rule yet") \
    ROW(AGI,      43,  "not used by a rule yet") \
    ROW(ID,       44,  "not used by a rule yet") \
    ROW(V,        45,  "not used by a rule yet") \
    ROW(CCD,      46,  "a dative object coordinated with the one before it") \
    ROW(CDD,      47,  "an indirect object coordinated with the one before it")

namespace PhraseRole {
#define VELQUOR_REGISTRY_CONSTANT(name, number, meaning) inline constexpr int name = number;
VELQUOR_PHRASE_ROLES(VELQUOR_REGISTRY_CONSTANT)
#undef VELQUOR_REGISTRY_CONSTANT
// Role codes run 0..Count-1.
inline constexpr int Count = 48;
}  // namespace PhraseRole

inline constexpr TVocabularyEntry kPhraseRoleRegistry[] = {
#define VELQUOR_REGISTRY_ROW(name, number, meaning) {number, #name, meaning},
    VELQUOR_PHRASE_ROLES(VELQUOR_REGISTRY_ROW)
#undef VELQUOR_REGISTRY_ROW
};
static_assert(HasUniqueNumbers(kPhraseRoleRegistry, PhraseRole::Count),
              "two phrase roles share a number, or a role lies outside 0..47");

// The 208 flags of a word; element N lives in byte N div 8, bit N mod 8.
using WordFlags = std::bitset<208>;

// The flags of a word (its Flags, and the flags that meanings, dictionary
// records and search options carry for it).
#define VELQUOR_WORD_FLAGS(ROW)                                                                    \
    ROW(VerbReading,                  0,   "may also be read as a verb: the sense choice admits the verb class") \
    ROW(AdjectiveReading,             1,   "may also be read as an adjective (sense choice, heads of collocations)") \
    ROW(NounReading,                  2,   "may also be read as a noun (sense choice)") \
    ROW(QuestionWord,                 3,   "the first question word of a question: the Spanish output accents it (cómo); the sense choice lets it stand as a numeral (ile)"_e) \
    ROW(SpacedDash,                   4,   "a dash the source wrote between blanks: silent, it still leaves one blank; it keeps \"proszę\" off"_e) \
    ROW(DOK,                          19,  "the perfective partner of an aspect pair is wanted") \
    ROW(NDK,                          20,  "the imperfective partner of an aspect pair is wanted") \
    ROW(LICZ,                         21,  "a number written in digits or in Roman numerals") \
    ROW(WrittenOrdinal,               22,  "a number that reads as an ordinal: digits with a period after them, or Roman numerals") \
    ROW(OrdinalPeriod,                23,  "a number written with a period after it (\"12.\"): an ordinal") \
    ROW(DATA,                         24,  "a date or a year written in digits") \
    ROW(TimeOfDay,                    25,  "a time of day written in digits (\"12:30\")") \
    ROW(Month,                        26,  "the name of a month") \
    ROW(Year,                         27,  "a year written in digits, 1800 to 2050") \
    ROW(HAV,                          28,  "listed as HAV") \
    ROW(PERF,                         29,  "the participle of a compound tense (haber + participle)") \
    ROW(CONT,                         30,  "a continuous form: the collocation item ing$ does not take it") \
    ROW(CopulaParticiple,             31,  "the participle after a copula (ser or estar + participle)") \
    ROW(PerfectAuxiliary,             35,  "haber as the auxiliary of a compound tense") \
    ROW(Copula,                       37,  "ser or estar before a participle") \
    ROW(ZW,                           41,  "listed as ZW") \
    ROW(ClauseStart,                  42,  "the first word of a clause") \
    ROW(T,                            43,  "a transitive verb: its sense tagged *t is chosen") \
    ROW(I,                            44,  "an intransitive verb: its sense tagged *i is chosen") \
    ROW(N,                            45,  "listed as N") \
    ROW(R,                            46,  "a reflexive verb: its reflexive sense is chosen") \
    ROW(Sa,                           47,  "listed as Sa") \
    ROW(P,                            48,  "listed as P") \
    ROW(SaP,                          50,  "listed as SaP") \
    ROW(PP,                           51,  "moved by a word-order stage; no stage moves it again") \
    ROW(Z,                            52,  "the reading is a pronoun") \
    ROW(O,                            53,  "the reading is a determiner") \
    ROW(LG,                           54,  "listed as LG") \
    ROW(LM,                           55,  "listed as LM") \
    ROW(LY,                           56,  "listed as LY") \
    ROW(SUBJ,                         57,  "listed as SUBJ") \
    ROW(SieAfterParticiple,           60,  "a \"się\" after an active participle or a verbal noun: groups pass over it"_e) \
    ROW(ReflexiveSense,               61,  "the verb's reflexive sense (tagged *r) is wanted") \
    ROW(SobieSense,                   62,  "the verb's sense with \"sobie\" (tagged *T or *C: kupić sobie, comprarse) is wanted"_e) \
    ROW(PRZECZ,                       63,  "negated: the output takes the negated form") \
    ROW(NIE,                          64,  "negation: a word found with its \"nie\" prefix") \
    ROW(SplitNegation,                65,  "its negation is written as a word of its own: the function-word stage puts a \"nie5\" before it") \
    ROW(ORZ,                          67,  "a predicative noun or adjective") \
    ROW(StandsAlone,                  68,  "a possessive or reflexive word standing without its noun (\"swój\" at the end of a clause)"_e) \
    ROW(GuessedFromNoun,              69,  "an unknown Polish word read as an adjective made from a noun the dictionaries know (kosmosowy)") \
    ROW(ImpersonalForm,               70,  "an impersonal verb form in -no or -to (zrobiono)") \
    ROW(ImpersonalPredicative,        71,  "an impersonal predicative (można, trzeba)"_e) \
    ROW(QuestionByCzy,                73,  "the verb of a question opened by \"czy\", which the Spanish leaves unsaid") \
    ROW(Infinitive,                   74,  "an infinitive, marked once the function words are resolved") \
    ROW(CourtesyPluralVerb,           75,  "the verb of a clause whose subject is the courtesy \"Państwo\" (ustedes)"_e) \
    ROW(RawToken,                     76,  "still the token as written, no analysis gave it a reading: it goes out as it stands (a name, say)") \
    ROW(DoNotTranslateHit,            77,  "the token is in the do-not-translate list") \
    ROW(DoNotTranslate,               78,  "the word is not translated: it loses its meanings and keeps its text") \
    ROW(PluralOnly,                   79,  "a plural-only noun (drzwi): its plural says nothing, the translation stands in the singular") \
    ROW(RetryWithPrefixes,            81,  "the unknown-word stage asks for a second analysis with prefixes detached") \
    ROW(AdverbWanted,                 82,  "the word stands as an adverb: the output generates the adverb of its adjective") \
    ROW(AdverbFromParticiple,         83,  "a Polish adverb in -ąco read from its adverbial participle"_e) \
    ROW(QualityNoun,                  84,  "a Polish noun in -ość read from the adjective it is made from (miłość, miły)"_e) \
    ROW(HiddenSubject,                86,  "a subject word put in for the Spanish where the Polish verb hides its subject (the se of zrobiono)") \
    ROW(VerbOfHiddenSubject,          87,  "the verb before which a hidden subject was put in") \
    ROW(HAB,                          95,  "listed as HAB") \
    ROW(SEI,                          96,  "listed as SEI") \
    ROW(WER,                          97,  "listed as WER") \
    ROW(BZU,                          98,  "listed as BZU") \
    ROW(Article,                      100, "the token is a Spanish article") \
    ROW(NS1,                          101, "marks a clause that a continued clause (ContinuesMarkedClause) passes over") \
    ROW(NS2,                          102, "marks a clause that a continued clause (ContinuesMarkedClause) passes over") \
    ROW(PERFOPER,                     105, "listed as PERFOPER") \
    ROW(PERFCZAS,                     106, "listed as PERFCZAS") \
    ROW(PERFMODAL,                    107, "listed as PERFMODAL") \
    ROW(PRZYSL,                       110, "listed as PRZYSL") \
    ROW(Listed115,                    112, "listed as \"115\"") \
    ROW(SUB,                          114, "listed as SUB") \
    ROW(SUB2,                         115, "listed as SUB2") \
    ROW(DateNumber,                   116, "a number that names a date or a year") \
    ROW(SubjectGender,                119, "takes its gender from its verb's subject") \
    ROW(SubjectNumber,                120, "takes its number from its verb's subject") \
    ROW(ContinuesClause,              121, "its clause continues an earlier one, where its subject is found") \
    ROW(ContinuesClauseBeforeLast,    122, "continues the clause before the last one") \
    ROW(ContinuesMarkedClause,        123, "continues an earlier clause, passing over one marked NS1 or NS2") \
    ROW(PeriphrasisMozliwyDo,         124, "Polish output: \"możliwy do\" + the genitive verbal noun"_e) \
    ROW(PeriphrasisDo,                125, "Polish output: \"do\" + the genitive verbal noun") \
    ROW(PeriphrasisVerbalNoun,        126, "Polish output: the verbal noun") \
    ROW(PeriphrasisBycie,             127, "Polish output: \"bycie\" + the instrumental passive participle") \
    ROW(PeriphrasisOCharakterze,      128, "Polish output: \"o charakterze\" + the genitive verbal noun") \
    ROW(PeriphrasisWSposobActive,     129, "Polish output: \"w sposób\" + the active participle"_e) \
    ROW(PeriphrasisWSposobPassive,    130, "Polish output: \"w sposób\" + the passive participle"_e) \
    ROW(PeriphrasisPozbawiac,         131, "Polish output: \"pozbawiać\" + the genitive verbal noun"_e) \
    ROW(PeriphrasisDotyczacy,         132, "Polish output: \"dotyczący\" + the genitive verbal noun"_e) \
    ROW(PeriphrasisPanstwowy,         133, "Polish output: \"państwowy\" before the translation"_e) \
    ROW(PeriphrasisActiveParticiple,  134, "Polish output: the active participle") \
    ROW(PeriphrasisPassiveParticiple, 135, "Polish output: the passive participle") \
    ROW(PeriphrasisQualityNoun,       136, "Polish output: an adjective becomes the noun of its quality (wysoki, wysokość), else \"bycie\" + participle"_e) \
    ROW(PeriphrasisMajacyCeche,       137, "Polish output: \"mający cechę\" + the genitive verbal noun"_e) \
    ROW(PeriphrasisMaly,              138, "Polish output: \"mały\" before the translation (a diminutive)"_e) \
    ROW(DerivedFromVerb,              144, "a guessed word made from a verb (-miento, -ción, -dor); no rule reads it yet"_e) \
    ROW(DerivedFromAdjective,         145, "a guessed word made from an adjective (-mente, -ość); no rule reads it yet"_e) \
    ROW(CompoundPart,                 148, "a part of a word split at a hyphen or a slash") \
    ROW(CompoundFirst,                149, "the first part of a word split at a hyphen") \
    ROW(CompoundLast,                 150, "the last part of a word split at a hyphen") \
    ROW(TrailingAttribute,            151, "an adjective or participle after the last noun of its phrase (dom stary), or an adverbial participle") \
    ROW(CountedNoun,                  155, "a noun counted by a number or a numeral before it (\"pięć domów\")"_e) \
    ROW(Person,                       156, "names a person (the collocation item sb)") \
    ROW(Thing,                        157, "names a thing (the collocation item sth)") \
    ROW(CountableNoun,                158, "a countable noun (the collocation condition C)") \
    ROW(UncountableNoun,              159, "an uncountable noun (the collocation condition U)") \
    ROW(DefiniteNoun,                 160, "a noun used with the definite article (the collocation condition THE)") \
    ROW(TimeExpression,               162, "a time expression (the collocation item time$)") \
    ROW(DateExpression,               163, "a date expression (the collocation items datexth$ and time$)") \
    ROW(TYT,                          165, "a title") \
    ROW(IMIE,                         166, "a first name") \
    ROW(MasculineName,                167, "a man's first name") \
    ROW(FeminineName,                 168, "a woman's first name") \
    ROW(NAZW,                         169, "a surname") \
    ROW(NoComma,                      174, "the conjunction pass puts no comma before it") \
    ROW(NoCollocation,                175, "a word the collocations pass over") \
    ROW(GroupHead,                    176, "the head of its group") \
    ROW(Forced,                       177, "its translation is forced; later rules leave it alone") \
    ROW(EncliticVerb,                 182, "a Spanish verb form from which enclitic pronouns were split") \
    ROW(DoubledClitic,                184, "a clitic that doubles a phrase of the sentence: it gives no output") \
    ROW(LooselyDoubledClitic,         185, "a clitic that doubles a phrase it does not fully agree with") \
    ROW(EncliticPronoun,              186, "a pronoun split off a Spanish verb") \
    ROW(PreteritePast,                187, "a perfective Polish verb: its past goes into the Spanish preterite, not the imperfect") \
    ROW(PassiveAgent,                 191, "the agent of a passive") \
    ROW(OrdinalWanted,                193, "the Polish translation is the ordinal of the cardinal it is made of") \
    ROW(Quantity,                     194, "a quantity word (mało, niewiele): it chooses its translation with the numerals, before the words that agree with it"_e) \
    ROW(EsteReadingChosen,            195, "the reading of \"este\" (east or this) is chosen") \
    ROW(ClassDecided,                 196, "the word's class is decided; later choices, and the pruning of readings, leave it to one reading") \
    ROW(NoProsze,                     197, "an imperative that takes no \"proszę\" before it"_e) \
    ROW(AfterPreposition,             200, "stands after a preposition (for the Polish pronoun forms)") \
    ROW(Lasting,                      204, "kept when the word gets a new text (SetText)") \
    ROW(TimeWord,                     205, "a word of time (the category czas$)") \
    ROW(TimeField,                    206, "in a phrase about time: the translations of the time subject field count as preferred")

namespace WordFlag {
#define VELQUOR_REGISTRY_CONSTANT(name, number, meaning) inline constexpr int name = number;
VELQUOR_WORD_FLAGS(VELQUOR_REGISTRY_CONSTANT)
#undef VELQUOR_REGISTRY_CONSTANT
// Flags run 0..Count-1.
inline constexpr int Count = 208;
}  // namespace WordFlag

inline constexpr TVocabularyEntry kWordFlagRegistry[] = {
#define VELQUOR_REGISTRY_ROW(name, number, meaning) {number, #name, meaning},
    VELQUOR_WORD_FLAGS(VELQUOR_REGISTRY_ROW)
#undef VELQUOR_REGISTRY_ROW
};
static_assert(HasUniqueNumbers(kWordFlagRegistry, WordFlag::Count),
              "two word flags share a number, or a flag lies outside 0..207");

// How a personal pronoun stands, as the clause analysis finds it (a word's
// PronounKind); the Spanish pronoun forms and clitics are chosen by it.
namespace PronounPlace {
inline constexpr int None = 0;
// A nominative pronoun followed by its verb ("ja idę").
inline constexpr int SubjectBeforeVerb = 1;
// Any other nominative pronoun.
inline constexpr int Subject = 2;
// An oblique form right after a preposition ("z nim").
inline constexpr int AfterPreposition = 3;
// Any other oblique form: a clitic or a stressed form without preposition.
inline constexpr int Oblique = 4;
}  // namespace PronounPlace

// "(" + name + ") " of the role (Role and 0x7F); empty for a code without a name.
std::string PhraseRoleTag(int role);

// 1 "@A", 2 "@S", 3 "@D", otherwise empty.
std::string AtTag(int kind);

// 1 "#A", 2 "#V", otherwise empty.
std::string HashTag(int kind);

// The listing text of a word's named flags, with its @ and # tags first.
std::string FeatureFlagsText(const WordFlags& flags, int atKind, int hashKind);

// ---------------------------------------------------------------------------
// Cross-language grammar routines

// The conjugation class of a Spanish infinitive (exact case): StemChange
// 1..7 or 12, Irregular 101..106; 0 when nothing applies.
void SpanishVerbClass(std::string_view infinitive, int& irregular, int& stemChange);

// Whether a Spanish noun starts with a stressed a (agua, hambre, águila),
// which takes the article "el" in the feminine singular.
bool StartsWithStressedA(std::string_view noun);

// Article, except that in Spanish (Lang 5) "la" becomes "el" before a noun
// starting with a stressed a.
std::string SpanishArticleFix(std::string_view article, std::string_view noun, std::uint8_t lang);

// The target language's verb-form code for a source verb-form code (Code,
// or Fallback when Code is not above 0).  Flag chooses the Spanish preterite
// over the imperfect for a Polish past form.  A pair of languages other than
// Polish-Spanish returns the source code unchanged.
int MapCaseCode(std::uint8_t sourceLang, std::uint8_t targetLang, int code, int fallback,
                bool flag);

// The target language's gender code, -1 when there is none.
int MapCaseCode2(std::uint8_t sourceLang, std::uint8_t targetLang, int gender);

// The agreement class of a Polish quantity word or value: 0 (dwa, trzy,
// cztery, 22), 1 (pięć, kilka, 12), 2 (1000 and above, większość), 3 (a
// fraction).
std::uint8_t PolishNumberClass(std::string_view word, double value);

// The Latin-American form of a Spanish output word when Variant is 1.
std::string LatinAmericanSpanish(std::string_view word, std::string_view previousWord,
                                 std::string_view sourceWord, int variant);

// The written accent of a Spanish interrogative ("como" -> "cómo").
std::string AccentInterrogative(std::string_view word);

// Whether a Polish preposition takes its vowel form ("ze", "we", "beze")
// before the next word.
bool PolishPrepositionNeedsE(std::string_view preposition, std::string_view nextWord);
