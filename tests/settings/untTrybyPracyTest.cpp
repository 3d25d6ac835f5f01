/*
 * Checks which work modes a product may use, how a stored number becomes one of them, what they
 * are called in Polish and Spanish, and which user dictionary file goes with the running
 * direction. The mode tests hand the product number to each call, so they need no setup. The path
 * tests hold a DirectionGuard while they change the global mode, because GetDictionaryPath takes
 * no argument and reads the direction from there.
 */
#include "untTrybyPracy.h"

#include <gtest/gtest.h>

#include <climits>

#include "DirectionGuard.h"
#include "untUtils.h"

namespace {
constexpr std::uint8_t kPolish = 0, kSpanish = 5;
constexpr int kThisProduct = 9;
}  // namespace

// The position in the list equals the mode number, which lets other tests look a record up as
// modes[row.mode]. Names stay empty until NameWorkModes fills them in.
TEST(WorkModes, ThisProductOffersModesZeroToTwelve) {
    const std::vector<TTrybRecord> modes = OfferedWorkModes(kThisProduct);
    ASSERT_EQ(modes.size(), 13u);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i].Mode, i);
        EXPECT_EQ(modes[i].Name, "");
        EXPECT_EQ(modes[i].WideName, u"");
    }
}

TEST(WorkModes, ProductsOutsideThisSystemOfferNone) {
    // Index 0 of the table holds the non-contextual modes, not a product.
    for (int appId : {INT_MIN, -1, 0, 1, 8, 10, 12, 13}) {
        SCOPED_TRACE(appId);
        EXPECT_TRUE(OfferedWorkModes(appId).empty());
        // Mode 5 is one that product 9 does offer, so the refusal here comes from the product
        // number and not from the mode.
        EXPECT_FALSE(IsWorkModeAllowed(appId, WorkMode::NonContextualAutomatic));
    }
}

TEST(WorkModes, AllowedModes) {
    // 32 and 37 equal 0 and 5 in their low five bits, so a check that kept just those bits would
    // let both through.
    struct Row {
        unsigned mode;
        bool allowed;
    } rows[] = {{0, true},   {5, true},   {12, true},  {13, false},   {16, false},
                {31, false}, {32, false}, {37, false}, {255, false}, {UINT_MAX, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        EXPECT_EQ(IsWorkModeAllowed(kThisProduct, row.mode), row.allowed);
    }
}

// The loop runs past 32 for the same reason: 37 to 39 must not be taken for 5 to 7.
TEST(WorkModes, NonContextualModesAreFiveToSeven) {
    for (unsigned mode = 0; mode < 40; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(IsWorkModeIn(NonContextualModes, mode), mode >= 5 && mode <= 7);
    }
}

TEST(WorkModes, StoredValueGivesAnOfferedModeOrZero) {
    // The low byte is cut out first and then has to be an offered mode. 273 is 0x111, which gives
    // 17 and so falls back to 0, while 0x105 gives 5 and is kept. -1 gives 255, which no product
    // offers.
    struct Row {
        const char* name;
        std::optional<std::int32_t> stored;
        WorkMode mode;
    } rows[] = {
        {"missing", std::nullopt, WorkMode::ContextualAutomatic},
        {"first", 0, WorkMode::ContextualAutomatic},
        {"kept", 12, WorkMode::LikelyGrammaticalInterpretationsSimplified},
        {"test mode", 13, WorkMode::ContextualAutomatic},
        {"last test mode", 16, WorkMode::ContextualAutomatic},
        {"low byte 17", 273, WorkMode::ContextualAutomatic},
        {"low byte 44", 300, WorkMode::ContextualAutomatic},
        {"low byte 5", 0x105, WorkMode::NonContextualAutomatic},
        {"high bits ignored", 0x7FFFFF0C, WorkMode::LikelyGrammaticalInterpretationsSimplified},
        {"negative", -1, WorkMode::ContextualAutomatic},
        {"most negative", INT32_MIN, WorkMode::ContextualAutomatic},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StoredWorkMode(row.stored, kThisProduct), row.mode);
    }
    EXPECT_EQ(StoredWorkMode(5, 1), WorkMode::ContextualAutomatic);  // a product that offers nothing
}

TEST(WorkModes, NamedInTheInterfaceLanguage) {
    struct Row {
        WorkMode mode;
        const char* polish;
        const char* spanish;
    } rows[] = {
        {WorkMode::ContextualAutomatic, "&kontekstowy - automatyczny", "contexto automático"},
        {WorkMode::ContextualManual, "k&ontekstowy - ręczny", "contexto manual"},
        {WorkMode::NonContextualAutomatic, "&niekontekstowy - automatyczny", "sin contexto automático"},
        {WorkMode::NonContextualManualSimplified, "niekontekstowy - ręczny u&proszczony", "sin contexto manual simplificado"},
        {WorkMode::LikelySemanticInterpretationsSimplified, "podaj najprawdopodobniejsze semantyczne interpretacje zdania - uproszczone",
         "Mostrar la más probable interpretación semántica de la oración – simplificado"},
        {WorkMode::LikelyGrammaticalInterpretationsSimplified,
         "podaj najprawdopodobniejsze gramatyczne i semantyczne interpretacje zdania - "
         "uproszczone",
         "Mostrar la más probable interpretación semántica y gramatical de la oración – "
         "simplificado"},
    };
    std::vector<TTrybRecord> modes = OfferedWorkModes(kThisProduct);
    for (std::uint8_t lang : {kPolish, kSpanish}) {
        // The same records are named twice, Polish first, so the second pass has to replace the
        // earlier names.
        NameWorkModes(modes, lang);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.mode);
            const TTrybRecord& record = modes[row.mode];
            const std::u16string expected = Utf8ToWide(lang == kPolish ? row.polish : row.spanish);
            EXPECT_EQ(record.WideName, expected);
            EXPECT_EQ(record.Name, WideToAnsi(expected));
        }
        // The rows spell out six of the thirteen modes; this loop makes sure that the others have
        // a name too.
        for (const TTrybRecord& record : modes)
            EXPECT_FALSE(record.WideName.empty()) << int(record.Mode);
    }
}

TEST(GetDictionaryPath, BareNameOfTheDirectionsUserDictionary) {
    // A bare name, so that the loader takes it from the data folder in use;
    // a full path would tie it to the program folder whatever data was chosen.
    DirectionGuard direction;
    struct Row {
        int mode;
        const char* file;
    } rows[] = {{AppMode::SpanishToPolish, "esppol.su"}, {AppMode::PolishToSpanish, "polesp.su"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        SetMode(row.mode);
        EXPECT_EQ(GetDictionaryPath(), row.file);
    }
}

// A direction without a user dictionary must give an empty name, not the file of one of the two
// directions that have one.
TEST(GetDictionaryPath, DirectionWithoutUserDictionaryGivesNoName) {
    DirectionGuard direction;
    for (int mode : {0, 1, 5, 8, 9}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        EXPECT_EQ(GetDictionaryPath(), "");
    }
}
