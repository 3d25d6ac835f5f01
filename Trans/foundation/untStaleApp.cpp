/*
 * Holds the program's identity in globals and answers lookups from constant tables. SetAppId
 * stores the product number and derives the foreign language; SetMode then reads that language to
 * work out source, target and their collation codes, so it has to run second. The text lookups
 * take product, mode or language as arguments instead of reading the globals, search a small row
 * table through the find helpers, and give an empty result when no row matches. The views they
 * return point at constants that last for the whole run.
 */
#include "untStaleApp.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "untEngineText.h"

// Everything here is zero until SetAppId and SetMode run. Zero is also the Lang of Polish, so
// ForeignLang and SourceLang read as Polish before then, and Mode 0 matches no row of the mode
// table.
int AppId = 0;
int VersionMajor = 0;
int VersionMinor = 0;
int AppExtra = 0;
std::string VersionText;
std::uint8_t ForeignLang = 0;
std::uint8_t PolishLang = 0;
std::uint8_t InterfaceLangPair[2] = {0, 0};
std::uint8_t InterfaceLang = 0;
int Mode = 0;
int PairedMode = 0;
std::uint8_t SourceLang = 0;
std::uint8_t TargetLang = 0;
std::uint8_t SourceLangCode = 0;
std::uint8_t TargetLangCode = 0;

