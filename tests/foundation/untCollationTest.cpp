#include "untCollation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "untUtils.h"

namespace {

int sign(int x) { return (x > 0) - (x < 0); }

// Engine bytes shown readably in a failure message.
std::string shown(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F) {
            out += ch;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out + "\"";
}

struct Order {
    const char* name;
    std::string_view before, after;
    LangCode code;
};

// Each row: Before sorts strictly before After, seen from both sides.
void expectOrdered(const std::vector<Order>& rows) {
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + ": " + shown(r.before) + " < " + shown(r.after));
        EXPECT_LT(CompareWords(r.before, r.after, r.code, 0), 0);
        EXPECT_GT(CompareWords(r.after, r.before, r.code, 0), 0);
    }
}

TEST(CollationTables, AlphabetsAreCapitalsWithoutRepeats) {
    for (std::size_t code = 0; code < kLangCodeCount; ++code) {
        SCOPED_TRACE(code);
        const std::string_view alphabet = SortAlphabets[code], letters = CollationLetters[code];
        EXPECT_EQ(alphabet.empty(), code != 4 && code != 6);
        // Every letter of the order takes part in the comparison.
        EXPECT_EQ(letters.substr(0, alphabet.size()), alphabet);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            SCOPED_TRACE(shown(letters.substr(i, 1)));
            EXPECT_EQ(UpCaseCharCP1250(letters[i]), letters[i]);
            EXPECT_EQ(letters.find(letters[i]), i);
        }
    }
    EXPECT_EQ(SortAlphabets[4].substr(0, 12), "0123456789 -");
    EXPECT_EQ(SortAlphabets[6].substr(0, 12), "0123456789 -");
}

TEST(CompareWords, PolishLettersWithDiacriticsAreLettersOfTheirOwn) {
    expectOrdered({
        {"ł after l", "lyk", "łyk"_e, 4},
        {"ł before m", "łyk"_e, "myk", 4},
        {"ć after c", "cma", "ćma"_e, 4},
        {"ż after z", "zebra", "Żaba"_e, 4},
        {"ą between a and b", "azyl", "ąb"_e, 4},
        {"ą before b", "ąz"_e, "ba", 4},
        {"ó after o", "oz", "ósmy"_e, 4},
        {"ź before ż", "źle"_e, "żaba"_e, 4},
        {"ś after s", "sz", "ślad"_e, 4},
        {"digits before the blank", "a1", "a b", 4},
        {"blank before the hyphen", "a b", "a-b", 4},
        {"hyphen before letters", "a-b", "aa", 4},
        {"letter order ignores case", "ala", "BAL", 4},
        {"a prefix sorts first", "dom", "domek", 4},
    });
}

TEST(CompareWords, SpanishDigraphsAndEnye) {
    expectOrdered({
        {"ch after c", "cuna", "chico", 6},
        {"ch before d", "chico", "dado", 6},
        {"capital Ch after c", "cuna", "Chile", 6},
        {"ll after l", "luz", "llama", 6},
        {"ll before m", "llama", "mano", 6},
        {"LL after l", "luz", "LLAMA", 6},
        {"ñ after n", "nube", "ñu"_e, 6},
        {"ñ before o", "ñu"_e, "oso", 6},
        {"mixed cH stays two letters", "cHa", "cia", 6},
        {"digraph ch after cz", "cza", "Cha", 6},
        {"mixed lL stays two letters", "lLa", "lm", 6},
        // Lowercase ll is replaced first: "Lll" is L followed by the digraph.
        {"Lll is L and ll", "Lll", "Lm", 6},
        {"accented vowel collates as its plain vowel", "cama", "camión"_e, 6},
        {"accent does not lift a letter", "camión"_e, "camp", 6},
    });
}

