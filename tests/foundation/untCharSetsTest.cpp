/*
 * Checks the one-byte case maps, letter sets, capitalisation kinds, accent folding and
 * double-to-integer bounds against answers obtained another way: a rule written out by hand, a
 * table of rows, or the same function applied to one byte at a time. Accented text is spelled with
 * the `_e` literal, which yields one byte per letter, and the last test pins those bytes. Some
 * bytes stand for two characters (0xF1 is both ń and ñ), which is why folding takes a language
 * number. The letter sets are shared state that one test rebuilds and then sets up again.
 */
#include "untCharSets.h"

#include <gtest/gtest.h>

#include <string>

#include "untEngineText.h"

namespace {

// The cast keeps bytes from 0x80 up positive. Where char is signed, 0xB9 would otherwise read as
// -71 and match no expected value.
unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Takes ints because a braced list of char would reject constants such as 0xAF as narrowing where
// char is signed. Letters and hex values can then be mixed in one list.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// The case map by rule, written independently of the table-building code.
int expectedUpper(int b) {
    if (b >= 'a' && b <= 'z') return b - 0x20;
    // These pairs lie 0x20 apart, as in ASCII: 0xF3 gives 0xD3. The gap at 0xF7 is the division
    // sign, whose partner by distance, 0xD7, is the multiplication sign. 0xDF and 0xFF lie outside
    // both ranges and so map to themselves.
    if ((b >= 0xE0 && b <= 0xF6) || (b >= 0xF8 && b <= 0xFE)) return b - 0x20;
    // Pairs that do not follow the 0x20 distance. They are 0x10 apart except for 0xB9, whose
    // capital 0xA5 is 0x14 below it, so no single subtraction covers the list.
    switch (b) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9D: return 0x8D;
        case 0x9E: return 0x8E;
        case 0x9F: return 0x8F;
        case 0xB3: return 0xA3;
        case 0xB9: return 0xA5;
        case 0xBA: return 0xAA;
        case 0xBF: return 0xAF;
        default: return b;
    }
}

}  // namespace

TEST(CaseMapping, EveryByteFollowsTheRules) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char ch = static_cast<char>(b);
        EXPECT_EQ(static_cast<unsigned char>(UpCaseCharCP1250(ch)), expectedUpper(b));
        const int up = expectedUpper(b);
        // The way back is checked only for bytes that have a capital of their own. For 'A' the
        // upper map gives 'A' again, but the lower map gives 'a', so the check would fail without
        // this condition.
        if (up != b) {
            EXPECT_EQ(static_cast<unsigned char>(LoCaseCharCP1250(static_cast<char>(up))), b);
        }
    }
    // Bytes the lower map must leave alone.
    for (int b : {0xD7, 0xDF, 0xF7, 0xFF, 0xBC, 0xBE, 0x30}) {
        EXPECT_EQ(static_cast<unsigned char>(LoCaseCharCP1250(static_cast<char>(b))), b);
    }
    // Every byte the lower map changes must come back under the upper map.
    for (int b = 0; b < 256; ++b) {
        const char lo = LoCaseCharCP1250(static_cast<char>(b));
        // Two capitals lowered to the same byte would fail here, since the upper map can give back
        // just one of them.
        if (static_cast<unsigned char>(lo) != b) {
            EXPECT_EQ(static_cast<unsigned char>(UpCaseCharCP1250(lo)), b) << b;
        }
    }
}

TEST(CaseMapping, PolishWordRoundTrip) {
    const std::string upper = UpperCaseCP1250("żółć"_e);
    EXPECT_EQ(upper, bytes({0xAF, 0xD3, 0xA3, 0xC6}));
    EXPECT_EQ(LowerCaseCP1250(upper), std::string("żółć"_e));
    // The opening question mark shares ż's byte, so it upper-cases to Ż's.
    EXPECT_EQ(UpperCaseCP1250("¿qué"_e), bytes({0xAF, 'Q', 'U', 0xC9}));
    // 0xBA stands for both ş and º, so upper-casing º gives 0xAA, the byte of ª.
    EXPECT_EQ(UpperCaseCP1250(bytes({0xBA})), bytes({0xAA}));
}

