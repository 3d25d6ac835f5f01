/*
 * Checks the program's identity: product number, version, languages and translation direction, and
 * the tables looked up by them. SetAppId and SetMode write process-wide variables that the tests
 * read directly, so the fixture puts them back after each test. SetMode derives the paired mode
 * and the source and target languages, and the resulting AppId and Mode then select titles,
 * registry keys, icons and data files. The last test stands apart from that state: it pins which
 * work modes each predicate accepts.
 */
#include "untStaleApp.h"

#include <gtest/gtest.h>

#include <string>

#include "untUtils.h"

namespace {

// Every test leaves the identity as the start-up made it.
class Identity : public ::testing::Test {
protected:
    // Taken before the test body can call SetMode, so TearDown has the earlier mode to return to.
    void SetUp() override { savedMode_ = Mode; }
    // Without this a changed product or direction would leak into later tests of the same process.
    // Going through SetMode, rather than assigning Mode, also brings the paired mode and both
    // languages back in line.
    void TearDown() override {
        SetAppId(9, 1, 1, 0);
        SetMode(savedMode_);
    }

private:
    int savedMode_ = 0;
};

}  // namespace

// Sets nothing itself, so it passes after other tests only because TearDown restores these same
// values. The interface pair holds Polish first and the foreign language second.
TEST_F(Identity, StartUpMakesProductNineWithPolishInterface) {
    EXPECT_EQ(AppId, 9);
    EXPECT_EQ(VersionMajor, 1);
    EXPECT_EQ(VersionMinor, 1);
    EXPECT_EQ(AppExtra, 0);
    EXPECT_EQ(VersionText, "");
    EXPECT_EQ(ForeignLang, 5);
    EXPECT_EQ(PolishLang, 0);
    EXPECT_EQ(InterfaceLangPair[0], 0);
    EXPECT_EQ(InterfaceLangPair[1], 5);
    EXPECT_EQ(InterfaceLang, 0);
}