TEST(CompareWords, TieBreaks) {
    expectOrdered({
        {"capital form first", "Żaba"_e, "żaba"_e, 4},
        {"capital form first, Spanish", "Madrid", "madrid", 6},
        {"first case difference decides", "aBc", "abC", 4},
        {"unaccented form first", "camion", "camión"_e, 6},
        {"later first accent sorts first", "camión"_e, "cámion"_e, 6},
        {"smaller accent index first", "càmara"_e, "cámara"_e, 6},
        {"skipped byte sorts after", "ab", "ab.", 4},
        {"skipped byte sorts after, Spanish", "ab", "a'b", 6},
        {"later skipped byte first", "ab.c", "a.bc", 4},
        {"foreign letter skipped in Polish", "ab", "aéb"_e, 4},
        {"leading hyphen skipped", "ción"_e, "-ción"_e, 6},
        {"leading hyphen skipped, Polish", "owy", "-owy", 4},
        {"same first skip, shorter first", "a.b", "a.b.", 4},
        {"same first skip, smaller byte first", "a,b", "a.b", 4},
        {"empty string sorts last", "zzz", "", 4},
        {"empty string sorts last, Spanish", "ñu"_e, "", 6},
        {"empty string after a word without letters", ".", "", 4},
    });
}

TEST(CompareWords, EqualForTheCollation) {
    EXPECT_EQ(CompareWords("", "", 4, 0), 0);
    EXPECT_EQ(CompareWords("", "", 0, 0), 0);
    EXPECT_EQ(CompareWords("casa", "casa", 6, 0), 0);
    // Same letters, same first skipped byte at the same place, same length.
    EXPECT_EQ(CompareWords("a.b,", "a.b;", 4, 0), 0);
}

TEST(CompareWords, ByteOrderIsUnsigned) {
    expectOrdered({
        {"capitals before small letters", "Z", "a", 0},
        {"ASCII before bytes above 127", "z", "ą"_e, 0},
        {"proper prefix first", "ab", "abc", 0},
        {"empty string last", "ą"_e, "", 0},
    });
    // A code without an alphabet of its own compares in byte order too.
    EXPECT_LT(CompareWords("z", "ą"_e, 1, 0), 0);
    EXPECT_LT(CompareWords("Z", "a", 200, 0), 0);
}