TEST(CharSets, MembershipOfIrregularBytes) {
    EXPECT_TRUE(IsLetterChar(static_cast<char>(0xBF)));   // ż and the opening question mark
    EXPECT_FALSE(IsLetterChar(static_cast<char>(0xA1)));  // opening exclamation mark
    EXPECT_FALSE(IsLetterChar(static_cast<char>(0x9D)));  // paired by case, but no letter
    EXPECT_FALSE(IsLetterChar(static_cast<char>(0x8D)));
    EXPECT_TRUE(IsLowerLetter(static_cast<char>(0xDF)));
    EXPECT_FALSE(IsUpperLetter(static_cast<char>(0xDF)));
    EXPECT_TRUE(IsLowerLetter(static_cast<char>(0xFF)));
    EXPECT_FALSE(IsLetterChar(static_cast<char>(0xD7)));
    EXPECT_FALSE(IsLetterChar(static_cast<char>(0xF7)));
    EXPECT_TRUE(IsLetterChar(static_cast<char>(0xAA)));
    EXPECT_TRUE(IsLetterChar(static_cast<char>(0xBA)));
    for (char c : std::string_view("yYąĄęĘóÓ"_e)) EXPECT_TRUE(IsVowelChar(c)) << int(c);
    for (char c : std::string_view("śŚźŹżŻłŁńŃćĆ"_e)) EXPECT_TRUE(IsConsonantChar(c)) << int(c);
    EXPECT_TRUE(IsConsonantChar(static_cast<char>(0xDF)));
    EXPECT_TRUE(IsConsonantChar(static_cast<char>(0xFF)));
    // Together these two lines say that the capital and small sets split Letters: no byte is in
    // both, and no letter is in neither. A letter without a capital, such as 0xDF, must therefore
    // still be put in one of them.
    EXPECT_EQ((UpperLetters & LowerLetters).count(), 0u);
    EXPECT_EQ(UpperLetters | LowerLetters, Letters);
    EXPECT_TRUE(IsWordChar(',') && IsWordChar('-') && IsWordChar('7'));
    EXPECT_FALSE(IsWordChar('.'));
}

// The byte tests read a class table built beside the sets: every byte must
// answer as the sets do, also once the sets are built again.
TEST(CharSets, ByteTestsAgreeWithSets) {
    for (int round = 0; round < 2; ++round) {
        if (round == 1) InitCharSets(5);
        for (std::size_t b = 0; b < 256; ++b) {
            const char ch = static_cast<char>(b);
            EXPECT_EQ(IsLetterChar(ch), Letters.test(b)) << b;
            EXPECT_EQ(IsUpperLetter(ch), UpperLetters.test(b)) << b;
            EXPECT_EQ(IsLowerLetter(ch), LowerLetters.test(b)) << b;
            EXPECT_EQ(IsVowelChar(ch), Vowels.test(b)) << b;
            EXPECT_EQ(IsConsonantChar(ch), Consonants.test(b)) << b;
        }
    }
    // The sets outlive this test, so they are built once more with 0. Otherwise tests that run
    // later in the same process would see the sets built for 5.
    InitCharSets(0);
}

TEST(CaseKind, Patterns) {
    // The rows give 0 for all capitals, 1 for a leading capital, 2 for no capitals at all (also
    // for empty text and digits) and 4 for a small start with capitals later. A lone "A" counts as
    // 1, not 0.
    struct Row {
        const char* text;
        int kind;
    } rows[] = {{"", 2}, {"A", 1}, {"AB", 0}, {"Ab", 1}, {"Ab CD", 1}, {"aB", 4}, {"12", 2},
                {"Juan Carlos", 1}, {"hola", 2}, {"aBC dEF", 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CaseKind(row.text), row.kind);
    }
    // A leading capital does not settle the kind: with a small word between the capital ones the
    // answer is 4, whereas "Ab CD" above gives 1.
    EXPECT_EQ(CaseKind("JUAN-CARLOS de PÉREZ"_e), 4);
}

