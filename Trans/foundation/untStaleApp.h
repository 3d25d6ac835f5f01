#pragma once

// Who the program is and which direction it runs: the product number, the
// sub-application (mode), the languages derived from them, and the tables
// from which titles, registry keys, data-file names and resource names are
// taken.
//
// Tables are indexed by product (1..12), mode (1..8) and Lang (0..7) as the
// rest of the program expects; only the cells this product reads in modes 3
// and 4 hold values.  Any other index, in range or not, gives an empty cell:
// an empty file name is a file that does not exist.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Lang: the index of every per-language table.  The other six slots are
// left empty by this product.
inline constexpr std::uint8_t kPolishLangIndex = 0;
inline constexpr std::uint8_t kSpanishLangIndex = 5;
inline constexpr std::uint8_t kLangCount = 8;

inline constexpr int kAppIdCount = 12;  // products 1..12
inline constexpr int kModeCount = 8;    // modes 1..8

// ---- Directions and work modes --------------------------------------------
//
// The one place where the numbers of the directions and of the work modes
// are named, with the predicates that the drivers, the word model and the
// tests ask of them.

// The sub-applications (Mode) of this product: its two directions.  An odd
// mode translates from the foreign language into Polish, an even one back.
namespace AppMode {
inline constexpr int SpanishToPolish = 3;  // web pages, the default direction
inline constexpr int PolishToSpanish = 4;  // web pages, chosen by "/transpl"
}  // namespace AppMode

// The work mode (the setting TrybPracy): how thoroughly the engine analyses
// a sentence and what it emits.  The automatic modes keep one translation
// per word; the manual and interpretation modes keep several for the user to
// choose from; the non-contextual modes skip the analysers' rule passes.
namespace work_mode {
enum WorkMode : std::uint8_t {
    ContextualAutomatic = 0,
    SentenceBySentence = 1,      // analysis of one sentence after another
    RunningCorrection = 2,
    ContextualManual = 3,
    ContextualManualSimplified = 4,
    NonContextualAutomatic = 5,
    NonContextualManual = 6,
    NonContextualManualSimplified = 7,
    AllSemanticInterpretations = 8,
    LikelySemanticInterpretations = 9,
    LikelySemanticInterpretationsSimplified = 10,
    AllGrammaticalInterpretations = 11,
    LikelyGrammaticalInterpretationsSimplified = 12,
    // Never offered to the user.
    Test13 = 13,
    Test14 = 14,
    Test15 = 15,
    Test16 = 16,
};
}  // namespace work_mode
using work_mode::WorkMode;
inline constexpr unsigned kWorkModeCount = 17;  // 0..16

// A set of work modes, one bit per mode 0..31.
using WorkModeSet = std::uint32_t;

consteval WorkModeSet WorkModesOf(std::initializer_list<unsigned> modes) {
    WorkModeSet set = 0;
    for (unsigned mode : modes) set |= WorkModeSet{1} << mode;
    return set;
}

// Mode is a member of Set; modes above 31 are members of no set.
constexpr bool IsWorkModeIn(WorkModeSet set, unsigned mode) { return mode <= 31 && (set >> mode & 1u) != 0; }

// The modes that translate word by word: the analysers skip their rule passes.
inline constexpr WorkModeSet NonContextualModes = WorkModesOf({5, 6, 7});
// The test modes in which no translation is chosen and the spacing of commas
// is left as it is (test mode 14 behaves like a contextual mode).
inline constexpr WorkModeSet NoTranslationTestModes = WorkModesOf({13, 15, 16});
// The manual and interpretation modes: every word keeps its candidate
// translations for the user to choose from, and the output shows the chosen
// one; the automatic and test modes prune a word to the readings worth
// translating and show every candidate left.
inline constexpr WorkModeSet SeveralCandidateModes =
    WorkModesOf({1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12});
// The interpretation modes that keep one sense of the reading's own class.
inline constexpr WorkModeSet SingleSenseModes = WorkModesOf({9, 10, 12});
// The simplified modes: a frequent word keeps only its first translation.
inline constexpr WorkModeSet SimplifiedModes = WorkModesOf({4, 7, 10, 12});

constexpr bool IsNonContextualMode(unsigned mode) { return IsWorkModeIn(NonContextualModes, mode); }
constexpr bool ChoosesNoTranslation(unsigned mode) { return IsWorkModeIn(NoTranslationTestModes, mode); }
constexpr bool KeepsSeveralCandidates(unsigned mode) { return IsWorkModeIn(SeveralCandidateModes, mode); }
constexpr bool KeepsSingleSense(unsigned mode) { return IsWorkModeIn(SingleSenseModes, mode); }
constexpr bool IsSimplifiedMode(unsigned mode) { return IsWorkModeIn(SimplifiedModes, mode); }