TEST(CompareWords, SpanishAccentFoldTargets) {
    // Each accented capital collates exactly as its plain vowel: after the
    // letter before that vowel and before the letter after it.
    struct Row {
        std::string_view accented, plain, below, above;
    };
    const std::vector<Row> rows = {
        {"À"_e, "A", "9z", "Ba"}, {"Á"_e, "A", "9z", "Ba"}, {"Â"_e, "A", "9z", "Ba"},
        {"Ä"_e, "A", "9z", "Ba"}, {"Ç"_e, "C", "Bz", "Cha"}, {"È"_e, "E", "Dz", "Fa"},
        {"É"_e, "E", "Dz", "Fa"}, {"Ê"_e, "E", "Dz", "Fa"}, {"Ë"_e, "E", "Dz", "Fa"},
        {"Ì"_e, "I", "Hz", "Ja"}, {"Í"_e, "I", "Hz", "Ja"}, {"Î"_e, "I", "Hz", "Ja"},
        {"Ï"_e, "I", "Hz", "Ja"}, {"Ó"_e, "O", "Ñz"_e, "Pa"}, {"Ô"_e, "O", "Ñz"_e, "Pa"},
        {"Ö"_e, "O", "Ñz"_e, "Pa"}, {"Ù"_e, "U", "Tz", "Va"}, {"Ú"_e, "U", "Tz", "Va"},
        {"Û"_e, "U", "Tz", "Va"}, {"Ü"_e, "U", "Tz", "Va"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(shown(r.accented));
        const std::string word = std::string(r.accented) + "b";
        const std::string plain = std::string(r.plain) + "b";
        EXPECT_GT(CompareWords(word, r.below, 6, 0), 0);
        EXPECT_LT(CompareWords(word, r.above, 6, 0), 0);
        // Same letters: the unaccented form first.
        EXPECT_GT(CompareWords(word, plain, 6, 0), 0);
        EXPECT_LT(CompareWords(plain, word, 6, 0), 0);
    }
}

TEST(CompareWords, Flags) {
    struct Row {
        const char* name;
        std::string_view a, b;
        LangCode code;
        std::uint16_t flags;
        int expected;  // sign
    };
    const std::vector<Row> rows = {
        {"ignore case: key equals the lower stored form", "Madrid", "madrid", 6, 2, 0},
        {"ignore case: all capitals", "MADRID", "madrid", 4, 2, 0},
        {"ignore case: stored capital equal too", "madrid", "Madrid", 6, 2, 0},
        {"ignore case: no flag, capital first", "madrid", "Madrid", 6, 0, 1},
        {"ignore case still orders letters", "MADRID", "mano", 6, 2, -1},
        {"lower first letter", "Madrid", "madrid", 6, 1, 0},
        {"lower first letter only", "MADRID", "madrid", 6, 1, -1},
        {"flag 2 wins over flag 1", "MADRID", "madrid", 6, 3, 0},
        {"lower first letter of a digraph", "Chico", "chico", 6, 1, 0},
        {"fold: ñ equals n", "ñu"_e, "nu", 6, 8, 0},
        {"fold: accents stop counting", "camión"_e, "camion", 6, 8, 0},
        {"fold keeps case", "CAMIÓN"_e, "camion", 6, 8, -1},
        {"fold only Spanish", "ńu"_e, "nu", 4, 8, 1},
        {"fold leaves other accents", "càmara"_e, "camara", 6, 8, 1},
        {"fold with ignore case", "CAMIÓN"_e, "camion", 6, 10, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sign(CompareWords(r.a, r.b, r.code, r.flags)), r.expected);
    }
}

TEST(CompareWords, InertFlagsChangeNothing) {
    const std::vector<std::string_view> words = {
        "casa", "Casa", "camión"_e, "chico", "ñu"_e, "a.b", "Żaba"_e, "-ción"_e, "", "ab.",
    };
    for (std::uint16_t flag : {0x04, 0x10, 0x20, 0x100, 0x134}) {
        for (LangCode code : {0, 4, 6}) {
            for (auto a : words) {
                for (auto b : words) {
                    SCOPED_TRACE(shown(a) + " " + shown(b) + " flag " + std::to_string(flag) +
                                 " code " + std::to_string(code));
                    EXPECT_EQ(CompareWords(a, b, code, flag), CompareWords(a, b, code, 0));
                }
            }
        }
    }
}

TEST(CompareWords, ByLanguage) {
    struct Row {
        const char* name;
        std::uint8_t lang;
        int digraph;   // sign of "chico" against "cuna": CH is a letter after C
        int alphabet;  // sign of "Zorro" against "arco": letters ignore case
    };
    const std::vector<Row> rows = {
        {"Polish", 0, -1, 1},
        {"Spanish", 5, 1, 1},
        {"empty slot compares bytes", 3, -1, -1},
        {"outside the languages", 8, 0, 0},
        {"far outside", 200, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sign(CompareWordsLang("chico", "cuna", r.lang, 0)), r.digraph);
        EXPECT_EQ(sign(CompareWordsLang("Zorro", "arco", r.lang, 0)), r.alphabet);
    }
}

TEST(CompareWords, PackCompareFlags) {
    EXPECT_EQ(PackCompareFlags(false, false, false, false, false, false), 0);
    EXPECT_EQ(PackCompareFlags(true, false, false, false, false, false), 0x01);
    EXPECT_EQ(PackCompareFlags(false, true, false, true, false, false), 0x0A);
    EXPECT_EQ(PackCompareFlags(false, false, true, false, true, true), 0x34);
    EXPECT_EQ(PackCompareFlags(true, true, true, true, true, true), 0x3F);
}

// Pairs that, compared naively, sort each one after the other or break the
// chain of a sort.  Each used to give the same sign both ways.
TEST(CompareWords, ConsistentForPunctuationAccentsAndCase) {
    struct Pair {
        const char* name;
        std::string_view a, b;
        LangCode code;
    };
    const std::vector<Pair> pairs = {
        {"different trailing punctuation", "ab.", "ab,", 4},
        {"longer trailing punctuation", "ab.", "ab.,", 4},
        {"one more trailing skipped byte", "a.b", "a.b.", 6},
        {"accent behind a skipped byte", "à"_e, ",Á"_e, 6},
        {"leading hyphen against punctuation", ".", "-", 4},
        {"case against accent", "a-A", "A-a", 6},
        {"case at an accented letter", "à-A"_e, "Ä-a"_e, 6},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.name);
        const int ab = sign(CompareWords(p.a, p.b, p.code, 0));
        const int ba = sign(CompareWords(p.b, p.a, p.code, 0));
        EXPECT_NE(ab, 0);
        EXPECT_EQ(ab, -ba);
    }
    // Case decides before accents, at whichever letter it first differs;
    // passing over letters with different accents made these five a cycle.
    const std::vector<std::string_view> chain = {"Á-A"_e, "Ä-A"_e, "A-a", "a-A", "à-A"_e};
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        SCOPED_TRACE(shown(chain[i]));
        EXPECT_LT(CompareWords(chain[i], chain[i + 1], 6, 0), 0);
        EXPECT_LT(CompareWords(chain.front(), chain[i + 1], 6, 0), 0);
    }
}