TEST(CaseKind, CapitalizeAndTitleCase) {
    // The flag decides what happens to the rest of the word: true lowers it, false leaves it as it
    // came.
    EXPECT_EQ(Capitalize("mADRID", true), "Madrid");
    EXPECT_EQ(Capitalize("mADRID", false), "MADRID");
    EXPECT_EQ(Capitalize("madrid", true), "Madrid");
    EXPECT_EQ(Capitalize("x", true), "X");
    EXPECT_EQ(TitleCase("JUAN-CARLOS PÉREZ"_e, true), std::string("Juan-Carlos Pérez"_e));
    EXPECT_EQ(TitleCase("juan carlos", false), "Juan Carlos");
    EXPECT_EQ(TitleCase("", true), "");
    EXPECT_EQ(ApplyCaseKind("hola", 0), "HOLA");
    EXPECT_EQ(ApplyCaseKind("hola", 4), "hola");
    EXPECT_EQ(ApplyCaseKind("hola", 1), "Hola");
    // Kind 3 raises each word, while kind 1 raises only the first letter of the text. Kind 4
    // leaves the text alone.
    EXPECT_EQ(ApplyCaseKind("juan carlos", 3), "Juan Carlos");
    EXPECT_EQ(LowerFirst("ŁÓDŹ"_e), std::string("łÓDŹ"_e));
    EXPECT_EQ(ConcatKeepCaps("KOT", "ami"), "KOTAMI");
    EXPECT_EQ(ConcatKeepCaps("Kot", "ami"), "Kotami");
    // With the first flag set, the second is decisive and gives 0 whatever the third says. Only
    // when it is clear does the third choose between 3 and 1.
    EXPECT_EQ(CaseKindOfFlags(true, true, true), 0);
    EXPECT_EQ(CaseKindOfFlags(true, false, true), 3);
    EXPECT_EQ(CaseKindOfFlags(true, false, false), 1);
    EXPECT_EQ(CaseKindOfFlags(false, false, false), 2);
    EXPECT_TRUE(CaseKindIn("Ab", {0, 1}));
    EXPECT_FALSE(CaseKindIn("ab", {0, 1}));
}

TEST(CaseMapping, LongTextLowersAsEachByteAlone) {
    // Every byte, wherever it stands among plain ASCII runs, lowers as the
    // byte alone does.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // The signs @ [ ` { stand right beside the ASCII letter ranges, so a range check that is off
    // by one would turn '[' into '{'. The text also holds a zero byte, so its length must be
    // carried, not searched for.
    const std::string text = "Plain ASCII Text @[`{ " + all + " MORE PLAIN TEXT Z" + all + "AZaz";
    std::string expected;
    for (char ch : text) expected += LoCaseCharCP1250(ch);
    EXPECT_EQ(LoCaseCharCP1250('@'), '@');
    EXPECT_EQ(LoCaseCharCP1250('['), '[');
    for (std::size_t from : {0u, 1u, 3u, 7u, 8u, 13u}) {
        // Lengths around eight, combined with uneven starts, would expose an error in code that
        // handles several bytes at once. The text has 556 bytes, so 600 runs past its end and
        // substr cuts both sides alike.
        for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 17u, 100u, 600u}) {
            SCOPED_TRACE(std::to_string(from) + " " + std::to_string(n));
            EXPECT_EQ(LowerCaseCP1250(std::string_view(text).substr(from, n)),
                      expected.substr(from, n));
        }
    }
}

TEST(FoldAccents, LongTextFoldsAsEachByteAlone) {
    // A text folds byte by byte, wherever a byte stands in it: runs of plain
    // bytes next to accented ones, at every offset and length.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = "plain ascii text " + all + " more plain text" + all + "tail";
    for (std::uint8_t lang : {std::uint8_t{0}, std::uint8_t{5}, std::uint8_t{9}}) {
        std::string expected;
        // One byte folds to one byte, so an offset in the text is the same offset in the expected
        // string.
        for (char ch : text) expected += FoldAccents(std::string_view(&ch, 1), lang)[0];
        for (std::size_t from : {0u, 1u, 3u, 7u, 8u, 13u}) {
            for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 17u, 100u, 400u}) {
                SCOPED_TRACE(std::to_string(lang) + " " + std::to_string(from) + " " +
                             std::to_string(n));
                EXPECT_EQ(FoldAccents(std::string_view(text).substr(from, n), lang),
                          expected.substr(from, n));
            }
        }
    }
}