// Two numberings of languages meet here: the index (0 Polish, 5 Spanish) and the dictionary code
// (4 Polish, 6 Spanish). Mixing them up compiles without complaint, so both are checked for each
// direction.
TEST_F(Identity, ModesThreeAndFourRunOppositeDirections) {
    struct Row {
        int mode;
        int paired;
        int source, target, sourceCode, targetCode;
        // The shared key is the mode's own key without the "Internet" ending. The two must stay
        // distinct, since they are separate places in the registry.
        std::string_view title, key, sharedKey, icon;
    } rows[] = {
        {AppMode::SpanishToPolish, AppMode::PolishToSpanish, 5, 0, 6, 4, "Brennic", "SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet",
         "SOFTWARE\\Ardenit\\Tolvane\\EspPol", "TRESPL"},
        {AppMode::PolishToSpanish, AppMode::SpanishToPolish, 0, 5, 4, 6, "Caldrel", "SOFTWARE\\Ardenit\\Tolvane\\PolEspInternet",
         "SOFTWARE\\Ardenit\\Tolvane\\PolEsp", "TRPLES"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        SetMode(row.mode);
        EXPECT_EQ(Mode, row.mode);
        EXPECT_EQ(PairedMode, row.paired);
        EXPECT_EQ(SourceLang, row.source);
        EXPECT_EQ(TargetLang, row.target);
        EXPECT_EQ(SourceLangCode, row.sourceCode);
        EXPECT_EQ(TargetLangCode, row.targetCode);
        // The lookups take the variables SetMode has just written, so this also checks that the
        // new mode selects the right table cell.
        EXPECT_EQ(ModeTitles(AppId, Mode), row.title);
        EXPECT_EQ(ModeKeys(AppId, Mode), row.key);
        EXPECT_EQ(SharedModeKeys(AppId, Mode), row.sharedKey);
        EXPECT_EQ(ModeIcons(AppId, Mode), row.icon);
    }
}

// Pairing must be its own inverse: 4 leads to 3 and 3 back to 4. The languages have to follow on
// each step, not just the mode number.
TEST_F(Identity, SwitchingTwiceReturnsToTheFirstDirection) {
    SetMode(AppMode::PolishToSpanish);
    SetMode(PairedMode);
    EXPECT_EQ(Mode, AppMode::SpanishToPolish);
    EXPECT_EQ(SourceLang, 5);
    SetMode(PairedMode);
    EXPECT_EQ(Mode, AppMode::PolishToSpanish);
    EXPECT_EQ(SourceLang, 0);
    EXPECT_EQ(TargetLang, 5);
}

// Odd modes pair with the next number and even ones with the one before: 3 with 4, 4 with 3, -3
// with -2. A check for a remainder equal to 1 would take -3 for even and give -4.
TEST_F(Identity, PairedModeOfNegativeOddModeIsTheNextOne) {
    // The remainder of a negative odd number is -1, not 1.
    SetMode(-3);
    EXPECT_EQ(PairedMode, -2);
    EXPECT_EQ(SourceLang, ForeignLang);
}

// Most names begin with the direction, "esppol" or "polesp". Form references depend on the source
// language alone, hence "esp.so" and "pol.so".
TEST_F(Identity, DataFilesOfEachDirection) {
    const TModeFiles& es = ModeFiles(9, AppMode::SpanishToPolish);
    EXPECT_EQ(es.MainDictionary, "esppol.sg");
    EXPECT_EQ(es.FormReferences, "esp.so");
    EXPECT_EQ(es.PriorityDictionary, "esppol.sp");
    EXPECT_EQ(es.CollocationDictionaries[0], "esppol.skl");
    EXPECT_EQ(es.CollocationDictionaries[1], "esppol.skp");
    EXPECT_EQ(es.CategoryDictionary, "esp.skt");
    EXPECT_EQ(es.SentenceDictionary, "esppol.szd");
    EXPECT_EQ(es.DoNotTranslateList, "esppol.snt");
    EXPECT_EQ(es.UserDictionary, "esppol.su");

    const TModeFiles& pl = ModeFiles(9, AppMode::PolishToSpanish);
    EXPECT_EQ(pl.MainDictionary, "polesp.sg");
    EXPECT_EQ(pl.FormReferences, "pol.so");
    EXPECT_EQ(pl.PriorityDictionary, "polesp.sp");
    EXPECT_EQ(pl.CollocationDictionaries[0], "polesp.skl");
    EXPECT_EQ(pl.CollocationDictionaries[1], "polesp.skp");
    EXPECT_EQ(pl.CategoryDictionary, "esp.skt");  // one category file serves both
    EXPECT_EQ(pl.SentenceDictionary, "polesp.szd");
    EXPECT_EQ(pl.DoNotTranslateList, "polesp.snt");
    EXPECT_EQ(pl.UserDictionary, "polesp.su");

    // These lists belong to one language, so they are looked up by language index and not by mode.
    EXPECT_EQ(QualifierDictionaries(0), "pol.sk");
    EXPECT_EQ(QualifierDictionaries(5), "esp.sk");
    EXPECT_EQ(DataListDictionaries(0), "pol.str");
    EXPECT_EQ(DataListDictionaries(5), "esp.str");
}

// A lookup outside the filled cells must give empty text instead of reading past a table. The rows
// cover other modes of product 9, modes below and above the range, and other products combined
// with modes 3 and 4.
TEST_F(Identity, CellsOutsideThisProductAreEmpty) {
    struct Row {
        int appId, mode;
    } rows[] = {{9, 1}, {9, 2}, {9, 5}, {9, 0}, {9, 9}, {9, -1}, {1, 3}, {0, 3}, {13, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.appId) + "/" + std::to_string(row.mode));
        EXPECT_EQ(ModeTitles(row.appId, row.mode), "");
        EXPECT_EQ(ModeKeys(row.appId, row.mode), "");
        EXPECT_EQ(ModeIcons(row.appId, row.mode), "");
        EXPECT_EQ(ModeFiles(row.appId, row.mode).MainDictionary, "");
        EXPECT_EQ(ModeFiles(row.appId, row.mode).UserDictionary, "");
    }
    EXPECT_EQ(ProductKeys(8), "");
    EXPECT_EQ(ProductNames(9, 2), "");
    EXPECT_EQ(ProgramHelpFiles(9, -1), "");
    EXPECT_TRUE(SubjectFieldOffer(3).empty());
    EXPECT_EQ(QualifierDictionaries(1), "");
    EXPECT_EQ(DataListDictionaries(200), "");
    EXPECT_EQ(FrequentWords(7), "");
}