// Checks that CompareWords is a total preorder on Words: sorts them with a
// merge sort (which needs no consistency to terminate), numbers the runs of
// equal words, and demands that every pair compares as its run numbers do,
// in both directions.  That covers antisymmetry and transitivity of both
// the order and the equality.
void expectTotalPreorder(std::vector<std::string> words, LangCode code, std::uint16_t flags) {
    auto cmp = [&](const std::string& a, const std::string& b) {
        return sign(CompareWords(a, b, code, flags));
    };
    std::vector<std::string> merged(words.size());
    for (std::size_t width = 1; width < words.size(); width *= 2) {
        for (std::size_t lo = 0; lo < words.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, words.size());
            const std::size_t hi = std::min(lo + 2 * width, words.size());
            std::size_t a = lo, b = mid, k = lo;
            while (a < mid && b < hi) merged[k++] = cmp(words[b], words[a]) < 0 ? words[b++] : words[a++];
            while (a < mid) merged[k++] = words[a++];
            while (b < hi) merged[k++] = words[b++];
        }
        words.swap(merged);
    }
    std::vector<int> run(words.size(), 0);
    for (std::size_t i = 1; i < words.size(); ++i) run[i] = run[i - 1] + (cmp(words[i - 1], words[i]) != 0);
    int failures = 0;
    for (std::size_t i = 0; i < words.size() && failures < 5; ++i) {
        for (std::size_t j = i; j < words.size() && failures < 5; ++j) {
            const int want = run[i] == run[j] ? 0 : -1;
            const int ij = cmp(words[i], words[j]), ji = cmp(words[j], words[i]);
            if (ij != want || ji != -want) {
                ++failures;
                ADD_FAILURE() << "code " << int(code) << " flags " << flags << ": "
                              << shown(words[i]) << " vs " << shown(words[j]) << " gives " << ij
                              << " and " << ji << ", their places in the sorted list say "
                              << want;
            }
        }
    }
}