// The modes each product (1..12) offers; index 0 is NonContextualModes.
// This product (9) offers 0..12; the other products are not part of it.
inline constexpr std::array<WorkModeSet, 13> AllowedWorkModes = {
    NonContextualModes, 0, 0, 0, 0, 0, 0, 0, 0, WorkModesOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
    0, 0, 0,
};

// Identity, written only by SetAppId and SetMode (InterfaceLang also by the
// settings).  The worker reads them without a lock: nothing here changes
// while a translation runs.
extern int AppId;
extern int VersionMajor;
extern int VersionMinor;
extern int AppExtra;              // shown by the about window when not 0
extern std::string VersionText;   // "" or a blank and the version, for titles
extern std::uint8_t ForeignLang;  // the product's foreign Lang
extern std::uint8_t PolishLang;   // the home Lang
extern std::uint8_t InterfaceLangPair[2];  // Polish, then ForeignLang
extern std::uint8_t InterfaceLang;         // Lang of the program's own texts
extern int Mode;
extern int PairedMode;  // the mode of the opposite direction
extern std::uint8_t SourceLang;
extern std::uint8_t TargetLang;
extern std::uint8_t SourceLangCode;  // collation codes of the two
extern std::uint8_t TargetLangCode;

// Stores the identity and derives ForeignLang, PolishLang, InterfaceLangPair
// and VersionText.  A product number outside 1..12 is reported on standard
// error and leaves ForeignLang as it was.
void SetAppId(int appId, int versionMajor, int versionMinor, int extra);

// Sets Mode and derives PairedMode and the source and target languages: odd
// modes translate from the foreign language into Polish, even modes back.
void SetMode(int mode);

// Collation code of a Lang: Polish 4, Spanish 6; the high bit is ignored.
// Every other Lang gives a code without an alphabet of its own.
std::uint8_t LangCodeOfLang(std::uint8_t lang);

// Column of a per-language text table: 5 for Spanish, else 0 (high bit
// ignored).
std::uint8_t ForeignLangIndex(std::uint8_t lang);

// Subject-field code of a dictionary domain abbreviation ("b" 3, "A" 62),
// compared exactly; an abbreviation that is none of them is read as a
// signed decimal integer, 0 when it is not one (or does not fit 32 bits).
// A code read from digits may lie outside 0..255: callers that keep codes
// in a set check the range.
int SubjectFieldCode(int appId, int variant, std::string_view abbrev);

// ---- Tables by product and mode -------------------------------------------

std::string_view ModeTitles(int appId, int mode);      // "Brennic", "Caldrel"
std::string_view ModeKeys(int appId, int mode);        // settings key of the mode
std::string_view SharedModeKeys(int appId, int mode);  // key shared by the direction
std::string_view ModeIcons(int appId, int mode);       // icon resource name

// Data files of one direction, names relative to the program folder.
struct TModeFiles {
    std::string_view MainDictionary;
    std::string_view FormReferences;
    std::string_view PriorityDictionary;
    std::string_view CollocationDictionaries[2];
    std::string_view CategoryDictionary;
    std::string_view SentenceDictionary;
    std::string_view DoNotTranslateList;
    std::string_view UserDictionary;
};
const TModeFiles& ModeFiles(int appId, int mode);

// ---- Tables by product ----------------------------------------------------

std::string_view ProductKeys(int appId);
// Column 0 the Polish name, column 1 the foreign-language one.
std::string_view ProductNames(int appId, int column);
// Help files, columns as above: the program help and the help of the
// external dictionaries.
std::string_view ProgramHelpFiles(int appId, int column);
std::string_view DictionaryHelpFiles(int appId, int column);
// The subject-field codes the text profiles offer, in order (empty for a
// product that offers none).
std::span<const int> SubjectFieldOffer(int appId);

// ---- Tables by Lang -------------------------------------------------------

std::string_view QualifierDictionaries(std::uint8_t lang);  // "pol.sk", "esp.sk"
std::string_view DataListDictionaries(std::uint8_t lang);   // "pol.str", "esp.str"

// Image of the translate action for a direction; 0 for a pair without one.
int ActionImageIndex(std::uint8_t sourceLang, std::uint8_t targetLang);

// Word lists ("<a><b>" in engine bytes) of a language; empty for a language
// without one.
std::string_view FrequentWords(std::uint8_t lang);
std::string_view FixedExpressions(std::uint8_t lang);
std::string_view MultiWordVerbExpressions(std::uint8_t lang);
std::string_view AccentExactPhrases(std::uint8_t lang);  // searched without accent relaxing
std::string_view MultiWordStopList(std::uint8_t lang);

// Start-up of the identity unit: InterfaceLang := Polish.  Runs before
// InitAppTrans.
void InitStaleApp();
