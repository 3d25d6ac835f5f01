/*
 * Pins the answers of the word-list, rule-list, substring, byte-set, editing and scanning
 * functions, mostly with tables of rows that run through one loop and name the failing row. Where
 * a function may keep a parsed form of a long list, its answers are compared with a slow reference
 * that searches the plain text, and buffers are rewritten in place to show that the current bytes
 * decide. Texts with Polish or Spanish letters pass through the _e suffix, which yields one engine
 * byte per letter. Byte positions count from 1, so 0 and size + 1 both lie outside a text. Output
 * strings are often preset to a marker word, to tell "left alone" from "cleared".
 */
#include "untWordLists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "untUtils.h"

namespace {

CharSet set(std::string_view bytes) { return SetFromString(bytes); }

// ---------------------------------------------------------------------------
// Word lists and item lists

TEST(WordList, MembershipByWholeEntry) {
    // The last three fields are two switches and the answer. Stripping affects the asked word, and
    // a word made up of digits keeps its first one: "12" becomes "1" and is found in <1><2>.
    struct Row {
        const char* name;
        std::string_view word;
        std::string_view list;
        bool ignoreCase, stripDigits, expected;
    };
    const std::vector<Row> rows = {
        {"whole entry", "dormir", "<morir><dormir>", false, false, true},
        {"tail of an entry is no entry", "mir", "<morir><dormir>", false, false, false},
        {"case counts by default", "Dormir", "<morir><dormir>", false, false, false},
        {"ignore case lowers the word", "Dormir", "<morir><dormir>", true, false, true},
        {"ignore case lowers the list", "dormir", "<morir><DORMIR>", true, false, true},
        {"ignore case lowers both edges", "DormiR", "<morir><dormir>", true, false, true},
        {"edges and length of an entry, other inside", "dxrmir", "<morir><dormir>", false,
         false, false},
        {"ignore case covers Polish capitals", "ŻÓŁW"_e, "<żółw>"_e, true, false, true},
        {"homonym number counts by default", "dormir2", "<morir><dormir>", false, false, false},
        {"strip digits drops the homonym number", "dormir2", "<morir><dormir>", false, true,
         true},
        {"strip digits keeps the first of all digits", "12", "<1><2>", false, true, true},
        {"entry with a blank", "tener que", "<ir><tener que>", false, false, true},
        {"empty word only in a list with <>", "", "<a><b>", false, false, false},
        {"empty word in a list with <>", "", "<a><>", false, false, true},
        {"strip digits then ignore case", "NIE1", "<nie>", true, true, true},
    };
    // A long list is read into its words once and looked up after; the
    // answers are those of a short one.
    const std::string longStart = "<alfa><beta><gamma><delta><epsilon><zeta><eta><theta><iota>";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(IsInWordList(r.word, r.list, r.ignoreCase, r.stripDigits), r.expected);
        // Nine filler words, 59 bytes in all, push the same question onto the path for long lists.
        // None of them equals a word asked in the rows and there is no <> among them, so the
        // expected answer stays the same for both lengths.
        const std::string longList = longStart + std::string(r.list);
        EXPECT_EQ(IsInWordList(r.word, longList, r.ignoreCase, r.stripDigits), r.expected);
    }
}

TEST(WordList, LongListReadAgainWhenItsBufferHoldsAnotherList) {
    // The same buffer, the same length, other words: the answer follows
    // the words the list holds now, not those read before.
    std::string list = "<alfa><beta><gamma><delta><epsilon><zeta><eta><theta><dormir>";
    EXPECT_TRUE(IsInWordList("dormir", list));
    EXPECT_TRUE(IsInWordList("DORMIR", list, true));
    // The last 8 bytes, <dormir>, give way to 8 others, so address and length both stay the same.
    // A reading remembered by these two alone would still answer for dormir. The second ">" is
    // padding that belongs to no word.
    list.replace(list.size() - 8, 8, "<morir>>");
    EXPECT_FALSE(IsInWordList("dormir", list));
    EXPECT_FALSE(IsInWordList("DORMIR", list, true));
    EXPECT_TRUE(IsInWordList("morir", list));
}

TEST(WordList, LongListWithBracketsInsideItsWords) {
    // The list holds an item with a bracket of its own, <a<b>. A search for "<b>" succeeds at its
    // tail, while "<a>" occurs nowhere, since a is followed by "<".
    const std::string list = "<alfa><beta><gamma><delta><epsilon><zeta><eta><a<b><c>";
    // A word is what stands between a "<" and the next ">".
    EXPECT_TRUE(IsInWordList("b", list));
    EXPECT_FALSE(IsInWordList("a", list));
    // A word with brackets of its own is found as text, across items.
    EXPECT_TRUE(IsInWordList("b><c", list));
    EXPECT_TRUE(IsInWordList("a<b", list));
}

// The answer by its definition: "<" + word + ">" searched in the list,
// both sides lowered when case is ignored.
bool plainInWordList(std::string_view word, std::string_view list, bool ignoreCase,
                     bool stripDigits) {
    // Digits go before the brackets are put on, and only from the word: "that4" with stripping
    // asks for <that>, so an entry <that4> alone would not answer it. Lowering comes after, which
    // lets "NIE1" reach <nie> when both options are set.
    std::string needle = "<" + (stripDigits ? StripTrailingDigits(word) : std::string(word)) + ">";
    std::string hay(list);
    if (ignoreCase) {
        needle = LowerCaseCP1250(needle);
        hay = LowerCaseCP1250(hay);
    }
    // A plain text search has no notion of items, so a word such as "b><c" may match across two of
    // them. The fast functions have to reproduce this too, not just equality with one entry.
    return hay.find(needle) != std::string::npos;
}

// Lists of every length around the short-list bound and the eight-byte
// scan, words of mixed case with brackets, blanks, digits and Polish
// letters, asked with every option; each list is written into the same
// buffer, so one address holds many lists in turn.
TEST(WordList, AnswersAsTheListTextDoesForEveryOption) {
    const std::vector<std::string_view> pieces = {
        "a", "b", "A", "B", "ab", "Ab", "1", "2", "<", ">", " ", "ż"_e, "Ż"_e, "ó"_e, "Ó"_e, "nie"};
    std::uint32_t seed = 12345;
    const auto next = [&](std::uint32_t n) {
        // A linear congruential step in 32-bit arithmetic that wraps around by definition for
        // unsigned numbers. The fixed seed gives the same lists in every run, so a failure can be
        // repeated. The upper 16 bits are used because the low bits of such a sequence repeat
        // after short periods. The argument n must not be 0.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const auto randomWord = [&] {
        std::string w;
        // next(4) is drawn once, when the loop starts, so a word has 0 to 3 pieces. Zero pieces
        // give the empty word, which puts <> into some lists.
        for (std::uint32_t i = next(4); i > 0; --i)
            w += pieces[next(static_cast<std::uint32_t>(pieces.size()))];
        return w;
    };
    std::string buffer;
    // The longest possible list has 23 words of three 3-byte pieces with two brackets each: 23 *
    // 11 = 253 bytes. With 512 reserved, no assignment has to move the buffer, which keeps one
    // address for all rounds.
    buffer.reserve(512);
    const char* const place = buffer.data();
    int asked = 0, found = 0;
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::string> words;
        std::string list;
        const std::uint32_t count = next(24);
        for (std::uint32_t i = 0; i < count; ++i) {
            words.push_back(randomWord());
            // About one bracket in ten is left out on either side, so words run together or lose
            // an edge. Malformed lists have to be answered by their text as well.
            list += next(10) == 0 ? "" : "<";
            list += words.back();
            list += next(10) == 0 ? "" : ">";
        }
        buffer.assign(list);
        // Without a constant address the test would still pass but would no longer show that a
        // changed list at a known place is read again. Hence a moved buffer counts as a failure.
        ASSERT_EQ(buffer.data(), place);
        // Built inside the loop, after the buffer is filled, because the edge bytes and word
        // shapes must belong to the words of this round.
        const TLiteralWordList literal(buffer);
        std::vector<std::string> keys = {randomWord(), randomWord(), ""};
        // Three keys come from each word: itself, its capitals for the case option, and a form
        // with "2" added for the digit option. A word that already ends in a digit loses both:
        // "a1" gives "a12", which strips to "a".
        for (const std::string& w : words) {
            keys.push_back(w);
            keys.push_back(UpperCaseCP1250(w));
            keys.push_back(w + "2");
        }
        for (const std::string& key : keys) {
            for (int options = 0; options < 4; ++options) {
                // The counter is read as two bits: 0 is neither option, 1 ignores case, 2 strips
                // digits, 3 does both.
                const bool ignoreCase = (options & 1) != 0, stripDigits = (options & 2) != 0;
                const bool expected = plainInWordList(key, buffer, ignoreCase, stripDigits);
                // ASSERT rather than EXPECT, since a round may ask 72 keys under four options and
                // a single fault could otherwise print thousands of messages. The message holds
                // the full list, from which the case can be rebuilt.
                ASSERT_EQ(IsInWordList(key, buffer, ignoreCase, stripDigits), expected)
                    << "word \"" << key << "\" list \"" << buffer << "\" options " << options;
                // The edge bytes of a literal list rule out only non-members.
                ASSERT_EQ(IsInWordList(key, literal, ignoreCase, stripDigits), expected)
                    << "literal: word \"" << key << "\" list \"" << buffer << "\" options "
                    << options;
                ++asked;
                found += expected ? 1 : 0;
            }
        }
    }
    // Both answers were given many times.
    EXPECT_GT(found, asked / 10);
    // With the line above, this keeps the share of positive answers between a tenth and nine
    // tenths. If a changed piece table made nearly every answer the same, the comparison would
    // prove little, and these bounds would report it.
    EXPECT_LT(found, asked - asked / 10);
}