std::vector<std::string> randomWords(std::uint32_t seed, std::size_t count) {
    // Letters of both languages in both cases, accented letters of either,
    // the Spanish digraph letters, digits, blank, hyphen and punctuation.
    const std::string alphabet = std::string("aAbcChHlLnNoOzZeEiIuU") +
                                 std::string("ąĄćĆęĘłŁńŃóÓśŚźŹżŻ"_e) +
                                 std::string("áÁàÀâäÄçÇéÉèëìÌíÍïÏñÑòÒõöÖúÚùûüÜ"_e) +
                                 "0129 -.,;'!?";
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> length(0, 7), pick(0, alphabet.size() - 1);
    std::vector<std::string> words;
    while (words.size() < count) {
        std::string w;
        for (std::size_t n = length(rng); n > 0; --n) w += alphabet[pick(rng)];
        words.push_back(w);
        // Near neighbours share most of their bytes, as the keys of one
        // binary search do.
        std::string near = w;
        if (!near.empty()) near[pick(rng) % near.size()] = alphabet[pick(rng)];
        words.push_back(near);
    }
    return words;
}

// Every short word over a few bytes that meet at the tie-breaks: case,
// accents, a skipped byte and the hyphen.
std::vector<std::string> allShortWords() {
    const std::string bytes = std::string("aA") + std::string("àÁ"_e) + ".-,";
    std::vector<std::string> words = {""}, last = {""};
    for (int len = 1; len <= 3; ++len) {
        std::vector<std::string> next;
        for (const auto& w : last)
            for (char ch : bytes) next.push_back(w + ch);
        words.insert(words.end(), next.begin(), next.end());
        last = std::move(next);
    }
    return words;
}

// A search prepares its key and every row key once and compares the
// prepared forms; that must answer exactly as CompareWords does, value and
// all, for every code and every combination of the flags that change the
// order.  The words are random near neighbours (as the keys of one binary
// search), words and their extensions (where the prepared comparison stops
// at the end of the shorter one), digraphs of every case, and every short
// word over the bytes that meet at the tie-breaks.
TEST(CompareWordsPrepared, AnswersAsCompareWordsForEveryCodeAndFlags) {
    std::vector<std::string> words = randomWords(11, 400);
    const std::vector<std::string> digraphs = {"ch", "Ch", "CH", "cH", "ll", "Ll", "LL", "lL",
                                               "lll", "Lll", "chh", "cch"};
    std::mt19937 rng(5);
    for (std::size_t i = 0, n = words.size(); i < n; ++i) {
        words.push_back(words[i] + digraphs[rng() % digraphs.size()]);
        words.push_back(digraphs[rng() % digraphs.size()] + words[i]);
        words.push_back(words[i] + "-" + words[(i * 7) % n]);
        words.push_back(words[i] + ".");
    }
    for (const std::string& w : allShortWords()) words.push_back(w);
    int failures = 0;
    TComparedKey key;
    std::string prepared;
    // One key object is prepared again and again, as the passes of a search
    // prepare theirs: one word under every flags word in turn, the folding
    // flag switched at every step.
    for (LangCode code : {kLangCodeBytes, kLangCodePolish, kLangCodeSpanish}) {
        for (std::size_t i = 0; i < words.size() && failures < 5; ++i) {
            for (unsigned step = 0; step < 0x10; ++step) {
                const auto flags = static_cast<std::uint16_t>(0x100 | ((step * 9) & 0xF));
                PrepareComparedKey(words[i], code, flags, key);
                // Each word against its neighbours in the list and a spread
                // of others.
                for (std::size_t j : {i + 1, i + 2, i + 3, (i * 7919 + 13) % words.size()}) {
                    if (j >= words.size()) continue;
                    const std::string& b = words[j];
                    PrepareComparedRow(b, code, flags, prepared);
                    const int want = CompareWords(words[i], b, code, flags);
                    const int got = CompareWordsPrepared(key, b, prepared);
                    if (got != want) {
                        ++failures;
                        ADD_FAILURE() << "code " << int(code) << " flags " << flags << ": "
                                      << shown(words[i]) << " vs " << shown(b) << " gives "
                                      << got << ", CompareWords " << want;
                    }
                }
            }
        }
    }
}