namespace {

constexpr int kThisProduct = 9;

// Collation code by Lang.  Only Polish and Spanish have an alphabet of their
// own; the other slots get codes without one, so they compare in plain byte
// order.
constexpr std::array<std::uint8_t, kLangCount> kLangCodes = {4, 1, 2, 3, 5, 6, 7, 8};

// The first equal abbreviation decides: "ek" and "e" share a code, and an
// abbreviation listed twice keeps its first code.
struct SubjectField {
    std::string_view abbrev;
    int code;
};
// The whole abbreviation is compared, so "k" gives 41 and "kn" gives 20 wherever they stand. Codes
// are not unique ("z" and "mz" are both 27), so a code cannot be turned back into one
// abbreviation.
constexpr SubjectField kSubjectFields[] = {
    {"cz", 61},  {"A", 62},   {"ar", 1},   {"as", 2},   {"b", 3},    {"bt", 4},
    {"c", 6},    {"d", 7},    {"e", 8},    {"ek", 8},   {"el", 9},   {"fl", 10},
    {"ft", 12},  {"fz", 11},  {"g", 16},   {"gg", 13},  {"gl", 14},  {"gn", 15},
    {"h", 17},   {"i", 19},   {"hs", 18},  {"j", 20},   {"kn", 20},  {"k", 41},
    {"kh", 37},  {"ls", 21},  {"lt", 22},  {"m", 25},   {"ml", 23},  {"mn", 26},
    {"mt", 24},  {"mw", 28},  {"p", 30},   {"pt", 29},  {"r", 33},   {"rl", 31},
    {"rn", 32},  {"s", 35},   {"sc", 34},  {"sk", 36},  {"t", 39},   {"te", 38},
    {"tl", 40},  {"u", 5},    {"w", 43},   {"wt", 42},  {"z", 27},   {"mz", 27},
    {"zl", 44},  {"zo", 44},  {"żg"_e, 45}, {"rd", 46}, {"mc", 47},  {"ant", 48},
    {"an", 48},  {"gmt", 49}, {"orn", 50}, {"ltr", 51}, {"o", 56},   {"gr", 16},
    {"gw", 15},  {"mr", 56},  {"wl", 57},
};

// One direction of one product, with appId and mode together as the key. The strings are filled by
// position and share one type, so two swapped ones would still compile.
struct ModeRow {
    int appId;
    int mode;
    std::string_view title;
    std::string_view key;
    std::string_view sharedKey;
    std::string_view icon;
    TModeFiles files;
};
const ModeRow kModeRows[] = {
    {kThisProduct, 3, "Brennic", "SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet",
     "SOFTWARE\\Ardenit\\Tolvane\\EspPol", "TRESPL",
     {"esppol.sg", "esp.so", "esppol.sp", {"esppol.skl", "esppol.skp"}, "esp.skt",
      "esppol.szd", "esppol.snt", "esppol.su"}},
    {kThisProduct, 4, "Caldrel", "SOFTWARE\\Ardenit\\Tolvane\\PolEspInternet",
     "SOFTWARE\\Ardenit\\Tolvane\\PolEsp", "TRPLES",
     {"polesp.sg", "pol.so", "polesp.sp", {"polesp.skl", "polesp.skp"}, "esp.skt",
      "polesp.szd", "polesp.snt", "polesp.su"}},
};

const ModeRow* findModeRow(int appId, int mode) {
    for (const ModeRow& row : kModeRows)
        if (row.appId == appId && row.mode == mode) return &row;
    return nullptr;
}

// The subject fields a text profile can choose, for the product that has
// them: 0 (ordinary text) to 45.
constexpr std::array<int, 46> kOfferedSubjectFields = [] {
    // Each element equals its index, so the array runs from 0 to 45. Higher codes, such as 62 for
    // "A", can still come from SubjectFieldCode but are not part of this offer.
    std::array<int, 46> codes{};
    for (int i = 0; i < 46; ++i) codes[i] = i;
    return codes;
}();

// The lists are filled by position, so a new column has to go to the same place in both rows. The
// entries of multiWordVerbs are repeated in fixedExpressions ("tener que" stands in both Spanish
// lists), since each lookup returns one list alone.
struct LangRow {
    std::uint8_t lang;
    std::string_view qualifiers;
    std::string_view dataLists;
    std::string_view frequentWords;
    std::string_view fixedExpressions;
    std::string_view multiWordVerbs;
    std::string_view accentExactPhrases;
    std::string_view multiWordStopList;
};
constexpr LangRow kLangRows[] = {
    {kPolishLangIndex, "pol.sk", "pol.str",
     "<i><na><ten><być><do><on><że><a><ja><ona><od><lub><mieć><ale><móc><gdy><już>"
     "<tylko><inny><dzień><oni><dla><ty><lecz><jeden><rzec><oko><chcieć><chwila>"
     "<ręka><albo><powiedzieć><jeszcze><czas><taki><wiedzieć><praca><mój><twój>"
     "<nasz><wasz><głowa><u><kto><rzecz><więc><widzieć><zobaczyć><osoba><rok><tu>"
     "<tutaj><tam><dom><jednak><człowiek><ludzie><bo><dwa><teraz><musieć><myśleć>"
     "<serce>"_e,
     "<nie ma><z siłą><z tego><w tym><co do tego><do tego><na tym><od tego><po tym>"
     "<przez to><przy tym><w to><w tym><z sobą><z tego><z tym><mieć za><może być>"
     "<z czym><o czym><na czym><pod czym><w czym><do czego><to jest><z domu>"
     "<w pięć>"_e,
     "<mieć za>"_e, "", "<kto to><co to><kto tam>"},
    {kSpanishLangIndex, "esp.sk", "esp.str", "",
     "<el que><la que><el cual><la cual><el mismo><la misma><estar por><tener que>",
     "<estar por><tener que>",
     "<decir sí><en cuanto a mí><pero sí><probablemente sí><pues qué><pues sí>"
     "<que sí><seguramente sí><sin mí><por lo que sé>"_e,
     ""},
};

// Compares the Lang as it comes, without clearing the high bit as LangCodeOfLang does: 5 finds the
// Spanish row, 0x85 finds none.
const LangRow* findLangRow(std::uint8_t lang) {
    for (const LangRow& row : kLangRows)
        if (row.lang == lang) return &row;
    return nullptr;
}

// Columns 0 and 1 of the tables by product (Polish, foreign language).
struct ProductRow {
    int appId;
    std::string_view key;
    std::string_view names[2];
    std::string_view programHelp[2];
    std::string_view dictionaryHelp[2];
};
constexpr ProductRow kProductRows[] = {
    {kThisProduct, "SOFTWARE\\Ardenit\\Tolvane", {"Drovask", "Drovask"},
     {"trans.chm", "trans.chm"}, {"sl_zew.chm", "sl_zew.chm"}},
};

const ProductRow* findProductRow(int appId) {
    for (const ProductRow& row : kProductRows)
        if (row.appId == appId) return &row;
    return nullptr;
}

// Guards the two-element arrays of ProductRow. Callers test it before they index, so column 2 or
// -1 gives an empty view instead of a read outside the array.
bool isColumn(int column) { return column == 0 || column == 1; }

}  // namespace

