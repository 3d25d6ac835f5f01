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

// ---------------------------------------------------------------------------
// Cases and genders

// A string of case codes: '1'..'7' singular nominative, genitive, dative,
// accusative, instrumental, locative, vocative; 'A'..'F' plural nominative
// .. locative (the plural vocative is written 'A').  A set built by a sorted
// union is in ascending byte order, digits before capitals.  Two sets agree
// when CommonChars of them is not empty; the union is MergeChars, sorted.
using CaseSet = std::string;

inline constexpr std::string_view kAllCases = "1234567ABCDEF";

namespace Gender {
inline constexpr int MasculinePersonal = 0;
inline constexpr int MasculineInanimate = 1;
inline constexpr int MasculineAnimate = 2;
inline constexpr int Feminine = 3;
inline constexpr int Neuter = 4;
// Stands for all five genders in the case-set operations.
inline constexpr int All = 255;
// Number of real genders (0..4).
inline constexpr int Count = 5;
}  // namespace Gender

namespace GrammaticalPerson {
inline constexpr int FirstSingular = 1;
inline constexpr int SecondSingular = 2;
inline constexpr int ThirdSingular = 3;
inline constexpr int FirstPlural = 4;
inline constexpr int SecondPlural = 5;
inline constexpr int ThirdPlural = 6;
inline constexpr int Impersonal = 9;
}  // namespace GrammaticalPerson

// The case numbers of the analysers' case fields (a word's forced case, a
// group's case and the case of its object), as the Polish generator reads
// them.
namespace PolishCase {
inline constexpr int Nominative = 1;
inline constexpr int Genitive = 2;
inline constexpr int Dative = 3;
inline constexpr int Accusative = 4;
inline constexpr int Instrumental = 5;
inline constexpr int Locative = 6;
inline constexpr int Vocative = 7;
}  // namespace PolishCase

namespace ComparisonDegree {
inline constexpr int Positive = 0;
inline constexpr int Comparative = 1;
inline constexpr int Superlative = 2;
}  // namespace ComparisonDegree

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
    std::array<CaseSet, Gender::Count> cases_;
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
// Phrase roles and word flags

// The 208 flags of a word; element N lives in byte N div 8, bit N mod 8.
using WordFlags = std::bitset<208>;

// Role codes of a word group; the names are the tags of the analysis listings.
namespace PhraseRole {
inline constexpr int BRAK = 0;
inline constexpr int PR = 1;
inline constexpr int ZL = 2;
inline constexpr int X = 3;
inline constexpr int P = 4;
inline constexpr int PD = 5;
inline constexpr int S = 6;
inline constexpr int SDz = 7;
inline constexpr int SE = 8;
inline constexpr int SC = 9;
inline constexpr int SP = 10;
inline constexpr int D = 11;
inline constexpr int DD = 12;
inline constexpr int DE = 13;
inline constexpr int CD = 14;
inline constexpr int SD = 15;
inline constexpr int C = 16;
inline constexpr int A = 17;
inline constexpr int AD = 18;
inline constexpr int G = 20;
inline constexpr int GD = 21;
inline constexpr int M = 22;
inline constexpr int GC = 23;
inline constexpr int W = 24;
inline constexpr int WC = 25;
inline constexpr int WD = 26;
inline constexpr int E = 27;
inline constexpr int Y = 28;
inline constexpr int O = 29;
inline constexpr int OD = 30;
inline constexpr int SU = 31;
inline constexpr int SVB = 32;
inline constexpr int DVB = 33;
inline constexpr int SDU = 34;
inline constexpr int SH = 35;
inline constexpr int SG = 36;
inline constexpr int VB = 37;
inline constexpr int DU = 38;
inline constexpr int DN = 39;
inline constexpr int I = 40;
inline constexpr int GI = 41;
inline constexpr int AI = 42;
inline constexpr int AGI = 43;
inline constexpr int ID = 44;
inline constexpr int V = 45;
inline constexpr int CCD = 46;
inline constexpr int CDD = 47;
// Role codes run 0..Count-1.
inline constexpr int Count = 48;
}  // namespace PhraseRole