TEST(FoldAccents, ByLanguage) {
    constexpr std::uint8_t kPolish = 0, kSpanish = 5;
    EXPECT_EQ(FoldAccents("Łódź"_e, kPolish), std::string("Lodź"_e));
    EXPECT_EQ(FoldAccents("Łódź"_e, kSpanish), std::string("Łodź"_e));
    EXPECT_EQ(FoldAccents("España"_e, kSpanish), "Espana");
    // ñ and ń share 0xF1. Spanish folds that byte to n, but Polish leaves it, as it also leaves ż
    // and ź.
    EXPECT_EQ(FoldAccents("España"_e, kPolish), std::string("España"_e));
    EXPECT_EQ(FoldAccents("ĄĆĘÓŚŻŹŃ ąćęóśżźń"_e, kPolish), std::string("ACEOSŻŹŃ aceosżźń"_e));
    EXPECT_EQ(FoldAccents("ÁÉÍÓÚÜÑ áéíóúüñ"_e, kSpanish), "AEIOUUN aeiouun");
    EXPECT_EQ(AccentVowel('a'), "á"_e[0]);
    EXPECT_EQ(AccentVowel('u'), "ú"_e[0]);
    EXPECT_EQ(AccentVowel('A'), 'A');
    EXPECT_EQ(AccentVowel('y'), 'y');
    EXPECT_TRUE(SameWordFolded("casa", "casa", kSpanish, false, true));
    EXPECT_FALSE(SameWordFolded("casa", "Casa", kSpanish, false, true));
}

TEST(Int64Range, TruncationBounds) {
    EXPECT_TRUE(TruncatesToInt64(0));
    EXPECT_TRUE(TruncatesToInt64(-9223372036854775808.0));
    // The range is half open: -2^63 fits, while 2^63 is one past the largest value, and converting
    // it would be undefined behaviour. Doubles just below 2^63 are 1024 apart, which gives the
    // accepted value two lines down.
    EXPECT_FALSE(TruncatesToInt64(9223372036854775808.0));
    EXPECT_FALSE(TruncatesToInt64(Int64HighAsDouble));  // the stored bound rounds to 2^63
    EXPECT_TRUE(TruncatesToInt64(9223372036854774784.0));  // the largest double below 2^63
    EXPECT_FALSE(TruncatesToInt64(1.0 / 0.0));
    EXPECT_FALSE(TruncatesToInt64(-1.0 / 0.0));
    // A NaN compares false with everything, so a check that merely looks for values outside the
    // bounds would let it through.
    EXPECT_FALSE(TruncatesToInt64(0.0 / 0.0));
    EXPECT_EQ(Int64LowAsDouble, -9223372036854775808.0);
}

TEST(EngineLiteral, PinsBytesOfPolishAndSpanishWords) {
    EXPECT_EQ(byteAt("ą"_e, 0), 0xB9);
    EXPECT_EQ(byteAt("ń"_e, 0), 0xF1);
    EXPECT_EQ(byteAt("ñ"_e, 0), 0xF1);
    EXPECT_EQ(std::string("źdźbło"_e), bytes({0x9F, 'd', 0x9F, 'b', 0xB3, 'o'}));
    EXPECT_EQ(std::string("mañana"_e), bytes({'m', 'a', 0xF1, 'a', 'n', 'a'}));
    EXPECT_EQ(std::string("¿Qué?"_e), bytes({0xBF, 'Q', 'u', 0xE9, '?'}));
    EXPECT_EQ(std::string("Świętość"_e), bytes({0x8C, 'w', 'i', 0xEA, 't', 'o', 0x9C, 0xE6}));
    // Shows that the literal works at compile time and counts letters, not UTF-8 bytes: the six
    // accented letters take one byte each, giving 12 where UTF-8 would need 18.
    constexpr std::string_view rules = "ość=ości,ą=ę"_e;
    static_assert(rules.size() == 12);
}
