#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "untKod.h"

namespace {

constexpr int kProduct = 9;

class ScramblerTest : public ::testing::Test {
protected:
    void SetUp() override { CreateScrambler(); }
};

std::string encode(std::string_view s, int kind, int appId = kProduct) {
    std::string res = "stale";
    Scrambler->Encode(s, appId, res, kind);
    return res;
}

std::string decode(std::string_view s, int kind, int appId = kProduct) {
    std::string res = "stale";
    Scrambler->Decode(s, appId, res, kind);
    return res;
}

bool holdsTrimmedByte(std::string_view s) {
    for (char ch : s)
        if (static_cast<unsigned char>(ch) <= 32) return true;
    return false;
}

}  // namespace

TEST_F(ScramblerTest, EveryByteValueRoundTripsInEveryKind) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    for (int kind = kScrambleKindFirst; kind <= kScrambleKindLast; ++kind) {
        SCOPED_TRACE(kind);
        // Each byte alone (its check byte is the byte itself mixed with the
        // start value), and all of them in one line.
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            const std::string stored = encode(one, kind);
            EXPECT_FALSE(holdsTrimmedByte(stored)) << "byte " << b;
            EXPECT_EQ(decode(stored, kind), one) << "byte " << b;
        }
        const std::string stored = encode(all, kind);
        EXPECT_FALSE(holdsTrimmedByte(stored));
        EXPECT_EQ(decode(stored, kind), all);
    }
}

TEST_F(ScramblerTest, RandomLinesRoundTripWithoutControlBytesOrBlanks) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> byte(0, 255), length(1, 300);
    for (int round = 0; round < 2000; ++round) {
        std::string line;
        const int n = length(rng);
        for (int i = 0; i < n; ++i) line.push_back(static_cast<char>(byte(rng)));
        const int kind = kScrambleKindFirst + round % kScrambleKindLast;
        const std::string stored = encode(line, kind);
        ASSERT_FALSE(holdsTrimmedByte(stored)) << "round " << round;
        ASSERT_GE(stored.size(), line.size() + 1);
        ASSERT_LE(stored.size(), 2 * line.size() + 1);
        ASSERT_EQ(decode(stored, kind), line) << "round " << round;
    }
}

TEST_F(ScramblerTest, KindsScrambleDifferentlyAndWrongKindGivesOtherText) {
    const std::string text = "casa_dom;mieszkanie";
    for (int a = kScrambleKindFirst; a <= kScrambleKindLast; ++a)
        for (int b = kScrambleKindFirst; b <= kScrambleKindLast; ++b) {
            if (a == b) continue;
            SCOPED_TRACE(testing::Message() << a << " vs " << b);
            EXPECT_NE(encode(text, a), encode(text, b));
            const std::string wrong = decode(encode(text, a), b);
            EXPECT_NE(wrong, text);
            EXPECT_EQ(wrong.size(), text.size());
        }
}

TEST_F(ScramblerTest, OutOfRangeProductOrKindLeavesTextUnchanged) {
    struct Case {
        int appId;
        int kind;
    };
    const Case cases[] = {{kProduct, 0}, {kProduct, 7}, {kProduct, -1},
                          {0, 1},        {13, 1},       {-5, 4}};
    const std::string text = "linea\x01 con blancos";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "appId " << c.appId << " kind " << c.kind);
        EXPECT_EQ(encode(text, c.kind, c.appId), text);
        EXPECT_EQ(decode(text, c.kind, c.appId), text);
    }
}

TEST_F(ScramblerTest, EmptyTextStaysEmpty) {
    for (int kind : {0, 1, 4, 7}) {
        EXPECT_EQ(encode("", kind), "");
        EXPECT_EQ(decode("", kind), "");
    }
}

TEST_F(ScramblerTest, DamagedStoredLineDecodesWithoutReadingPastIt) {
    // A line cut after an escape byte, a lone check byte, and a line of
    // escape bytes: each decodes to some bytes of at most its own length.
    const std::string stored = encode(std::string("\x00\x01\x02", 3), skMainDictionary);
    ASSERT_GE(stored.size(), 3u);
    const std::string cases[] = {stored.substr(0, 1) + stored.back(), stored.substr(stored.size() - 1),
                                 std::string(5, '~'), "~"};
    for (const std::string& s : cases) {
        const std::string text = decode(s, skMainDictionary);
        EXPECT_LT(text.size(), s.size());
    }
}