// A key prepared again keeps what the new flags leave standing: under
// every flags word, each reached from the one before by a single flag (and
// from another word and code), it holds what a fresh key would hold.
TEST(PrepareComparedKey, PreparedAgainHoldsWhatAFreshKeyHolds) {
    const std::vector<std::string_view> words = {"Chillón"_e, "ÁRBOL"_e, "cHico"_e,
                                                 "Árbol"_e,   "llama",   ""};
    // A key that answers it compares as before holds the forms it held,
    // under flags that a comparison reads alike (a search keeps the orders
    // it found on that answer).
    TComparedKey again;
    int asBefore = 0;
    for (LangCode code : {kLangCodeBytes, kLangCodePolish, kLangCodeSpanish}) {
        for (std::string_view word : words) {
            for (unsigned step = 0; step < 0x80; ++step) {
                // Gray code over bits 1 to 32: one flag changes at a time.
                const unsigned gray = (step ^ (step >> 1)) & 0x3F;
                const auto flags = static_cast<std::uint16_t>(0x100 | gray);
                const TComparedKey before = again;
                const bool same = PrepareComparedKey(word, code, flags, again);
                TComparedKey fresh;
                PrepareComparedKey(word, code, flags, fresh);
                if (before.Raw == word && before.Code == code) {
                    EXPECT_EQ(ComparedFlagsUnder(before, flags), fresh.ComparedFlags);
                }
                SCOPED_TRACE(testing::Message() << "code " << int(code) << " flags " << flags
                                                << " word " << shown(word));
                EXPECT_EQ(again.Raw, fresh.Raw);
                EXPECT_EQ(again.Folded, fresh.Folded);
                EXPECT_EQ(again.Final, fresh.Final);
                EXPECT_EQ(again.Code, fresh.Code);
                EXPECT_EQ(again.Flags, fresh.Flags);
                EXPECT_EQ(again.ComparedFlags, fresh.ComparedFlags);
                // What a search worked out for the word it held stands
                // exactly while the key holds that word under that code.
                EXPECT_EQ(again.Words != before.Words, before.Raw != word || before.Code != code);
                if (!same) continue;
                ++asBefore;
                EXPECT_EQ(before.Raw, again.Raw);
                EXPECT_EQ(before.Code, again.Code);
                EXPECT_EQ(before.Folded, again.Folded);
                EXPECT_EQ(before.Final, again.Final);
                EXPECT_EQ(before.Flags & 0x0A, again.Flags & 0x0A);
                EXPECT_EQ(before.ComparedFlags, again.ComparedFlags);
            }
        }
    }
    EXPECT_GT(asBefore, 200);
}

// A search keeps the orders of a pass for every later pass whose flags give
// the key the same ComparedFlags: one word under two such flags words holds
// one final form and compares every word alike, in full and by its letters.
TEST(PrepareComparedKey, EqualComparedFlagsCompareAlike) {
    const std::vector<std::string_view> words = {"Chillón"_e, "ÁRBOL"_e, "cHico"_e, "árbol"_e,
                                                 "llama",     "Llama",   "Ñandú"_e, "LLAMA",
                                                 "arbol",     "chico",   "a-b",     ""};
    std::string prepared;
    for (LangCode code : {kLangCodePolish, kLangCodeSpanish}) {
        for (std::string_view word : words) {
            std::vector<TComparedKey> keys(0x40);
            for (unsigned bits = 0; bits < 0x40; ++bits)
                PrepareComparedKey(word, code, static_cast<std::uint16_t>(0x100 | bits),
                                   keys[bits]);
            for (unsigned x = 0; x < 0x40; ++x)
                for (unsigned y = x + 1; y < 0x40; ++y) {
                    SCOPED_TRACE(testing::Message() << "code " << int(code) << " word "
                                                    << shown(word) << " flags " << x << " and "
                                                    << y);
                    if (keys[x].ComparedFlags != keys[y].ComparedFlags) continue;
                    EXPECT_EQ(keys[x].Final, keys[y].Final);
                    for (std::string_view b : words) {
                        PrepareComparedRow(b, code, keys[x].Flags, prepared);
                        const int ox = CompareWordsPrepared(keys[x], b, prepared);
                        PrepareComparedRow(b, code, keys[y].Flags, prepared);
                        const int oy = CompareWordsPrepared(keys[y], b, prepared);
                        EXPECT_EQ(ox, oy) << shown(b);
                        EXPECT_EQ(LetterOrder(keys[x].Final, prepared, code),
                                  LetterOrder(keys[y].Final, prepared, code))
                            << shown(b);
                    }
                }
        }
    }
}

