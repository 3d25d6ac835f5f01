#include "untTransTeksty.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "untUtils.h"

namespace {
constexpr std::uint8_t kPolish = 0, kSpanish = 5, kEnglish = 1;

std::string utf8Of(std::uint8_t lang, int id) { return WideToUtf8(GetTextW(lang, id)); }
}  // namespace

TEST(GetText, IdsOutsideTheTableGiveEmptyText) {
    for (int id : {INT_MIN, -1, 0, kLastTextId + 1, 2052, INT_MAX}) {
        SCOPED_TRACE(id);
        for (std::uint8_t lang : {kPolish, kSpanish}) {
            std::string res = "stale";
            GetText(lang, id, res);
            EXPECT_EQ(res, "");
            std::u16string wide = u"stale";
            GetTextW(lang, id, true, wide);
            EXPECT_EQ(wide, u"");
        }
    }
}

TEST(GetText, FirstAndLastRowsAreReadable) {
    // Neither end row holds a text in this system; reading them must still
    // land inside the table and give the (empty) cell.
    for (int id : {kFirstTextId, kLastTextId}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetText(kPolish, id), "");
        EXPECT_EQ(GetText(kSpanish, id), "");
    }
}

TEST(GetText, GivesBothColumnsExactly) {
    struct Row {
        int id;
        const char* polish;
        const char* spanish;
    } rows[] = {
        {11, "polski", "polaco"},
        {21, "&Tak", "&Sí"},
        {27, "&Usuń", "&Borrar"},
        {101, "Uwaga", "Atención"},
        {129,
         "Wystąpił nieznany błąd.\r\nJeżeli ta sytuacja będzie się powtarzać, proszę "
         "poinformować producenta.",
         "Un error desconocido ha ocurrido. Si esta situación se repite, por favor informe al "
         "productor."},
        {731, " Język interfejsu użytkownika  ", " Usar el idioma de la interfase  "},
        {756, "Tłumacz wyrazy &zaczynające się od wielkiej litery",
         "Traducir palabras que comiencen con letras mayúsculas"},
        {768, "Traktuj wyrazy pan, pani pisane z małej litery jako formy grzecznościowe",
         "Tratar a las palabras \"pan\", \"pani\", escritas en minúsculas, como forma de cortesía"},
        {916, " Tłumacz \"Usted\" jako:  ", " Traducir \"Usted\" como:  "},
        {1255, "Brennic", "Brennic"},
        {1260, "Caldrel", "Caldrel"},
        {1751, "zwykły", "normal"},
        {1796, "żeglarstwo", "navegación"},
        {725,
         "podaj najprawdopodobniejsze gramatyczne i semantyczne interpretacje zdania - "
         "uproszczone",
         "Mostrar la más probable interpretación semántica y gramatical de la oración – "
         "simplificado"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(utf8Of(kPolish, row.id), row.polish);
        EXPECT_EQ(utf8Of(kSpanish, row.id), row.spanish);
    }
}

TEST(GetText, KeepsTheCellsAsEightBitText) {
    // 1250 for the Polish column, 1252 for the Spanish one: one byte per
    // letter, never UTF-8.
    struct Row {
        std::uint8_t lang;
        int id;
        std::size_t length;
        std::size_t at;
        int byte;
    } rows[] = {
        {kPolish, 27, 5, 4, 0xF1},     // "&Usuń"
        {kPolish, 1796, 10, 0, 0xBF},  // "żeglarstwo"
        {kPolish, 111, 20, 10, 0xB3},  // "Przerwij tłumaczenie"
        {kSpanish, 101, 8, 6, 0xF3},   // "Atención"
        {kSpanish, 42, 7, 4, 0xF1},    // "español"
        {kSpanish, 723, 77, 63, 0x96},  // the en dash before "simplificado"
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string cell = GetText(row.lang, row.id);
        ASSERT_EQ(cell.size(), row.length);
        EXPECT_EQ(static_cast<unsigned char>(cell[row.at]), row.byte);
    }
}

TEST(GetText, NeverFallsBackToTheOtherColumn) {
    // 737 holds only the Spanish name of Spanish; 500 holds nothing at all.
    EXPECT_EQ(utf8Of(kSpanish, 737), "Español");
    EXPECT_EQ(GetText(kPolish, 737), "");
    EXPECT_EQ(GetTextW(kPolish, 737), u"");
    EXPECT_EQ(GetText(kPolish, 500), "");
    EXPECT_EQ(GetText(kSpanish, 500), "");
}

TEST(GetText, OnlySpanishReadsTheSpanishColumn) {
    EXPECT_EQ(GetText(kEnglish, 101), GetText(kPolish, 101));
    EXPECT_EQ(GetText(7, 42), GetText(kPolish, 42));
    EXPECT_EQ(GetText(0x85, 42), GetText(kSpanish, 42));  // the high bit is a flag
}

TEST(GetTextW, WidensPanstwoAsPolishInTheSpanishColumn) {
    // Its ń shares its byte with ñ: widened as Spanish it would read "Pañstwo".
    const std::string cell = GetText(kSpanish, 809);
    ASSERT_EQ(AnsiToWide(cell, kSpanish, true), u"Pañstwo");
    EXPECT_EQ(GetTextW(kSpanish, 809), u"Państwo");
    EXPECT_EQ(GetTextW(kSpanish, 809, true), u"Państwo");
    EXPECT_EQ(GetTextW(kPolish, 809), u"Państwo");
    // Other Spanish cells keep their ñ.
    EXPECT_EQ(GetTextW(kSpanish, 42), u"español");
}

TEST(GetTextW, PassesUseGivenOn) {
    // On a platform that is not NT an interface text follows the locale's code
    // page unless the caller insists on the one given.
    const bool wasNT = IsWindowsNT;
    const std::uint8_t wasLocale = LocaleLang;
    IsWindowsNT = false;
    LocaleLang = kPolish;
    const std::u16string byLocale = GetTextW(kSpanish, 42, false);
    const std::u16string byGiven = GetTextW(kSpanish, 42, true);
    IsWindowsNT = wasNT;
    LocaleLang = wasLocale;
    EXPECT_EQ(byLocale, u"espańol");
    EXPECT_EQ(byGiven, u"español");
}

TEST(UiTextTable, EveryCellIsCleanTextOfItsLanguage) {
    // A Polish letter in the Spanish column shows as a Western one (ł as ³),
    // and an apostrophe widens to a prime: each cell may hold only ASCII
    // text and the letters and marks of its own language.  A caption marks
    // at most one accelerator.
    const std::u16string polishExtra = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    const std::u16string spanishExtra = u"áéíóúüñÁÉÍÓÚÜÑ¿¡–";
    for (int id = kFirstTextId; id <= kLastTextId; ++id) {
        for (std::uint8_t lang : {kPolish, kSpanish}) {
            const std::u16string text = GetTextW(lang, id);
            const bool polishCell = lang == kPolish || text == u"Państwo";
            const std::u16string& extra = polishCell ? polishExtra : spanishExtra;
            int accelerators = 0;
            for (char16_t ch : text) {
                const bool plain = (ch >= 0x20 && ch < 0x7F && ch != u'\'' && ch != u'^' &&
                                    ch != u'`') ||
                                   ch == u'\r' || ch == u'\n';
                EXPECT_TRUE(plain || extra.find(ch) != std::u16string::npos)
                    << "text " << id << " column " << int(lang) << " character "
                    << int(ch);
                if (ch == u'&') ++accelerators;
            }
            EXPECT_LE(accelerators, 1) << "text " << id << " column " << int(lang);
        }
    }
}