TEST_F(ScramblerTest, LineDecodedIntoItselfDecodesAsACopyDoes) {
    // A caller may hand the result string in as the line; the decoded text
    // must not be built over the bytes still to be read.
    for (const std::string& text :
         {std::string("casa\\Ncasa"), std::string(40, ' ') + "~x"}) {
        const std::string stored = encode(text, skFormReferences);
        std::string inPlace = stored;
        Scrambler->Decode(inPlace, kProduct, inPlace, skFormReferences);
        EXPECT_EQ(inPlace, text);
        std::string prefix = stored + "tail";
        Scrambler->Decode(std::string_view(prefix).substr(0, stored.size()), kProduct, prefix,
                          skFormReferences);
        EXPECT_EQ(prefix, text);
    }
}

TEST_F(ScramblerTest, DecodingUpToAStopByteGivesTheHeadOfTheWholeText) {
    // Keys are cut from the decoded text before the separator; decoding
    // only that far must give exactly those bytes, escaped ones included,
    // into a buffer that held a longer text before.
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> byte(0, 255), length(1, 60);
    for (int round = 0; round < 3000; ++round) {
        std::string line;
        const int n = length(rng);
        for (int i = 0; i < n; ++i) {
            // Separators often, so that most lines stop early.
            const int b = byte(rng);
            line.push_back(static_cast<char>(b % 6 == 0 ? '_' : byte(rng)));
        }
        const int kind = kScrambleKindFirst + round % kScrambleKindLast;
        const char stop = round % 3 == 0 ? '\x00' : (round % 3 == 1 ? '_' : '~');
        const std::string stored = encode(line, kind);
        const std::size_t at = line.find(stop);
        const std::string head = at == std::string::npos ? line : line.substr(0, at + 1);
        std::string res(200, 'x');
        Scrambler->DecodeUntil(stored, kProduct, res, kind, stop);
        ASSERT_EQ(res, head) << "round " << round;
    }
    // Outside the product's rows and for an empty line it keeps Decode's rules.
    std::string res = "stale";
    Scrambler->DecodeUntil("abc_def", 0, res, skMainDictionary, '_');
    EXPECT_EQ(res, "abc_def");
    Scrambler->DecodeUntil("", kProduct, res, skMainDictionary, '_');
    EXPECT_EQ(res, "");
}

TEST_F(ScramblerTest, LongLinesDecodeWholeUpToAStopAndIntoThemselves) {
    // Short lines and long ones are decoded by different paths; a long line
    // must give its text whole, its head up to a stop wherever the stop
    // lies, and the same when it is decoded into the string that holds it.
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> byte(0, 255), length(200, 1200);
    for (int round = 0; round < 300; ++round) {
        std::string line;
        const int n = length(rng);
        // Bytes at or below 32 and the escape byte are escaped when stored,
        // so many of them make the stored line up to twice as long.
        for (int i = 0; i < n; ++i)
            line.push_back(static_cast<char>(round % 2 == 0 ? byte(rng) % 40 : byte(rng)));
        const int kind = kScrambleKindFirst + round % kScrambleKindLast;
        const std::string stored = encode(line, kind);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << stored.size() << " bytes");
        ASSERT_EQ(decode(stored, kind), line);

        std::string inPlace = stored;
        Scrambler->Decode(inPlace, kProduct, inPlace, kind);
        ASSERT_EQ(inPlace, line);

        // A stop near the start, past the first few hundred bytes, and none.
        for (const std::size_t at : {std::size_t{3}, line.size() - 5, line.size()}) {
            const char stop = at < line.size() ? line[at] : '\x7F';
            const std::size_t first = line.find(stop);
            const std::string head = first == std::string::npos ? line : line.substr(0, first + 1);
            std::string res(40, 'x');
            Scrambler->DecodeUntil(stored, kProduct, res, kind, stop);
            ASSERT_EQ(res, head) << "stop at " << at;
            std::string self = stored;
            Scrambler->DecodeUntil(self, kProduct, self, kind, stop);
            ASSERT_EQ(self, head) << "stop at " << at << ", into itself";
        }
    }
}

TEST_F(ScramblerTest, DamagedLongLineDecodesWithoutReadingPastIt) {
    // Long runs of escape bytes, and an escape byte just before the check
    // byte, on lines long enough for every path of the decoder.
    for (const std::size_t n : {std::size_t{19}, std::size_t{20}, std::size_t{21},
                                std::size_t{300}, std::size_t{601}}) {
        SCOPED_TRACE(n);
        const std::string escapes(n, '~');
        EXPECT_LT(decode(escapes, skFormReferences).size(), n);
        const std::string endsInEscape = std::string(n, 'a') + "~b";
        EXPECT_LT(decode(endsInEscape, skFormReferences).size(), endsInEscape.size());
        std::string head = "stale";
        Scrambler->DecodeUntil(endsInEscape, kProduct, head, skFormReferences, '\xFF');
        EXPECT_EQ(head, decode(endsInEscape, skFormReferences).substr(0, head.size()));
    }
}