TEST_F(Identity, ProductTables) {
    EXPECT_EQ(ProductKeys(9), "SOFTWARE\\Ardenit\\Tolvane");
    EXPECT_EQ(ProductNames(9, 0), "Drovask");
    EXPECT_EQ(ProductNames(9, 1), "Drovask");
    EXPECT_EQ(ProgramHelpFiles(9, 0), "trans.chm");
    EXPECT_EQ(ProgramHelpFiles(9, 1), "trans.chm");
    EXPECT_EQ(DictionaryHelpFiles(9, 1), "sl_zew.chm");
    const auto offer = SubjectFieldOffer(9);
    ASSERT_EQ(offer.size(), 46u);
    // The offer is the plain sequence 0 to 45, so a position in the list equals the subject field
    // number it holds.
    for (std::size_t i = 0; i < offer.size(); ++i) EXPECT_EQ(offer[i], static_cast<int>(i));
    // The arguments are source and target language, and swapping them selects another image. Equal
    // languages form no direction and give 0.
    EXPECT_EQ(ActionImageIndex(5, 0), 9);
    EXPECT_EQ(ActionImageIndex(0, 5), 19);
    EXPECT_EQ(ActionImageIndex(0, 0), 0);
    EXPECT_EQ(ActionImageIndex(5, 5), 0);
}

// Text appears only above 1.1, so 1.0 and 1.1 both give nothing. A zero minor number is left out,
// making 2.0 " 2". The leading blank lets the text be appended straight to a name.
TEST_F(Identity, VersionTextShowsOnlyAVersionAboveOnePointOne) {
    struct Row {
        int major, minor;
        std::string_view text;
    } rows[] = {{1, 1, ""}, {2, 0, " 2"}, {1, 2, " 1.2"}, {3, 4, " 3.4"}, {0, 0, ""}, {1, 0, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.major) + "." + std::to_string(row.minor));
        SetAppId(9, row.major, row.minor, 0);
        EXPECT_EQ(VersionText, row.text);
    }
}

// An unknown number is reported on stderr but still stored in AppId, while the foreign language
// keeps its earlier value 5. Callers therefore cannot take a stored AppId as proof of a known
// product.
TEST_F(Identity, UnknownProductKeepsTheForeignLanguage) {
    testing::internal::CaptureStderr();
    SetAppId(0, 1, 1, 0);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("Unknown AppId !"), std::string::npos);
    EXPECT_EQ(AppId, 0);
    EXPECT_EQ(ForeignLang, 5);
    EXPECT_EQ(InterfaceLangPair[1], 5);

    // A second capture, so that the message of the first call cannot reach this check.
    testing::internal::CaptureStderr();
    SetAppId(12, 1, 1, 0);  // a known number of another product: no message
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Only the low seven bits count: 0x85 is 0x80 + 5 and behaves as 5. 0xFF becomes 127, which lies
// outside the languages and gives 0 for both. Index 6 shows that a language may have a code and
// still no column of its own.
TEST_F(Identity, LanguageCodesIgnoreTheHighBit) {
    struct Row {
        int lang, code, column;
    } rows[] = {{0, 4, 0}, {5, 6, 5}, {0x85, 6, 5}, {0x80, 4, 0}, {1, 1, 0}, {6, 7, 0}, {0xFF, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lang);
        EXPECT_EQ(LangCodeOfLang(static_cast<std::uint8_t>(row.lang)), row.code);
        EXPECT_EQ(ForeignLangIndex(static_cast<std::uint8_t>(row.lang)), row.column);
    }
}

// Abbreviations match by exact case: "A" is 62 while "a" is unknown. Other text is read as a whole
// number, sign allowed and without a check against the known fields, so "300" gives 300. Trailing
// letters, a leading blank or an overflow give 0, the same result as an unknown abbreviation.
TEST_F(Identity, SubjectFieldCodes) {
    struct Row {
        std::string_view abbrev;
        int code;
    } rows[] = {
        {"b", 3},     {"i", 19},   {"A", 62},  {"ar", 1},    {"cz", 61},  {"hs", 18},
        {"wl", 57},   {"gr", 16},  {"żg"_e, 45}, {"17", 17}, {"+7", 7},   {"-4", -4},
        {"300", 300}, {"xyz", 0},  {"", 0},    {"a", 0},     {"B", 0},    {"Ar", 0},
        {"17x", 0},   {" 17", 0},  {"+", 0},   {"99999999999", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.abbrev));
        EXPECT_EQ(SubjectFieldCode(9, 0, row.abbrev), row.code);
    }
}