// Lists written as literals lie in the program's read-only data and are
// read without being compared again; they answer as their text does, for
// words that span items, empty words and every option, short and long.
TEST(WordList, LiteralListsAnswerAsTheirText) {
    // The views point at string literals, whose bytes stay in place and unchanged for the whole
    // run. The last text has no "<" at all, so every key must fail on it although it is long.
    static constexpr std::string_view kLists[] = {
        "<that><that4>",
        "<a><>",
        "<a<b><c>",
        "<morir><dormir><DORMIR><tener que><nie><Nie2>",
        "<alfa><beta><gamma><delta><epsilon><zeta><eta><theta><iota><kappa><lambda><mi>",
        "<alfa><beta><gamma><delta><epsilon><zeta><eta><a<b><c>x>y><z><><ŻÓŁW><żaba>"_e,
        "no brackets at all, but long enough to be looked up rather than scanned",
    };
    // Several keys hold brackets and match across items. In the sixth list "c>x" is found because
    // the text has <c>x>, whereas "y><z" is not, since the y there follows ">" and not "<".
    const std::vector<std::string> keys = {
        "", "a", "A", "b", "c", "that", "THAT", "that4", "that44", "dormir", "Dormir2", "tener que",
        "nie", "NIE1", "a<b", "b><c", "c>x", "y><z", "z><", "><", "<", ">", "mi", "alfa", "lambda1",
        std::string("żółw"_e), std::string("ŻABA"_e), "at all", "x"};
    for (std::string_view list : kLists) {
        // The same words in a buffer of their own: compared, not trusted.
        const std::string copy(list);
        const TLiteralWordList literal(list);
        for (const std::string& key : keys) {
            for (int options = 0; options < 4; ++options) {
                const bool ignoreCase = (options & 1) != 0, stripDigits = (options & 2) != 0;
                SCOPED_TRACE("\"" + key + "\" in \"" + std::string(list) + "\" " +
                             std::to_string(options));
                const bool expected = plainInWordList(key, list, ignoreCase, stripDigits);
                // Asked twice: read, then answered from the reading.
                EXPECT_EQ(IsInWordList(key, list, ignoreCase, stripDigits), expected);
                // A repeat of the same question, so that an answer taken from a stored reading
                // must agree with the one given while the list was first read.
                EXPECT_EQ(IsInWordList(key, list, ignoreCase, stripDigits), expected);
                // The copy holds equal text at another address and in writable memory. It must
                // give the same answers by the route for ordinary buffers.
                EXPECT_EQ(IsInWordList(key, copy, ignoreCase, stripDigits), expected);
                EXPECT_EQ(IsInWordList(key, literal, ignoreCase, stripDigits), expected);
            }
        }
    }
}

// The edge bytes and the words' shapes are worked out when the program is
// compiled; they rule a word out by its first or last byte, or by edges and
// length that no word has together, and tell nothing of the bytes between.
TEST(WordList, LiteralListEdgesRuleOutByFirstAndLastByte) {
    // MayHold is a one-sided test: false settles that the word is not in the list, true means only
    // that the list has to be read. The assertions run at compile time, so a wrong table stops the
    // build.
    static constexpr TLiteralWordList kList{"<ab><cd><a<b><c>"};
    // Here b does end a word, but none begins with x. The next assertion is the mirror case: a
    // begins a word and x ends none.
    static_assert(!kList.MayHold("xb"));
    static_assert(!kList.MayHold("ax"));
    // A one-byte key has the same first and last byte. d ends cd but begins no word, so the key is
    // ruled out.
    static_assert(!kList.MayHold("d"));
    // Edges of words, but no word begins with a and ends with d, nor is
    // three bytes long.
    static_assert(!kList.MayHold("ad"));
    static_assert(!kList.MayHold("abd"));
    static_assert(!kList.MayHold("cbd"));
    // A word's shape lets the bytes between pass: the list is read.
    static_assert(TLiteralWordList("<abc>").MayHold("axc"));
    // Keys of no word's shape that span items pass by their brackets.
    static_assert(kList.MayHold("a<b"));
    static_assert(kList.MayHold("b><c"));
    static_assert(kList.MayHold("ab><cd"));
    // This key passes although <a>b> is nowhere in the list. Its bracket means that it could span
    // items, so the shapes of single words cannot rule it out, and the search has to decide.
    static_assert(kList.MayHold("a>b"));
    EXPECT_FALSE(IsInWordList("axc", TLiteralWordList("<abc>")));
    EXPECT_TRUE(IsInWordList("ab><cd", kList));
    // The empty word has no edge bytes to look at. It is let through when the list has an empty
    // item <>, as the next assertion shows, and refused otherwise.
    static_assert(!kList.MayHold(""));
    static_assert(TLiteralWordList("<a><>").MayHold(""));
    // The run-time function must agree with the filter in both directions: ruled-out keys are no
    // members, and members are not lost by the edge test.
    EXPECT_FALSE(IsInWordList("ad", kList));
    EXPECT_TRUE(IsInWordList("cd", kList));
    EXPECT_TRUE(IsInWordList("b><c", kList));
    EXPECT_TRUE(IsInWordList("a<b", kList));
    // Case is ignored past the edge test, as the list text answers.
    EXPECT_TRUE(IsInWordList("CD", kList, true));
    // The last byte of the key as given is "2", which ends no word. Had the edges been tested
    // before the digit was taken off, cd would be missed.
    EXPECT_TRUE(IsInWordList("cd2", kList, false, true));
}

// A list written where a rule asks it ("..."_wl) is kept in engine bytes
// with its edges; a homonym number is stripped before the last byte is read.
TEST(WordList, WordListLiteralKeepsEngineBytesAndEdges) {
    // A constexpr reference can bind only to an object with static storage, so the object behind
    // the _wl literal outlives the statement and may be kept by reference.
    constexpr const TLiteralWordList& list = "<cuál><más><de>"_wl;
    // The accented letters must be in the engine's one-byte form. In the bytes of the source file
    // á could take more than one, and neither the search nor the last-byte test would fit the
    // words asked.
    static_assert(list.Text() == "<cuál><más><de>"_e);
    static_assert(!list.MayHold("x"));
    // Two uses of the same literal text yield one and the same object, so writing the list at
    // several places does not create a new one each time.
    static_assert(&"<de>"_wl == &"<de>"_wl);
    EXPECT_TRUE(IsInWordList("más"_e, list));
    EXPECT_FALSE(IsInWordList("mas", list));
    EXPECT_TRUE(IsInWordList("de1", list, false, true));
    // Both digits go, not just the last: "cuál12" becomes "cuál". With one digit left the word
    // would end in "1" and not be found.
    EXPECT_TRUE(IsInWordList("cuál12"_e, list, false, true));
    EXPECT_FALSE(IsInWordList("de1", list));
    // After stripping, "d" is left. It begins the entry de but is not the whole of it, so a shared
    // first byte does not make a member.
    EXPECT_FALSE(IsInWordList("d1", list, false, true));
    EXPECT_TRUE(IsInWordList("DE", list, true));
}

// A search that ignores case looks for brackets in the lowered key: no byte
// lowers to a bracket, and the brackets stay themselves.
TEST(WordList, LoweringNeitherMakesNorRemovesBrackets) {
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end. The cast to char may give negative values for the upper half, which the lowering has to
    // handle too.
    for (int b = 0; b < 256; ++b) {
        const char ch = static_cast<char>(b);
        const char lowered = LoCaseCharCP1250(ch);
        // The equality covers both directions: a bracket must stay a bracket, and no other byte
        // may become one. If either failed, looking for brackets after lowering would classify a
        // key differently from the original text.
        EXPECT_EQ(lowered == '<' || lowered == '>', ch == '<' || ch == '>') << "byte " << b;
    }
}