TEST(CompareWordsPrepared, RowFormsDependOnFoldingOnly) {
    // The row side is prepared without the key's case flags, so one form
    // serves every pass that does not fold accents.
    std::string plain, lowered, folded;
    const std::vector<std::string_view> words = {"Chillón"_e, "LLAMA", "cHico"_e, "Ñandú"_e};
    for (std::string_view w : words) {
        PrepareComparedRow(w, kLangCodeSpanish, 0x100, plain);
        PrepareComparedRow(w, kLangCodeSpanish, 0x103, lowered);
        PrepareComparedRow(w, kLangCodeSpanish, 0x108, folded);
        EXPECT_EQ(plain, lowered) << shown(w);
        EXPECT_EQ(plain.size(), folded.size()) << shown(w);
        PrepareComparedRow(w, kLangCodePolish, 0x108, folded);
        EXPECT_EQ(folded, w) << shown(w);
    }
}

struct Collation {
    LangCode code;
    std::uint16_t flags;
    const char* name;
};

void PrintTo(const Collation& c, std::ostream* os) { *os << c.name; }

class CompareWordsOrder : public ::testing::TestWithParam<Collation> {};

TEST_P(CompareWordsOrder, RandomWordsFormATotalOrder) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        expectTotalPreorder(randomWords(seed, 240), GetParam().code, GetParam().flags);
    }
}

TEST_P(CompareWordsOrder, AllShortWordsFormATotalOrder) {
    expectTotalPreorder(allShortWords(), GetParam().code, GetParam().flags);
}

std::string collationName(const ::testing::TestParamInfo<Collation>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Collations, CompareWordsOrder,
                         ::testing::Values(Collation{0, 0, "Bytes"}, Collation{4, 0, "Polish"},
                                           Collation{6, 0, "Spanish"},
                                           Collation{6, 8, "SpanishFolded"}),
                         collationName);

}  // namespace