// Word flags: those that carry a name in the analysis listings, and the
// unnamed ones the rules of both languages share.
namespace WordFlag {
inline constexpr int DOK = 19;
inline constexpr int LICZ = 21;
// A number written with a period: an ordinal ("5.").
inline constexpr int OrdinalPeriod = 23;
inline constexpr int DATA = 24;
// A month name (in the category list "month$").
inline constexpr int Month = 26;
// A number that can be a year (1800..2050).
inline constexpr int Year = 27;
inline constexpr int HAV = 28;
inline constexpr int PERF = 29;
inline constexpr int CONT = 30;
inline constexpr int ZW = 41;
inline constexpr int T = 43;
inline constexpr int I = 44;
inline constexpr int N = 45;
inline constexpr int R = 46;
inline constexpr int Sa = 47;
inline constexpr int P = 48;
inline constexpr int SaP = 50;
inline constexpr int PP = 51;
inline constexpr int Z = 52;
inline constexpr int O = 53;
inline constexpr int LG = 54;
inline constexpr int LM = 55;
inline constexpr int LY = 56;
inline constexpr int SUBJ = 57;
inline constexpr int PRZECZ = 63;
inline constexpr int NIE = 64;
inline constexpr int ORZ = 67;
// A verb of a clause with "się" takes its reflexive sense.
inline constexpr int ReflexiveSense = 61;
// A verb of a clause with "sobie" takes its sense for it (qualifiers *T, *C).
inline constexpr int SobieSense = 62;
// A possessive or reflexive word standing without its noun ("swój" at the
// end of a clause).
inline constexpr int StandsAlone = 68;
// A Polish word the dictionaries do not know, read as an adjective made
// from a noun they know ("kosmosowy", "informacyjny").
inline constexpr int GuessedFromNoun = 69;
// A Polish impersonal verb form in -no/-to ("zrobiono").
inline constexpr int ImpersonalForm = 70;
// A Polish impersonal predicative ("można", "trzeba").
inline constexpr int ImpersonalPredicative = 71;
// A noun that exists only in the plural.
inline constexpr int PluralOnly = 79;
// An unknown Polish word is analysed again with its prefixes detached.
inline constexpr int RetryWithPrefixes = 81;
// A word read as the adverb of an adjective: the output wants the adverb.
inline constexpr int AdverbWanted = 82;
// A Polish adverb in -ąco read from its adverbial participle.
inline constexpr int AdverbFromParticiple = 83;
// A Polish noun in -ość read from the adjective it is made from.
inline constexpr int QualityNoun = 84;
inline constexpr int HAB = 95;
inline constexpr int SEI = 96;
inline constexpr int WER = 97;
inline constexpr int BZU = 98;
inline constexpr int NS1 = 101;
inline constexpr int NS2 = 102;
inline constexpr int PERFOPER = 105;
inline constexpr int PERFCZAS = 106;
inline constexpr int PERFMODAL = 107;
inline constexpr int PRZYSL = 110;
inline constexpr int SUB = 114;
inline constexpr int SUB2 = 115;
// An adjective or participle after the last noun of its phrase ("dom
// stary"), or an adverbial participle.
inline constexpr int TrailingAttribute = 151;
inline constexpr int TYT = 165;
inline constexpr int IMIE = 166;
inline constexpr int NAZW = 169;
// A perfective Polish verb: its past is the Spanish preterite.
inline constexpr int PreteritePast = 187;
// A word that names a person ("quien", a noun of a person).
inline constexpr int Person = 156;
// A word that names a thing.
inline constexpr int Thing = 157;
// A clitic that only doubles another object of its verb; it is not written.
inline constexpr int DoubledClitic = 184;
// The word builds its translation candidates before the words agreeing with it.
inline constexpr int ChoosesFirst = 194;
// Flags run 0..Count-1.
inline constexpr int Count = 208;
}  // namespace WordFlag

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