void SetAppId(int appId, int versionMajor, int versionMinor, int extra) {
    AppId = appId;
    VersionMajor = versionMajor;
    VersionMinor = versionMinor;
    AppExtra = extra;
    if (appId == kThisProduct) {
        // Has to happen before InterfaceLangPair is filled below, because that copies ForeignLang.
        // A number in 1..12 other than 9 takes neither branch and prints nothing.
        ForeignLang = kSpanishLangIndex;
    } else if (appId < 1 || appId > kAppIdCount) {
        // The number is built in; a wrong one is a build mistake that the
        // message makes visible without stopping the program.
        std::fputs("Unknown AppId !\n", stderr);
    }
    PolishLang = kPolishLangIndex;
    InterfaceLangPair[0] = kPolishLangIndex;
    InterfaceLangPair[1] = ForeignLang;

    VersionText.clear();
    // Version 1.0 leaves the text empty, 2.0 gives "2" and 1.2 gives "1.2". The blank is put in
    // front last, and only when there is a text to separate from the title.
    if (versionMajor > 1 || versionMinor > 1) {
        VersionText = std::to_string(versionMajor);
        if (versionMinor > 1) VersionText += "." + std::to_string(versionMinor);
    }
    if (!VersionText.empty()) VersionText.insert(0, " ");
}

// Copies ForeignLang and PolishLang as they are now, so a later SetAppId does not reach the source
// and target until SetMode runs again. For this product mode 3 gives PairedMode 4, SourceLang 5,
// TargetLang 0 and the collation codes 6 and 4; mode 4 gives the reverse.
void SetMode(int mode) {
    const bool odd = mode % 2 != 0;
    Mode = mode;
    PairedMode = odd ? mode + 1 : mode - 1;
    SourceLang = odd ? ForeignLang : PolishLang;
    TargetLang = odd ? PolishLang : ForeignLang;
    SourceLangCode = LangCodeOfLang(SourceLang);
    TargetLangCode = LangCodeOfLang(TargetLang);
}

std::uint8_t LangCodeOfLang(std::uint8_t lang) {
    // The mask makes 0x85 and 5 the same language, both with code 6. The masked value can still be
    // as large as 127, hence the range test before the eight-slot table is read.
    const std::uint8_t index = lang & 0x7F;
    // Lang indexes beyond the table have no collation of their own either.
    return index < kLangCodes.size() ? kLangCodes[index] : 0;
}

std::uint8_t ForeignLangIndex(std::uint8_t lang) {
    return (lang & 0x7F) == kSpanishLangIndex ? kSpanishLangIndex : 0;
}

// The table is tried first, and the text is read as a number only when no abbreviation matches.
// The failure result 0 is also the code of ordinary text, so a caller cannot tell the two apart.
int SubjectFieldCode(int appId, int /*variant*/, std::string_view abbrev) {
    if (abbrev.empty() || appId != kThisProduct) return 0;
    for (const SubjectField& field : kSubjectFields)
        if (field.abbrev == abbrev) return field.code;
    std::string_view digits = abbrev;
    if (digits.front() == '+') digits.remove_prefix(1);  // from_chars takes only '-'
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // The end test rejects trailing characters: "12a" parses as 12 but stops at the "a" and gives
    // 0. A lone "+" leaves nothing to parse and gives 0 as well, while "+12" gives 12.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return code;
}