TEST_F(ScramblerTest, HeadHoldsAnswersAsTheDecodedHeadDoes) {
    // The sweep that asks whether a line's head holds a blank must answer
    // as a search of the decoded head would: short and long lines, heads
    // that end early or run the whole line, the byte sought before, at and
    // after the stop, and the stop sought itself.
    std::mt19937 rng(9191);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 70);
    auto holdsInHead = [](const std::string& stored, int appId, int kind, char stop, char sought) {
        std::string head;
        Scrambler->DecodeUntil(stored, appId, head, kind, stop);
        return head.find(sought) != std::string::npos;
    };
    int trues = 0;
    for (int round = 0; round < 6000; ++round) {
        std::string line;
        const int n = round % 50 == 0 ? 300 + length(rng) : length(rng);
        for (int i = 0; i < n; ++i) {
            const int b = byte(rng);
            line.push_back(static_cast<char>(b % 9 == 0 ? ' ' : b % 9 == 1 ? '\\' : byte(rng)));
        }
        const int kind = kScrambleKindFirst + round % kScrambleKindLast;
        const char stop = round % 4 == 0 ? ' ' : '\\';
        const char sought = round % 5 == 0 ? '~' : ' ';
        const std::string stored = encode(line, kind);
        const bool expected = holdsInHead(stored, kProduct, kind, stop, sought);
        trues += expected ? 1 : 0;
        ASSERT_EQ(Scrambler->HeadHolds(stored, kProduct, kind, stop, sought), expected)
            << "round " << round;
    }
    // Both answers are met often enough to mean something.
    EXPECT_GT(trues, 1000);
    EXPECT_LT(trues, 5000);
    // Damaged lines, a line outside the product's rows and an empty one.
    for (const std::string& s :
         {std::string(21, '~'), std::string(19, 'a') + "~b", std::string("~"),
          std::string("ab c\\d"), std::string("abc\\ d"), std::string()}) {
        for (const int appId : {kProduct, 0}) {
            SCOPED_TRACE(s + " " + std::to_string(appId));
            EXPECT_EQ(Scrambler->HeadHolds(s, appId, skFormReferences, '\\', ' '),
                      holdsInHead(s, appId, skFormReferences, '\\', ' '));
        }
    }
}

TEST_F(ScramblerTest, RowsWhoseHeadHoldsAreTheRowsHeadHoldsAnswersTrueFor) {
    // The sweep over a list must pick exactly the rows that HeadHolds picks
    // one by one: empty lines, damaged ones, heads with and without a blank,
    // a range that runs past the list, and a product outside the key rows.
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    std::vector<std::string> stored;
    for (int i = 0; i < 400; ++i) {
        std::string line;
        const int n = length(rng);
        for (int k = 0; k < n; ++k) {
            const int b = byte(rng);
            line.push_back(static_cast<char>(b % 7 == 0 ? ' ' : b % 7 == 1 ? '\\' : byte(rng)));
        }
        stored.push_back(i % 37 == 0 ? std::string() : encode(line, skFormReferences));
    }
    stored.push_back(std::string(19, 'a') + "~b");
    stored.push_back("~");
    for (const int appId : {kProduct, 0}) {
        for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{0, stored.size()},
                                       {13, 200},
                                       {390, stored.size() + 50},
                                       {stored.size() + 1, stored.size() + 9}}) {
            SCOPED_TRACE(std::to_string(appId) + " " + std::to_string(from) + ".." + std::to_string(to));
            std::vector<int> expected = {-1};
            for (std::size_t row = from; row < to && row < stored.size(); ++row)
                if (Scrambler->HeadHolds(stored[row], appId, skFormReferences, '\\', ' '))
                    expected.push_back(static_cast<int>(row));
            // Rows already there stay; the sweep appends.
            std::vector<int> rows = {-1};
            Scrambler->RowsWhoseHeadHolds(stored, from, to, appId, skFormReferences, '\\', ' ', rows);
            EXPECT_EQ(rows, expected);
            if (appId == kProduct && from == 0 && to == stored.size()) {
                EXPECT_GT(expected.size(), 50u);
                EXPECT_LT(expected.size(), 350u);
            }
        }
    }
}