namespace {

// The letters of a key decide its order only where the prepared comparison
// would stop at them.  Every pair of first bytes, every pair of second bytes
// behind first letters of one class in several cases and accents, random
// near neighbours with digraphs and punctuation, and words against their
// own starts (where the shorter one ends), under the flags that change the
// key's prepared form; for the whole key and for its leading signature.
TEST(LetterOrder, DecidesOnlyAsThePreparedComparisonDoes) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y) {
            const char bx = static_cast<char>(x), by = static_cast<char>(y);
            pairs.push_back({std::string(1, bx) + "ab", std::string(1, by) + "ba"});
            for (std::string_view first : {std::string_view("c"), std::string_view("C"), "Ç"_e})
                pairs.push_back({std::string("c") + bx + "a", std::string(first) + by + "b"});
        }
    const std::vector<std::string> words = randomWords(17, 3000);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string& w = words[i];
        pairs.push_back({w, words[i + 1]});
        pairs.push_back({w + "ll", words[(i * 31) % words.size()] + "ch"});
        pairs.push_back({"ch" + w, "Ch" + words[i + 1]});
        const std::string start = w.substr(0, i % (w.size() + 1));
        pairs.push_back({start, w});
        pairs.push_back({w, start});
        pairs.push_back({UpperCaseCP1250(start), w + "s"});
        pairs.push_back({w + "s", UpperCaseCP1250(w)});
    }
    int failures = 0, decided = 0, checked = 0, leadingDecided = 0;
    TComparedKey key;
    std::string prepared;
    for (LangCode code : {kLangCodeBytes, kLangCodePolish, kLangCodeSpanish})
        for (std::uint16_t flags : {0x100, 0x101, 0x102, 0x108})
            for (const auto& [a, b] : pairs) {
                if (failures >= 5) return;
                PrepareComparedKey(a, code, flags, key);
                PrepareComparedRow(b, code, flags, prepared);
                const int want = sign(CompareWordsPrepared(key, b, prepared));
                const int order = LetterOrder(key.Final, prepared, code);
                if (code != kLangCodeBytes) ++checked;
                if (order != 0) ++decided;
                const std::uint32_t signature = LeadingSignature(key.Final, code);
                const int leading = signature == 0 ? 0 : LeadingOrder(signature, prepared, code);
                if (leading != 0) ++leadingDecided;
                if ((order != 0 && order != want) || (leading != 0 && leading != want)) {
                    ++failures;
                    ADD_FAILURE() << "code " << int(code) << " flags " << flags << ": "
                                  << shown(a) << " vs " << shown(b) << " gives " << order
                                  << " and " << leading << ", the comparison " << want;
                }
            }
    // Many pairs differ in their first letters (most bytes are no letter):
    // the letters have to see it.
    EXPECT_GT(decided, checked / 10);
    EXPECT_GT(leadingDecided, checked / 10);
}

// A signature one letter shorter is the signature of the key's start one
// letter shorter, down to the first letter; LeadingSignature stops at the
// first byte that is no letter and at kLeadingLetters letters, and marks a
// key that ends after its letters.
TEST(LeadingSignature, ShortensLetterByLetter) {
    for (LangCode code : {kLangCodePolish, kLangCodeSpanish})
        for (const std::string& w : randomWords(23, 400)) {
            // The letters the signature holds.
            auto isLetter = [&](std::size_t i) {
                return (i > 0 || w[i] != '-') &&
                       CollationLetters[code].find(UpCaseCharCP1250(w[i])) !=
                           std::string_view::npos;
            };
            std::size_t letters = 0;
            while (letters < w.size() && letters < kLeadingLetters && isLetter(letters))
                ++letters;
            const std::uint32_t signature = LeadingSignature(w, code);
            if (letters == 0) {
                EXPECT_EQ(signature, 0u) << shown(w);
                continue;
            }
            const std::uint32_t ending = LeadingSignature(w.substr(0, letters), code);
            EXPECT_EQ(signature, letters == w.size() ? ending : ShorterLeadingSignature(ending))
                << shown(w);
            std::uint32_t s = ShorterLeadingSignature(ending);
            for (std::size_t n = letters; n > 1; --n) {
                s = ShorterLeadingSignature(s);
                EXPECT_EQ(s, ShorterLeadingSignature(LeadingSignature(w.substr(0, n - 1), code)))
                    << shown(w);
            }
            EXPECT_EQ(ShorterLeadingSignature(s), 0u) << shown(w);
        }
    EXPECT_EQ(LeadingSignature("-abc", kLangCodeSpanish), 0u);
    EXPECT_EQ(LeadingSignature(".abc", kLangCodePolish), 0u);
    EXPECT_EQ(LeadingSignature("abc", kLangCodeBytes), 0u);
    EXPECT_NE(LeadingSignature("a-bc", kLangCodeSpanish),
              LeadingSignature("a.bc", kLangCodeSpanish));
    EXPECT_EQ(LeadingSignature("abcdefgh", kLangCodePolish),
              LeadingSignature("ABCDEXYZ", kLangCodePolish));
    EXPECT_NE(LeadingSignature("abcde", kLangCodePolish),
              LeadingSignature("abcdef", kLangCodePolish));
}

}  // namespace