// A list in writable static storage is no literal: rewritten in place, it
// answers by what it holds now.
TEST(WordList, StaticBufferRewrittenAnswersByItsNewWords) {
    // An array, not a pointer to a literal: the bytes are writable but have static storage.
    // Lifetime alone therefore does not show that a list cannot change.
    static char buffer[] = "<alfa><beta><gamma><delta><epsilon><zeta><eta><theta><dormir>";
    const std::string_view list(buffer);
    EXPECT_TRUE(IsInWordList("dormir", list));
    EXPECT_TRUE(IsInWordList("DORMIR", list, true));
    // The view keeps its address and length while 8 bytes below it change. The terminating zero is
    // not touched, since the write ends at list.size().
    std::memcpy(buffer + list.size() - 8, "<morir>>", 8);
    EXPECT_FALSE(IsInWordList("dormir", list));
    EXPECT_FALSE(IsInWordList("DORMIR", list, true));
    EXPECT_TRUE(IsInWordList("morir", list));
    static char shortBuffer[] = "<that><this>";
    const std::string_view shortList(shortBuffer);
    EXPECT_TRUE(IsInWordList("this", shortList));
    // Offset 7 is the first letter of the second word: <that> takes bytes 0 to 5 and the next "<"
    // is byte 6. The 12-byte list checks the same rule for short lists.
    std::memcpy(shortBuffer + 7, "thus", 4);
    EXPECT_FALSE(IsInWordList("this", shortList));
    EXPECT_TRUE(IsInWordList("thus", shortList));
}

TEST(WordList, ManyLongListsAtOnceKeepTheirOwnWords) {
    // More lists than are kept read at a time: each still answers by its
    // own words, also when asked again after the others.
    std::vector<std::string> lists;
    for (int i = 0; i < 3000; ++i)
        lists.push_back("<alfa><beta><gamma><delta><epsilon><zeta><eta><w" + std::to_string(i) +
                        ">");
    // In the first pass a list is asked soon after it is read. In the second, thousands of others
    // have come between, so a reading that was displaced must be rebuilt from the right text.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < static_cast<int>(lists.size()); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(IsInWordList("w" + std::to_string(i), lists[i]));
            ASSERT_TRUE(IsInWordList("W" + std::to_string(i), lists[i], true));
            // The word asked is the own word of the next list. If two neighbours were mixed up in
            // the store of readings, this would come out true.
            ASSERT_FALSE(IsInWordList("w" + std::to_string(i + 1), lists[i]));
        }
    }
}

TEST(WordList, OneBracketedWordAnswersAsItsList) {
    // The words serve both as question and as item, so every pair is tried. The brackets inside
    // some show that plain equality is not enough: "b" is found in <a<b> and in <a><b>.
    const std::vector<std::string_view> words = {"nie", "NIE", "nie1", "Nie12", "", "1", "a<b",
                                                 "b", "a><b", "żółw"_e, "ŻÓŁW"_e, "<", ">"};
    for (std::string_view word : words) {
        for (std::string_view item : words) {
            for (int options = 0; options < 4; ++options) {
                const bool ignoreCase = (options & 1) != 0, stripDigits = (options & 2) != 0;
                SCOPED_TRACE(std::string(word) + " in <" + std::string(item) + "> " +
                             std::to_string(options));
                const std::string list = "<" + std::string(item) + ">";
                EXPECT_EQ(IsBracketedWord(word, item, ignoreCase, stripDigits),
                          plainInWordList(word, list, ignoreCase, stripDigits));
            }
        }
    }
}