std::string_view ModeTitles(int appId, int mode) {
    const ModeRow* row = findModeRow(appId, mode);
    return row ? row->title : std::string_view();
}

std::string_view ModeKeys(int appId, int mode) {
    const ModeRow* row = findModeRow(appId, mode);
    return row ? row->key : std::string_view();
}

std::string_view SharedModeKeys(int appId, int mode) {
    const ModeRow* row = findModeRow(appId, mode);
    return row ? row->sharedKey : std::string_view();
}

std::string_view ModeIcons(int appId, int mode) {
    const ModeRow* row = findModeRow(appId, mode);
    return row ? row->icon : std::string_view();
}

const TModeFiles& ModeFiles(int appId, int mode) {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call; a temporary would dangle.
    static const TModeFiles kNoFiles{};
    const ModeRow* row = findModeRow(appId, mode);
    return row ? row->files : kNoFiles;
}

std::string_view ProductKeys(int appId) {
    const ProductRow* row = findProductRow(appId);
    return row ? row->key : std::string_view();
}

std::string_view ProductNames(int appId, int column) {
    const ProductRow* row = findProductRow(appId);
    return row && isColumn(column) ? row->names[column] : std::string_view();
}

std::string_view ProgramHelpFiles(int appId, int column) {
    const ProductRow* row = findProductRow(appId);
    return row && isColumn(column) ? row->programHelp[column] : std::string_view();
}

std::string_view DictionaryHelpFiles(int appId, int column) {
    const ProductRow* row = findProductRow(appId);
    return row && isColumn(column) ? row->dictionaryHelp[column] : std::string_view();
}

std::span<const int> SubjectFieldOffer(int appId) {
    if (appId != kThisProduct) return {};
    return kOfferedSubjectFields;
}

std::string_view QualifierDictionaries(std::uint8_t lang) {
    const LangRow* row = findLangRow(lang);
    return row ? row->qualifiers : std::string_view();
}

std::string_view DataListDictionaries(std::uint8_t lang) {
    const LangRow* row = findLangRow(lang);
    return row ? row->dataLists : std::string_view();
}

int ActionImageIndex(std::uint8_t sourceLang, std::uint8_t targetLang) {
    // Both values are compared in full, so a Lang with its high bit set falls through to 0.
    if (sourceLang == kSpanishLangIndex && targetLang == kPolishLangIndex) return 9;
    if (sourceLang == kPolishLangIndex && targetLang == kSpanishLangIndex) return 19;
    return 0;
}

// The list is one string with each word in its own brackets, so "<on>" searched with its brackets
// does not hit "<ona>".
std::string_view FrequentWords(std::uint8_t lang) {
    const LangRow* row = findLangRow(lang);
    return row ? row->frequentWords : std::string_view();
}

std::string_view FixedExpressions(std::uint8_t lang) {
    const LangRow* row = findLangRow(lang);
    return row ? row->fixedExpressions : std::string_view();
}

std::string_view MultiWordVerbExpressions(std::uint8_t lang) {
    const LangRow* row = findLangRow(lang);
    return row ? row->multiWordVerbs : std::string_view();
}

std::string_view AccentExactPhrases(std::uint8_t lang) {
    const LangRow* row = findLangRow(lang);
    return row ? row->accentExactPhrases : std::string_view();
}

std::string_view MultiWordStopList(std::uint8_t lang) {
    const LangRow* row = findLangRow(lang);
    return row ? row->multiWordStopList : std::string_view();
}

// Touches InterfaceLang alone; AppId, Mode and the languages derived from them wait for SetAppId
// and SetMode.
void InitStaleApp() {
    // No window sends or handles the two add-to and remove-from user
    // dictionary messages, so their names are not registered.
    InterfaceLang = kPolishLangIndex;
}