TEST_F(Identity, WordListsAreEngineBytes) {
    // The lists are compared with engine text, so their letters must be
    // single bytes: "być" ends in ć (0xE6), not in a UTF-8 pair.
    EXPECT_NE(FrequentWords(0).find("<być>"_e), std::string_view::npos);
    EXPECT_NE(FrequentWords(0).find("<serce>"), std::string_view::npos);
    EXPECT_EQ(FrequentWords(5), "");
    EXPECT_NE(FixedExpressions(0).find("<w pięć>"_e), std::string_view::npos);
    EXPECT_NE(FixedExpressions(5).find("<tener que>"), std::string_view::npos);
    EXPECT_EQ(MultiWordVerbExpressions(0), "<mieć za>"_e);
    EXPECT_EQ(MultiWordVerbExpressions(5), "<estar por><tener que>");
    EXPECT_EQ(AccentExactPhrases(0), "");
    EXPECT_NE(AccentExactPhrases(5).find("<por lo que sé>"_e), std::string_view::npos);
    EXPECT_EQ(MultiWordStopList(0), "<kto to><co to><kto tam>");
    EXPECT_EQ(MultiWordStopList(5), "");
    // Only lists with content belong here, because front() and back() on empty text are undefined.
    // AccentExactPhrases(0), for example, is empty.
    for (std::string_view list : {FrequentWords(0), FixedExpressions(0), AccentExactPhrases(5)}) {
        for (char ch : list) EXPECT_NE(static_cast<unsigned char>(ch), 0xC5);  // UTF-8 lead of ł ś ż
        EXPECT_EQ(list.front(), '<');
        EXPECT_EQ(list.back(), '>');
    }
}

// What each work mode asks of the analysers and the word model; a mode in
// the wrong set silently changes every translation made in it.
TEST(WorkModes, PredicatesOfEveryMode) {
    // A mode can be in several sets at once. In these rows single sense and simplified occur only
    // together with several candidates, and the modes that choose no translation are in no other
    // set.
    struct Row {
        WorkMode mode;
        bool nonContextual, noTranslation, severalCandidates, singleSense, simplified;
    } rows[] = {
        {WorkMode::ContextualAutomatic, false, false, false, false, false},
        {WorkMode::SentenceBySentence, false, false, true, false, false},
        {WorkMode::RunningCorrection, false, false, true, false, false},
        {WorkMode::ContextualManual, false, false, true, false, false},
        {WorkMode::ContextualManualSimplified, false, false, true, false, true},
        {WorkMode::NonContextualAutomatic, true, false, false, false, false},
        {WorkMode::NonContextualManual, true, false, true, false, false},
        {WorkMode::NonContextualManualSimplified, true, false, true, false, true},
        {WorkMode::AllSemanticInterpretations, false, false, true, false, false},
        {WorkMode::LikelySemanticInterpretations, false, false, true, true, false},
        {WorkMode::LikelySemanticInterpretationsSimplified, false, false, true, true, true},
        {WorkMode::AllGrammaticalInterpretations, false, false, true, false, false},
        {WorkMode::LikelyGrammaticalInterpretationsSimplified, false, false, true, true, true},
        {WorkMode::Test13, false, true, false, false, false},
        {WorkMode::Test14, false, false, false, false, false},
        {WorkMode::Test15, false, true, false, false, false},
        {WorkMode::Test16, false, true, false, false, false},
    };
    // Adding a mode without a row here stops the build, so a new mode cannot go in without a
    // decision on each predicate.
    static_assert(std::size(rows) == kWorkModeCount);
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        EXPECT_EQ(IsNonContextualMode(row.mode), row.nonContextual);
        EXPECT_EQ(ChoosesNoTranslation(row.mode), row.noTranslation);
        EXPECT_EQ(KeepsSeveralCandidates(row.mode), row.severalCandidates);
        EXPECT_EQ(KeepsSingleSense(row.mode), row.singleSense);
        EXPECT_EQ(IsSimplifiedMode(row.mode), row.simplified);
    }
    // Beyond the numbering no set holds a mode, also past the 32 bits of a set.
    for (unsigned mode : {17u, 31u, 32u, 255u}) {
        // The 17 modes are numbered from 0, which makes 17 the first number outside. 31 is the
        // last bit of a 32-bit set. Shifting by 32 or more is undefined in C++ and on common
        // processors wraps around, so 32 could pass for mode 0 without a range check.
        SCOPED_TRACE(mode);
        EXPECT_FALSE(IsNonContextualMode(mode) || ChoosesNoTranslation(mode) ||
                     KeepsSeveralCandidates(mode) || KeepsSingleSense(mode) || IsSimplifiedMode(mode));
    }
}