TEST(WordList, CommaListMembership) {
    struct Row {
        const char* name;
        std::string_view item, list;
        bool expected;
    };
    // An empty item exists where the list is empty, begins or ends with a comma, or has two commas
    // in a row. A match must touch a comma or the end of the list on both sides: "a,j" does occur
    // in "la,ja,ia", but an l stands before it.
    const std::vector<Row> rows = {
        {"middle item", "ja", "la,ja,ia", true},
        {"first item", "la", "la,ja,ia", true},
        {"last item", "ia", "la,ja,ia", true},
        {"part of an item", "a", "la,ja,ia", false},
        {"a blank belongs to the item", "ja", "la, ja", false},
        {"case counts", "LA", "la,ja", false},
        {"empty item in an empty list", "", "", true},
        {"empty item in a list with an empty item", "", "la,,ja", true},
        {"empty item in a list without one", "", "la,ja", false},
        {"empty item before the first comma", "", ",la", true},
        {"empty item after the last comma", "", "la,", true},
        {"an item with a comma spans items", "ja,ia", "la,ja,ia", true},
        {"a span must end at a comma", "a,j", "la,ja,ia", false},
        {"found after earlier partial occurrences", "aa", "aaa,baab,aa", true},
        {"partial occurrences only", "aa", "aaa,baab", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(IsInCommaList(r.item, r.list), r.expected);
    }
}

TEST(WordList, AffixTests) {
    // The affix is longer than the word here, so the length has to be compared first. Counting
    // back two bytes from the end of a one-byte word would leave the text.
    EXPECT_FALSE(EndsWith("a", "la", true));
    EXPECT_TRUE(EndsWith("casa", "", true));
    EXPECT_TRUE(StartsWith("", "", true));
    EXPECT_FALSE(StartsWith("Casa", "ca", true));
    EXPECT_TRUE(StartsWith("Casa", "ca", false));
    // Ś, Ł and Ć lie above the ASCII range, so this passes only if lowering uses the engine's
    // letter table. An ASCII-only one would leave them as they are.
    EXPECT_TRUE(EndsWith("MIŁOŚĆ"_e, "łość"_e, false));
    EXPECT_FALSE(EndsWith("MIŁOŚĆ"_e, "łość"_e, true));
}

TEST(WordList, ItemListScans) {
    struct Row {
        const char* name;
        std::string_view s, items;
        bool caseSensitive, starts, ends;
    };
    // Empty items are not treated alike at the two ends: a leading comma makes one, which fits
    // every word, while a trailing comma makes none. IsInCommaList reads "la," differently and
    // does find an empty item after the comma.
    const std::vector<Row> rows = {
        {"empty first item hits every word", "casa", ",la", true, true, true},
        {"trailing comma adds no empty item", "casa", "la,", true, false, false},
        {"trailing comma keeps the item", "lasa", "la,", true, true, false},
        {"empty list never hits", "casa", "", true, false, false},
        {"later item hits", "casa", "xx,sa,ca", true, true, true},
        {"case-insensitive", "CASA", "ca,sa", false, true, true},
        {"case-sensitive", "CASA", "ca,sa", true, false, false},
        {"item longer than the word", "la", "lala", true, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // One row feeds both directions. "casa" with "xx,sa,ca" begins with the third item and
        // ends with the second, so the scan has to go on after a miss.
        EXPECT_EQ(StartsWithAny(r.s, r.items, r.caseSensitive), r.starts);
        EXPECT_EQ(EndsWithAny(r.s, r.items, r.caseSensitive), r.ends);
    }
}

// The edge bytes are the lowered last (first) bytes of the patterns; an
// empty pattern or item lets every word through.
TEST(WordList, EdgeBytesOfRulesAndItems) {
    struct Row {
        const char* name;
        std::string_view list;
        bool rules, atStart;
        std::string_view edges;  // "" with all: every byte
        bool all;
    };
    // Patterns count, not replacements: "a=xyz" gives just a. For endings, "ANTE=ar" contributes e
    // and "Ś=" contributes ś, both lowered. An empty list gives an empty set, so no word passes,
    // whereas an empty pattern opens the set to every byte.
    const std::vector<Row> rows = {
        {"rule endings lowered", "ANTE=ar,ión=r,Ś=,ąc=x"_e, true, false, "enśc"_e, false},
        {"rule beginnings", "anti-=,Re=,ż=z"_e, true, true, "arż"_e, false},
        {"replacement does not count", "a=xyz"_e, true, false, "a", false},
        {"empty pattern hits every word", "z=ces,=es"_e, true, false, "", true},
        {"empty rule list", "", true, false, "", false},
        {"items", "łby,MY,cie"_e, false, false, "yye"_e, false},
        {"item beginnings", "łby,MY"_e, false, true, "łm"_e, false},
        {"empty item", ",la", false, false, "", true},
        {"trailing comma adds no empty item", "la,", false, false, "a", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const CharSet got = r.rules ? RuleEdgeBytes(r.list, r.atStart) : ItemEdgeBytes(r.list, r.atStart);
        // For these rows the edges field is left empty and says nothing. The full set is tested
        // directly, since a string that lists all bytes would be unwieldy.
        if (r.all) {
            EXPECT_TRUE(got.all());
        } else {
            EXPECT_EQ(got, set(r.edges));
        }
    }
    // No word whose lowered edge is outside the set is hit by a rule, and
    // a word of every edge in it is hit by some plain word.
    const std::string_view rules = "ANTE=ar,ión=r,Ś="_e;
    const CharSet edges = RuleEdgeBytes(rules, false);
    // Checks the promise callers depend on: a byte outside the set rules out a hit, even with case
    // ignored. The reverse is not claimed, as "abe" ends in e, an edge of ANTE, and yet no rule
    // fits it.
    for (int b = 1; b < 256; ++b) {
        const char last = static_cast<char>(b);
        const std::string word = std::string("ab") + last;
        std::string res;
        if (!edges[ByteIndex(LoCaseCharCP1250(last))]) {
            EXPECT_FALSE(ApplySuffixRules(word, rules, res, false)) << b;
        }
    }
    std::string res;
    // With the next line, shows that words whose edge is in the set are hit: ś through the pattern
    // Ś and E through ANTE, both by ignoring case.
    EXPECT_TRUE(ApplySuffixRules("piś"_e, rules, res, false));
    EXPECT_TRUE(ApplySuffixRules("canTE", rules, res, false));
}

TEST(WordList, RemoveAffixTakesTheFirstHitOnly) {
    struct Row {
        const char* name;
        std::string_view s, items;
        bool caseSensitive;
        std::string_view prefixRemoved, suffixRemoved;
    };
    // Items are tried in list order and the first that fits ends the search, so "nad" wins over
    // the longer "nadprzy". An empty item in front fits at once and removes nothing, which keeps
    // "do" and "om" from being tried.
    const std::vector<Row> rows = {
        {"first hit wins over a longer one", "nadprzyrodzony"_e, "nad,nadprzy", true,
         "przyrodzony", "nadprzyrodzony"_e},
        {"suffix list", "czytając"_e, "ąc,jąc"_e, true, "czytając"_e, "czytaj"},
        {"no hit keeps the word", "dom", "x,y", true, "dom", "dom"},
        {"empty item removes nothing", "dom", ",do,om", true, "dom", "dom"},
        {"case-insensitive removal", "DOMEK", "do,ek", false, "MEK", "DOM"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The marker must be gone afterwards even without a hit, because these functions then copy
        // the word into the result. The rule functions further down behave differently and leave
        // the result alone on a miss.
        std::string res = "preset";
        RemovePrefixAny(r.s, r.items, r.caseSensitive, res);
        EXPECT_EQ(res, r.prefixRemoved);
        res = "preset";
        RemoveSuffixAny(r.s, r.items, r.caseSensitive, res);
        EXPECT_EQ(res, r.suffixRemoved);
    }
}

TEST(WordList, RemoveAffixIntoItsOwnInput) {
    std::string word("przeczytać"_e);
    // The input is a view of the very string that receives the result. The rest of the word has to
    // be taken out before the string is overwritten, or the view would read changed bytes.
    RemovePrefixAny(word, "prze,za", true, word);
    EXPECT_EQ(word, "czytać"_e);
    // The order of the items decides what is left: "ać" comes first and gives "czyt", while "ć" in
    // front would have left "czyta".
    RemoveSuffixAny(word, "ać,ć"_e, true, word);
    EXPECT_EQ(word, "czyt");
}

TEST(WordList, EndingAfterASetOfBytes) {
    const CharSet vowels = set("aeiou");
    struct Row {
        const char* name;
        std::string_view s, items;
        bool expected;
    };
    // Two conditions must hold for the same item: the word ends with it, and a byte of the set
    // stands right before it. "cosma" fails for "ma", preceded by s, but succeeds for "sma",
    // preceded by o. An empty item moves the second condition to the last byte.
    const std::vector<Row> rows = {
        {"byte before is in the set", "casa", "sa", true},
        {"byte before is not in the set", "cosma", "ma", false},
        {"item as long as the word has no byte before", "sa", "sa", false},
        {"second item hits", "cosma", "ma,sma", true},
        {"empty item tests the last byte", "casa", ",x", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EndsWithAnyAfterSet(r.s, vowels, r.items, true), r.expected);
    }
    // No case argument is passed here, and "SA" still fits "sa". In the next call the suffix fills
    // the whole word, so there is no byte before it to test and the answer is false.
    EXPECT_TRUE(EndsWithAfterSet("caSA", vowels, "sa"));
    EXPECT_FALSE(EndsWithAfterSet("sa", vowels, "sa"));
}

// ---------------------------------------------------------------------------
// Rule lists

constexpr std::string_view kAdjective = "ko=ki,go=gi,lo=li,io=i,o=y";

// The table above relies on its order: "polsko" fits both ko=ki and o=y, and the earlier rule
// gives "polski". With o=y first it would become "polsky", so specific endings must precede
// general ones.
TEST(RuleList, SuffixRules) {
    struct Row {
        const char* name;
        std::string_view s, rules;
        bool caseSensitive, hit;
        std::string_view res;
    };
    // A pattern runs to the next "=", even past commas, so "ab,cd=x" is one rule with the pattern
    // "ab,cd". A replacement runs from there to the next comma and may itself hold "=". A miss
    // returns false and leaves the result untouched.
    const std::vector<Row> rows = {
        {"first pattern", "polsko", kAdjective, true, true, "polski"},
        {"fifth pattern after four misses", "nowo", kAdjective, true, true, "nowy"},
        {"earlier pattern wins over a later one", "drogo", kAdjective, true, true, "drogi"},
        {"no rule keeps the preset", "ten", kAdjective, true, false, "preset"},
        {"replacement deletes the ending", "jakiś"_e, "ś=,że=,ż=,kolwiek="_e, true, true,
         "jaki"},
        {"later empty replacement", "ktokolwiek", "ś=,że=,ż=,kolwiek="_e, true, true, "kto"},
        {"y loses the y", "miły"_e, "ki=kość,li=lość,gi=gość,i=ość,y=ość,=ość"_e, true, true,
         "miłość"_e},
        {"empty pattern appends to the whole word", "szary",
         "ki=kość,li=lość,gi=gość,i=ość,=ość"_e, true, true, "szaryość"_e},
        {"empty pattern hits the empty word", "", "=x", true, true, "x"},
        {"stem keeps its case, replacement as written", "POLSKO", "ko=ki", false, true,
         "POLSki"},
        {"case-sensitive miss", "POLSKO", "ko=ki", true, false, "preset"},
        {"rule without = swallows the next rule", "xcd", "ab,cd=x", true, false, "preset"},
        {"swallowed pattern matches as a whole", "zab,cd", "ab,cd=x", true, true, "zx"},
        {"replacement may hold =", "ab", "b=c=d", true, true, "ac=d"},
        {"missing = at the end gives an empty replacement", "casa", "x=y,sa", true, true,
         "ca"},
        {"empty rule list", "casa", "", true, false, "preset"},
    };
    // A long table is read into its rules once and tried after; rules
    // that hit nothing in front leave the answers as they are.
    const std::string padding = "qqqqqqqq=a,wwwwwwww=b,";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string res = "preset";
        EXPECT_EQ(ApplySuffixRules(r.s, r.rules, res, r.caseSensitive), r.hit);
        EXPECT_EQ(res, r.res);
        res = "preset";
        // The padding ends with a comma so that the next rule starts cleanly. With the empty list
        // of the last row that comma stands at the very end, and it must not count as an empty
        // pattern, which would hit every word.
        EXPECT_EQ(ApplySuffixRules(r.s, padding + std::string(r.rules), res, r.caseSensitive),
                  r.hit);
        EXPECT_EQ(res, r.res);
    }
}

TEST(RuleList, LongTableReadAgainWhenItsBufferHoldsAnother) {
    std::string rules = "qqqqqqqq=a,wwwwwwww=b,ko=ki";
    std::string res;
    EXPECT_TRUE(ApplySuffixRules("polsko", rules, res));
    EXPECT_EQ(res, "polski");
    // Only the replacement of the last rule changes, by one byte in place. Pattern, address and
    // length are as before, so a store that compared less than the whole text would still give
    // "polski".
    rules.back() = 'a';
    EXPECT_TRUE(ApplySuffixRules("polsko", rules, res));
    EXPECT_EQ(res, "polska");
    // Now the pattern changes too: the last 5 bytes become o=y,x. "polsko" loses just its o and
    // gets y. The closing x is a pattern without "=", which does not fit the word.
    rules.replace(rules.size() - 5, 5, "o=y,x");
    EXPECT_TRUE(ApplySuffixRules("polsko", rules, res));
    EXPECT_EQ(res, "polsky");
}

// The rules of a table by their definition: the pattern runs to the next
// '=', the replacement from there to the next ','.
std::vector<std::pair<std::string, std::string>> plainRules(std::string_view rules) {
    std::vector<std::pair<std::string, std::string>> out;
    constexpr auto npos = std::string_view::npos;
    std::size_t from = 0;
    // A comma at the very end sets from to the size and stops the loop, so no empty rule is added.
    // A leading "=" still gives one: "=x" has an empty pattern.
    while (from < rules.size()) {
        const std::size_t eq = rules.find('=', from);
        // The comma is looked for after the "=", not from the start of the rule. This makes commas
        // ahead of "=" part of the pattern.
        const std::size_t comma = eq == npos ? npos : rules.find(',', eq + 1);
        // This is a length and not a position, as substr takes it: in "ab=xy,c=d" the "=" is at 2
        // and the comma at 5, so 5 - 2 - 1 = 2 bytes are taken.
        const std::size_t end = comma == npos ? npos : comma - eq - 1;
        // Without "=" the whole rest of the text is the pattern and the replacement is empty. In
        // that case comma is npos as well, so the loop ends after this rule.
        out.emplace_back(rules.substr(from, eq == npos ? npos : eq - from),
                         eq == npos ? "" : rules.substr(eq + 1, end));
        if (comma == npos) break;
        from = comma + 1;
    }
    return out;
}

TEST(RuleList, TablesAnswerAsTheirTextInOneBuffer) {
    // Tables of every length written in turn into one buffer, so one
    // address holds many tables; the first rule that fits wins.
    const std::vector<std::string_view> pieces = {"a", "o",  "O",    "ko",   "ki",
                                                  "=", ",", "ł"_e, "Ł"_e, ""};
    std::uint32_t seed = 777;
    const auto next = [&](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const std::vector<std::string_view> words = {"polsko", "POLSKO", "miły"_e, "MIŁO"_e,
                                                 "a",      "",       "ko",       "ok"};
    std::string buffer;
    // At most 39 pieces of at most two bytes make 78 bytes, well within the reserve. The buffer
    // therefore stays in place while its tables change.
    buffer.reserve(256);
    const char* const place = buffer.data();
    for (int round = 0; round < 3000; ++round) {
        std::string rules;
        for (std::uint32_t i = next(40); i > 0; --i)
            rules += pieces[next(static_cast<std::uint32_t>(pieces.size()))];
        buffer.assign(rules);
        ASSERT_EQ(buffer.data(), place);
        // Parsed once from the bytes now in the buffer and then used as the reference for suffix
        // rules, prefix rules and whole-key lookup alike.
        const auto table = plainRules(buffer);
        SCOPED_TRACE("rules \"" + buffer + "\"");
        for (std::string_view word : words) {
            SCOPED_TRACE("word \"" + std::string(word) + "\"");
            for (bool caseSensitive : {true, false}) {
                std::string expected = "preset", got = "preset";
                bool hit = false;
                // The pairs keep the order of the text, and the break after the first fit gives it
                // precedence, as the tested functions must.
                for (const auto& [pattern, replacement] : table) {
                    if (!EndsWith(word, pattern, caseSensitive)) continue;
                    // The cut goes by the pattern's length and not by its bytes, so with case
                    // ignored the stem keeps its capitals: "POLSKO" with ko=ki gives "POLSki".
                    expected = word.substr(0, word.size() - pattern.size());
                    expected += replacement;
                    hit = true;
                    break;
                }
                EXPECT_EQ(ApplySuffixRules(word, buffer, got, caseSensitive), hit);
                EXPECT_EQ(got, expected);
            }
            std::string expected = "preset", got = "preset";
            bool hit = false;
            for (const auto& [pattern, replacement] : table) {
                // No case switch is used for beginnings, because ApplyPrefixRules has none and
                // compares the bytes as they are.
                if (!StartsWith(word, pattern)) continue;
                expected = replacement + std::string(word.substr(pattern.size()));
                hit = true;
                break;
            }
            EXPECT_EQ(ApplyPrefixRules(word, buffer, got), hit);
            EXPECT_EQ(got, expected);
            // Both strings are set back to the marker. Otherwise the result of the prefix rules
            // would still be there and a lookup without a hit could not be told from one that
            // wrote.
            expected = got = "preset";
            hit = false;
            for (const auto& [pattern, replacement] : table) {
                // A lookup needs the whole word to equal the pattern, so an empty pattern fits
                // just the empty word here, while it fits every word as a prefix or suffix.
                if (pattern != word) continue;
                expected = replacement;
                hit = true;
                break;
            }
            EXPECT_EQ(LookupRule(word, buffer, got), hit);
            EXPECT_EQ(got, expected);
        }
    }
}

TEST(RuleList, PrefixRules) {
    struct Row {
        const char* name;
        std::string_view s, rules;
        bool hit;
        std::string_view res;
    };
    // The replacement takes the place of the matched beginning: "desatar" loses "des" and gets "a"
    // in front of "atar". "decir" misses the first rule, as its third letter is c, and goes on to
    // de=e.
    const std::vector<Row> rows = {
        {"first hit", "desatar", "des=a,de=e", true, "aatar"},
        {"second rule", "decir", "des=a,de=e", true, "ecir"},
        {"empty pattern prepends", "hacer", "=re", true, "rehacer"},
        {"always case-sensitive", "Desatar", "des=a", false, "preset"},
        {"no hit", "hacer", "des=a", false, "preset"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string res = "preset";
        EXPECT_EQ(ApplyPrefixRules(r.s, r.rules, res), r.hit);
        EXPECT_EQ(res, r.res);
    }
}

TEST(RuleList, LookupTakesWholeKeysOnly) {
    struct Row {
        const char* name;
        std::string_view key;
        bool hit;
        std::string_view value;
    };
    // The text of a key must be met in full and in the same case. The value is written on a hit
    // alone, so a caller may put a default into it before the call.
    const std::vector<Row> rows = {
        {"second key", "ten", true, "ci"},
        {"first key", "wszystek", true, "wszyscy"},
        {"prefix of a key", "te", false, "preset"},
        {"case counts", "Ten", false, "preset"},
        {"empty key", "", false, "preset"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string value = "preset";
        EXPECT_EQ(LookupRule(r.key, "wszystek=wszyscy,ten=ci", value), r.hit);
        EXPECT_EQ(value, r.value);
    }
}

TEST(RuleList, ResultMayBeTheInput) {
    std::string word = "polsko";
    // Word is read and written by the same call. The stem must be saved before the replacement is
    // stored. The prefix case below also grows from 5 to 7 bytes, so writing from the front would
    // run over letters not yet read.
    EXPECT_TRUE(ApplySuffixRules(word, kAdjective, word));
    EXPECT_EQ(word, "polski");
    word = "hacer";
    EXPECT_TRUE(ApplyPrefixRules(word, "=re", word));
    EXPECT_EQ(word, "rehacer");
}

TEST(RuleList, RightmostWindowRewritten) {
    struct Row {
        const char* name;
        std::string_view s, rules;
        int n;
        bool hit;
        std::string_view res;
    };
    // A window of n bytes moves from the end of the word to its start, and the first one equal to
    // a pattern is replaced, once. "abab" with width 2 becomes "abx", not "xx". A width of 0 or
    // one wider than the word gives no hit, even with an empty pattern.
    const std::vector<Row> rows = {
        {"last o of the word", "stopa", "o=ó"_e, 1, true, "stópa"_e},
        {"rightmost of two", "kotoł"_e, "o=ó"_e, 1, true, "kotół"_e},
        {"ę to ą", "ręka"_e, "ę=ą"_e, 1, true, "rąka"_e},
        {"no window matches", "dzban", "o=ó"_e, 1, false, "dzban"},
        {"window wider than the word", "o", "o=ó"_e, 2, false, "o"},
        {"two-byte window", "abab", "ab=x", 2, true, "abx"},
        {"no width", "stopa", "=x", 0, false, "stopa"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The function edits its argument, so a copy is needed. On a miss the word itself must
        // still be there.
        std::string s(r.s);
        EXPECT_EQ(ReplaceRightmostByRules(r.rules, r.n, s), r.hit);
        EXPECT_EQ(s, r.res);
    }
}

TEST(RuleList, ReplaceSuffix) {
    std::string s = "Casa";
    EXPECT_FALSE(ReplaceSuffix(s, "SA", "x", true));
    EXPECT_EQ(s, "Casa");
    EXPECT_TRUE(ReplaceSuffix(s, "SA", "x", false));
    EXPECT_EQ(s, "Cax");
    // An empty suffix fits at the end of any word, so the call appends. This is the way to add an
    // ending without a condition.
    EXPECT_TRUE(ReplaceSuffix(s, "", "!", true));
    EXPECT_EQ(s, "Cax!");
}

// ---------------------------------------------------------------------------
// Substrings and affixes

TEST(Substrings, SubstrAtAndContains) {
    // The position is that of the first byte of the part, counted from 1: in "casa" the s is byte
    // 3.
    EXPECT_TRUE(SubstrAt("sa", "casa", 3, true));
    EXPECT_FALSE(SubstrAt("sa", "casa", 2, true));
    EXPECT_FALSE(SubstrAt("sax", "casa", 3, true));
    EXPECT_TRUE(SubstrAt("SA", "casa", 3, false));
    // Position 9 is outside the word. A part with bytes in it cannot stand there, but the empty
    // one is accepted, so the length of the part is what counts in the next line.
    EXPECT_FALSE(SubstrAt("a", "casa", 9, true));
    EXPECT_TRUE(SubstrAt("", "casa", 9, true));
    EXPECT_TRUE(ContainsText("AS", "casa", false));
    EXPECT_FALSE(ContainsText("AS", "casa", true));
    // Unlike SubstrAt, a search for the empty text is answered with no. In a list of parts an
    // empty one is therefore passed over and does not make ContainsAnyOf true.
    EXPECT_FALSE(ContainsText("", "casa", true));
    EXPECT_TRUE(ContainsAnyOf("la casa", {"xx", "cas"}, true));
    EXPECT_FALSE(ContainsAnyOf("la casa", {"", "CAS"}, true));
    EXPECT_TRUE(ContainsAnyOf("la casa", {"", "CAS"}, false));
}

// A text is found where the needle occurs in it, both lowered when case is
// ignored: at either end, after a false start, in Polish capitals, in a
// short word and in a long text.
TEST(Substrings, ContainsAnswersAsTheTextSearched) {
    // Seventy filler bytes put the match far into the text. "aab" also needs a fresh start one
    // byte later: at the first a of "aaab" the third byte fails, and the match begins at the
    // second.
    const std::string longText = std::string(70, 'x') + "aaab.COM";
    const std::vector<std::string_view> texts = {"casa", "CASA", "aaab", "AAAB", "ŻÓŁW i żaba"_e,
                                                 "a", "", longText};
    // No empty part is listed, because find reports the empty text at position 0 while
    // ContainsText denies it. The comparison below would fail for such a row.
    const std::vector<std::string_view> subs = {"cas", "ASA", "casa", "casas", "aab", "AAB",
                                                "b", "żółw"_e, "ŻABA"_e, "Ł"_e, "a", "x",
                                                ".com", ".COM", "xa"};
    for (std::string_view text : texts) {
        for (std::string_view sub : subs) {
            SCOPED_TRACE(std::string(sub) + " in " + std::string(text));
            EXPECT_EQ(ContainsText(sub, text, true), text.find(sub) != std::string_view::npos);
            const bool folded = LowerCaseCP1250(text).find(LowerCaseCP1250(sub)) != std::string::npos;
            EXPECT_EQ(ContainsText(sub, text, false), folded);
        }
    }
}

TEST(Substrings, CountedCuts) {
    struct Row {
        int n;
        std::string_view right, dropRight, dropLeft;
    };
    // Counts are clamped to the word: a negative one acts as 0 and one beyond the length as the
    // whole word. Callers can thus pass a computed difference without testing it first.
    const std::vector<Row> rows = {
        {0, "", "casa", "casa"},  {1, "a", "cas", "asa"},  {4, "casa", "", ""},
        {9, "casa", "", ""},      {-2, "", "casa", "casa"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(RightStr("casa", r.n), r.right);
        EXPECT_EQ(DropRight("casa", r.n), r.dropRight);
        EXPECT_EQ(DropLeft("casa", r.n), r.dropLeft);
    }
}

TEST(Substrings, ProperPrefixRemoval) {
    // A proper prefix must leave at least one byte after it. This keeps WrapAfterPrefix from
    // turning a word that consists of the prefix alone into an empty one.
    EXPECT_FALSE(HasProperPrefix("prze", "prze"));
    EXPECT_TRUE(HasProperPrefix("przejść"_e, "prze"));
    std::string s("przejść"_e);
    EXPECT_TRUE(WrapAfterPrefix(s, "prze", ""));
    EXPECT_EQ(s, "jść"_e);
    s = "prze";
    EXPECT_FALSE(WrapAfterPrefix(s, "prze", ""));
    EXPECT_EQ(s, "prze");
    s = std::string("zajść"_e);
    // The third argument goes on both sides of what remains after the prefix, not in its place:
    // "zajść" loses "za" and "jść" gets a bar before and after.
    EXPECT_TRUE(WrapAfterPrefix(s, "za", "|"));
    EXPECT_EQ(s, "|jść|"_e);
}

TEST(Substrings, LastByteAndLastConsonant) {
    EXPECT_EQ(LastChar(""), '\0');
    EXPECT_EQ(LastChar("ab"), 'b');
    struct Row {
        std::string_view s;
        int pos;
    };
    // The result is a position from 1, and 0 stands for none found. "vaq" and "KOTA" give 0, so
    // neither v, q nor capitals count, and callers have to lower a word first if they want its
    // capitals considered.
    const std::vector<Row> rows = {
        {"", 0},        {"aeiou", 0}, {"kota", 3},        {"koń"_e, 3},
        {"bąź"_e, 3},   {"vaq", 0},   {"KOTA", 0},        {"maćie"_e, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.s));
        EXPECT_EQ(LastConsonantPos(r.s), r.pos);
    }
}

// ---------------------------------------------------------------------------
// Character sets on strings

TEST(CharSets, PositionsOutsideTheStringAreNoMembers) {
    const CharSet digits = set("0123456789");
    EXPECT_TRUE(CharAtInSet(digits, "a1", 2));
    EXPECT_FALSE(CharAtInSet(digits, "a1", 1));
    EXPECT_FALSE(CharAtInSet(digits, "a1", 0));
    EXPECT_FALSE(CharAtInSet(digits, "a1", 3));
    // Here the offset is relative to the last byte: 0 is the last, -1 the one before it. In "1a2"
    // the start is reached at -2, so -3 and 1 are both outside.
    EXPECT_TRUE(CharFromEndInSet(digits, "1a2", 0));
    EXPECT_FALSE(CharFromEndInSet(digits, "1a2", -1));
    EXPECT_TRUE(CharFromEndInSet(digits, "1a2", -2));
    EXPECT_FALSE(CharFromEndInSet(digits, "1a2", -3));
    EXPECT_FALSE(CharFromEndInSet(digits, "1a2", 1));
    EXPECT_FALSE(CharFromEndInSet(digits, "", 0));
}

TEST(CharSets, BytesAbove127AreLookedUpUnsigned) {
    const CharSet polish = set("ąę"_e);
    // The letter is passed as a char, whose value is negative where char is signed. It must be
    // converted to an unsigned byte before it can serve as an index.
    EXPECT_TRUE(CharInSet("ą"_e[0], polish));
    EXPECT_TRUE(CharInSet(0xB9, polish));
    // An int argument is checked for range and not cut to its low byte: 441 and -71 both share
    // their low 8 bits with 0xB9, yet neither is a member.
    EXPECT_FALSE(CharInSet(0xB9 + 256, polish));
    EXPECT_FALSE(CharInSet(-71, polish));
    EXPECT_TRUE(ContainsCharOf("rękę"_e, polish));
    EXPECT_EQ(CountCharsInSet("rękę"_e, polish), 2);
    EXPECT_EQ(StringFromSet(polish), "ąę"_e);
}

TEST(CharSets, StringFromSetIsAscendingWithoutByteZero) {
    CharSet s = set("zab");
    // Byte 0 is put in to show that it is left out of the text, and 255 to show that the upper end
    // of the range is reached and comes last.
    s.set(0);
    s.set(255);
    EXPECT_EQ(StringFromSet(s), std::string("abz\xFF"));
}

TEST(CharSets, VowelGroups) {
    struct Row {
        std::string_view s;
        int polish, spanish;
    };
    // A group is an unbroken run of vowels. "aguaúa" has a, ua and a in the Polish count, since ú
    // interrupts the run there, but a and uaúa in the Spanish one. The capital E of "Europa"
    // counts, and eu is one group.
    const std::vector<Row> rows = {
        {"", 0, 0},
        {"kot", 1, 1},
        {"piesek", 2, 2},
        {"będę"_e, 2, 0},         // ę is a Polish vowel only
        {"canción"_e, 2, 2},      // ó is a vowel in both
        {"aguaúa"_e, 3, 2},       // ú is a Spanish vowel only
        {"Europa", 3, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.s));
        EXPECT_EQ(CountVowelGroups(r.s, 4), r.polish);
        EXPECT_EQ(CountVowelGroups(r.s, 6), r.spanish);
        // The second argument selects the vowel set. For 0 and 1 the count is 0 whatever the word
        // holds.
        EXPECT_EQ(CountVowelGroups(r.s, 0), 0);
        EXPECT_EQ(CountVowelGroups(r.s, 1), 0);
    }
}

TEST(CharSets, DeleteAndTrim) {
    const CharSet marks = set(".,;");
    std::string s = ".a,b;";
    DeleteCharsInSet(s, marks);
    EXPECT_EQ(s, "ab");
    s = "a.b";
    DeleteCharsInSet(s, CharSet());
    EXPECT_EQ(s, "a.b");
    EXPECT_EQ(RemoveCharsInSet(",x.y;", marks), "xy");
    EXPECT_EQ(TrimLeftSet(".,a.b,", marks), "a.b,");
    EXPECT_EQ(TrimRightSet(".,a.b,", marks), ".,a.b");
    EXPECT_EQ(TrimSet(".,a.b,", marks), "a.b");
    // When every byte is a mark, both ends meet and the result is empty. The trimming has to stop
    // at the end of the text.
    EXPECT_EQ(TrimSet(".,;", marks), "");
}

TEST(CharSets, IntersectionAndUnionOfCaseStrings) {
    // The result follows the order of the first string and names a shared byte once: A occurs
    // twice in "1A2A3" but once in "A3".
    EXPECT_EQ(CommonChars("1A2A3", "A3B"), "A3");
    EXPECT_EQ(CommonChars("12", "AB"), "");
    EXPECT_TRUE(HaveCommonChar("12", "B2"));
    EXPECT_FALSE(HaveCommonChar("12", "AB"));
    EXPECT_FALSE(HaveCommonChar("", "AB"));
    struct Row {
        const char* name;
        std::string_view s, add;
        bool sorted;
        std::string_view expected;
    };
    // Bytes already present are skipped, also when they came from earlier in the added text, so
    // "22" adds a single 2. Sorting compares unsigned values. With signed ones ą would be negative
    // and land before the digit.
    const std::vector<Row> rows = {
        {"append in Add's order", "17", "A3", false, "17A3"},
        {"sorted keeps ascending", "17", "A3", true, "137A"},
        {"duplicates of Add added once", "1", "22", true, "12"},
        {"present bytes skipped", "123", "21", false, "123"},
        {"into an empty string", "", "C1B", true, "1BC"},
        {"high bytes sort unsigned", "1A", "ą"_e, true, "1Aą"_e},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MergeChars(r.s, r.add, r.sorted), r.expected);
    }
}

// ---------------------------------------------------------------------------
// Editing

TEST(Editing, ReplaceAll) {
    struct Row {
        const char* name;
        std::string_view s, oldText, newText, expected;
    };
    // Replacement goes on until the old text is gone: "aab" with ab to bba passes through "abba"
    // and "bbaba" to "bbbbaa". If the new text contains the old one this would not end, so then a
    // single pass is made and produced text is not searched again.
    const std::vector<Row> rows = {
        {"three blanks collapse to one", "a   b", "  ", " ", "a b"},
        {"every run of blanks collapses", "  a    b  ", "  ", " ", " a b "},
        {"Old in New: one pass", "aaa", "a", "aa", "aaaaaa"},
        {"Old in New: produced text not searched", "xab", "ab", "aab", "xaab"},
        {"empty Old", "abc", "", "x", "abc"},
        {"no occurrence", "abc", "d", "x", "abc"},
        {"replacement joins a new occurrence to the left", "aabb", "ab", "", ""},
        {"replacement creates an occurrence", "aab", "ab", "b", "b"},
        {"grows while occurrences move right", "aab", "ab", "bba", "bbbbaa"},
        {"digraph", "chico ch", "ch", "ć"_e, "ćico ć"_e},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ReplaceAll(r.s, r.oldText, r.newText), r.expected);
    }
}

TEST(Editing, ReplaceAllCollapsesALongRunQuickly) {
    // Each replacement removes one blank, so about 200,000 are needed. Moving the rest of the text
    // every time would shift some 20 thousand million bytes. No time is measured, so a slow method
    // would show as a long run and not as a failure.
    const std::string blanks(200000, ' ');
    EXPECT_EQ(ReplaceAll("a" + blanks + "b", "  ", " "), "a b");
}

TEST(Editing, RemoveAllOfItemsInOrder) {
    EXPECT_EQ(RemoveAllOf("xaybxa", {"xa", "y"}), "b");
    // The second item sees the text the first item left behind.
    EXPECT_EQ(RemoveAllOf("aabb", {"ab", "ab"}), "");
    // One item is removed in a single pass, so the "ab" that forms when its inner copy goes is
    // left. ReplaceAll with an empty new text removes that one too. To repeat a removal, the item
    // has to be listed again.
    EXPECT_EQ(RemoveAllOf("aabb", {"ab"}), "ab");
    EXPECT_EQ(RemoveAllOf("abc", {""}), "abc");
}

TEST(Editing, RemoveBracketed) {
    struct Row {
        const char* name;
        std::string_view s, open, expected;
    };
    // A span ends at the first closing byte, so "a(b(x)d)e" loses "(b(x)" and keeps the rest. An
    // opener without a closing one takes everything to the end. A byte that has no partner opens
    // nothing, even when the caller's set contains it.
    const std::vector<Row> rows = {
        {"brackets do not nest", "a(b(x)d)e", "(", "ad)e"},
        {"several spans", "a(b)c(d)e", "(", "ace"},
        {"unclosed span runs to the end", "ab(cd", "(", "ab"},
        {"only the given openers", "a(b)[c]", "[", "a(b)"},
        {"several openers", "a(b)<c>{d}e", "(<{", "ae"},
        {"byte without partner is kept", "a|b)", "|", "a|b)"},
        {"closing bracket alone is kept", "a)b", "(", "a)b"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string s(r.s);
        RemoveBracketed(s, set(r.open));
        EXPECT_EQ(s, r.expected);
    }
}

TEST(Editing, RemoveFromMarker) {
    struct Row {
        const char* name;
        std::string_view s, marker;
        bool toDelimiter;
        std::string_view expected;
    };
    // With the flag off, everything from the first marker on is dropped. With it on, a marker goes
    // together with the bytes up to the next blank, and that blank stays, which explains the two
    // blanks in "a  c ".
    const std::vector<Row> rows = {
        {"cut at the first marker", "casa *5 x", "*", false, "casa "},
        {"every marked word up to the blank", "a #b c #d", "#", true, "a  c "},
        {"marker at the end", "ab#", "#", true, "ab"},
        {"no marker", "abc", "#", true, "abc"},
        {"empty marker", "abc", "", true, "abc"},
        {"marker needs all its bytes", "a#x#b c", "##", true, "a#x#b c"},
        {"marker right after a marker", "##x ", "#", true, " "},
        {"two-byte marker with its word", "a#$x#$y b", "#$", true, "a b"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RemoveFromMarker(r.s, r.marker, r.toDelimiter), r.expected);
    }
    // The set form takes any one of the bytes as a marker, so "$2" and "*3" both go in one call.
    EXPECT_EQ(RemoveFromSetChar("kot$2 pies*3 x", set("$*"), true), "kot pies x");
    EXPECT_EQ(RemoveFromSetChar("kot$2 pies*3 x", set("$*"), false), "kot");
    EXPECT_EQ(RemoveFromSetChar("kot", set("$*"), false), "kot");
}

TEST(Editing, ClosingBrackets) {
    EXPECT_EQ(ClosingBracket('('), ')');
    EXPECT_EQ(ClosingBracket('<'), '>');
    EXPECT_EQ(ClosingBracket('['), ']');
    EXPECT_EQ(ClosingBracket('{'), '}');
    // A blank is the answer for bytes that open nothing. Callers have to read it as "no partner"
    // and not as a bracket to search for.
    EXPECT_EQ(ClosingBracket(')'), ' ');
    EXPECT_EQ(ClosingBracket('a'), ' ');
}

TEST(Editing, StripTrailingDigits) {
    struct Row {
        std::string_view s, expected;
    };
    // Digits come off the end until a letter or the first byte is reached, so a nonempty word does
    // not become empty: "12" gives "1" and "7" stays. Digits inside a word, as in "a1b", are kept.
    const std::vector<Row> rows = {
        {"12", "1"}, {"banco2", "banco"}, {"", ""}, {"nie1", "nie"},
        {"który06"_e, "który"_e}, {"7", "7"}, {"a1b", "a1b"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.s));
        EXPECT_EQ(StripTrailingDigits(r.s), r.expected);
    }
}

// ---------------------------------------------------------------------------
// Splitting and scanning

TEST(Scanning, SkipRoutines) {
    const CharSet blanks = set(" ");
    struct Row {
        const char* name;
        // The three skip functions share this signature, so a row can name the one it tests. The
        // position is passed by reference and is a result as well as an input.
        bool (*skip)(std::string_view, int&, const CharSet&, bool);
        std::string_view s;
        int pos;
        bool backward, result;
        int endPos;
    };
    // True means that the position stopped on a byte of the text. Running off gives false with
    // size + 1 going forward and 0 going backward. A start outside the text gives false and stays
    // as it was, so a repeated call after the end does no harm.
    const std::vector<Row> rows = {
        {"while: over blanks", SkipWhileInSet, "  ab", 1, false, true, 3},
        {"while: runs off the end", SkipWhileInSet, "ab  ", 3, false, false, 5},
        {"while: backward off the start", SkipWhileInSet, "  ab", 2, true, false, 0},
        {"while: backward", SkipWhileInSet, "ab  ", 4, true, true, 2},
        {"while: position 0 left alone", SkipWhileInSet, "  ab", 0, false, false, 0},
        {"while: negative position left alone", SkipWhileInSet, "ab", -3, false, false, -3},
        {"while: past the end", SkipWhileInSet, "ab", 7, false, false, 7},
        {"until: to a blank", SkipUntilInSet, "ab cd", 1, false, true, 3},
        {"until: none left", SkipUntilInSet, "abcd", 2, false, false, 5},
        {"until: position 0", SkipUntilInSet, "ab cd", 0, false, false, 0},
        {"until: backward", SkipUntilInSet, "ab cd", 5, true, true, 3},
        {"to and over", SkipToAndOverSet, "ab  cd", 1, false, true, 5},
        {"to and over: no blank", SkipToAndOverSet, "abcd", 1, false, false, 5},
        {"to and over: blanks to the end", SkipToAndOverSet, "ab  ", 1, false, false, 5},
        {"to and over: backward", SkipToAndOverSet, "ab  cd", 6, true, true, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        int pos = r.pos;
        EXPECT_EQ(r.skip(r.s, pos, blanks, r.backward), r.result);
        EXPECT_EQ(pos, r.endPos);
    }
}

TEST(Scanning, NextTokenWalksAText) {
    const CharSet delims = set(",;");
    const std::string_view text = ",, uno ;dos,,tres ";
    std::vector<std::string> tokens;
    // Callers set start once, and the function moves it to the beginning of the token it finds.
    // What stop holds on entry does not matter.
    int start = 1, stop = 0;
    // Ten rounds are more than the three tokens and the final empty one need. Should stop fail to
    // advance, the test ends with a failure and does not hang.
    for (int guard = 0; guard < 10; ++guard) {
        std::string token = "stale";
        NextToken(text, start, stop, delims, token);
        // Equal positions are the end signal, not an empty token as such. The token must have been
        // cleared by then, as the marker word would show.
        if (start == stop) {
            EXPECT_EQ(token, "");
            break;
        }
        tokens.push_back(token);
        // The next search begins where the last token stopped. The delimiters there, and the
        // blanks around words although they are not in the set, are passed over by the function
        // itself.
        start = stop;
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"uno", "dos", "tres"}));
    EXPECT_EQ(start, static_cast<int>(text.size()) + 1);
}

TEST(Scanning, NextTokenOutsideTheText) {
    const CharSet delims = set(",");
    std::string token = "stale";
    int start = 0, stop = 9;
    NextToken("a,b", start, stop, delims, token);
    EXPECT_EQ(token, "");
    // The old value 9 has to be replaced by start. Otherwise a loop that ends on equal positions
    // would go on after a start outside the text.
    EXPECT_EQ(stop, 0);
    start = 20;
    NextToken("a,b", start, stop, delims, token);
    EXPECT_EQ(token, "");
    EXPECT_EQ(stop, 20);
}

TEST(Scanning, SecondToken) {
    const CharSet blankStar = set(" *");
    struct Row {
        std::string_view s, expected;
    };
    // A run of set bytes counts as one separator, so the blank and star in "być *5" do not enclose
    // an empty token. Leading ones are skipped: in " **x y" the first token is x.
    const std::vector<Row> rows = {
        {"być *5"_e, "5"},   {"być *59 $2"_e, "59"}, {"być"_e, ""}, {"być "_e, ""},
        {" **x y", "y"},     {"", ""},               {"a b c", "b"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.s));
        EXPECT_EQ(SecondToken(r.s, blankStar), r.expected);
    }
}

TEST(Scanning, TextBeforeAndCopyUntil) {
    const CharSet marks = set("#,");
    // The text is cut at the first mark and then trimmed. The second call, which has no mark in
    // its text, shows that tabs and line ends are trimmed as well as blanks.
    EXPECT_EQ(TextBeforeSet("  casa,b ", marks), "casa");
    EXPECT_EQ(TextBeforeSet("\t casa \r\n", marks), "casa");
    EXPECT_EQ(TextBeforeSet("#x", marks), "");
    std::string res = "stale";
    // The copy starts at byte 4, the c, and the flag decides whether the mark that ends it is
    // included. Without a further mark it runs to the end of the text, and from beyond the end it
    // yields an empty result.
    CopyUntilSet("ab,cd#e", marks, 4, false, res);
    EXPECT_EQ(res, "cd");
    CopyUntilSet("ab,cd#e", marks, 4, true, res);
    EXPECT_EQ(res, "cd#");
    CopyUntilSet("ab,cd#e", marks, 7, true, res);
    EXPECT_EQ(res, "e");
    CopyUntilSet("ab", marks, 9, true, res);
    EXPECT_EQ(res, "");
}

TEST(Scanning, Splits) {
    std::string left, right;
    // Only the first separator divides the text. The flag tells which side keeps it, so left and
    // right joined give the input again in both cases. If it does not occur, everything goes to
    // the left.
    SplitAt("uno, dos, tres", ", ", left, right, false);
    EXPECT_EQ(left, "uno");
    EXPECT_EQ(right, ", dos, tres");
    SplitAt("uno, dos, tres", ", ", left, right, true);
    EXPECT_EQ(left, "uno, ");
    EXPECT_EQ(right, "dos, tres");
    SplitAt("uno", ", ", left, right, true);
    EXPECT_EQ(left, "uno");
    EXPECT_EQ(right, "");

    struct Row {
        int pos;
        bool posToLeft;
        std::string_view left, right;
    };
    // The byte at pos goes to the right part, or to the left one when the flag is set. Positions
    // below 1 put the whole text on the right and those past the end put it on the left, so no
    // byte is lost.
    const std::vector<Row> rows = {
        {3, false, "ab", "cd"}, {3, true, "abc", "d"},  {1, false, "", "abcd"},
        {0, true, "", "abcd"},  {-5, false, "", "abcd"}, {9, false, "abcd", ""},
        {4, true, "abcd", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pos);
        SplitAtPos("abcd", r.pos, left, right, r.posToLeft);
        EXPECT_EQ(left, r.left);
        EXPECT_EQ(right, r.right);
    }
}

TEST(Scanning, SplitAtBlankStar) {
    std::string left, right;
    // The separator is a blank followed by a star. The blank is dropped either way, and the flag
    // decides whether the star goes too. A star without a blank before it does not split, as "a*b"
    // shows.
    SplitAtBlankStar("być *5"_e, left, right, true);
    EXPECT_EQ(left, "być"_e);
    EXPECT_EQ(right, "5");
    SplitAtBlankStar("być *5"_e, left, right, false);
    EXPECT_EQ(right, "*5");
    SplitAtBlankStar("a*b", left, right, true);
    EXPECT_EQ(left, "a*b");
    EXPECT_EQ(right, "");
    std::string whole("mało *70 $2"_e);
    // The input is also the left result. The right part must be copied out before the left is
    // shortened, or "70 $2" would be read from a string already cut.
    SplitAtBlankStar(whole, whole, right, true);
    EXPECT_EQ(whole, "mało"_e);
    EXPECT_EQ(right, "70 $2");
}

TEST(Scanning, RangeAndStep) {
    EXPECT_TRUE(InRange(5, 5, 5));
    EXPECT_FALSE(InRange(4, 5, 6));
    // Both bounds belong to the range, even the smallest 64-bit number. A test by subtracting the
    // bounds would fail here, because 0 - INT64_MIN does not fit into 64 bits.
    EXPECT_TRUE(InRange(INT64_MIN, INT64_MIN, 0));
    // The first switch says whether to move at all and the second gives the direction, so without
    // the first the index stays 3 whatever the second holds.
    EXPECT_EQ(StepIndex(3, false, true), 3);
    EXPECT_EQ(StepIndex(3, true, true), 2);
    EXPECT_EQ(StepIndex(3, true, false), 4);
}

}  // namespace
