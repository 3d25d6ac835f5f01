#include "untPhraseIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoundDictionary.h"
#include "MainFormatFixture.h"
#include "untCharSets.h"
#include "untEngineText.h"
#include "untTransSlownikOdwolan.h"
#include "untTransSlownikiInne.h"

using main_format_test::BoundLines;
using main_format_test::forEachSampleMainDictionary;
using main_format_test::makeMainDictionary;
using main_format_test::ModeScope;

namespace {

constexpr LangCode kCodes[] = {kLangCodePolish, kLangCodeSpanish};

// Every combination of the flags that change a comparison: lower the first
// letter, ignore case, Spanish accents and Ñ plain.
std::vector<std::uint16_t> relaxations() {
    std::vector<std::uint16_t> all;
    for (const std::uint16_t lowerFirst : {0, 0x01})
        for (const std::uint16_t ignoreCase : {0, 0x02})
            for (const std::uint16_t plain : {0, 0x08})
                all.push_back(static_cast<std::uint16_t>(kBaseCompareFlags | lowerFirst |
                                                         ignoreCase | plain));
    return all;
}

std::string byteText(int b) { return std::string(1, static_cast<char>(b)); }

// The byte is one the collation passes over: between a and c it changes
// nothing that the letters decide ("a?c" after "ab", "a?a" before it).
bool skippedByCollation(int b, LangCode code) {
    const std::string x = byteText(b);
    return CompareWords("a" + x + "c", "ab", code, kBaseCompareFlags) > 0 &&
           CompareWords("a" + x + "a", "ab", code, kBaseCompareFlags) < 0;
}

// The two letters are one letter to the collation under Flags: the letter
// after them decides.  They stand second, where a hyphen is a letter.
bool sameLetterToCollation(int x, int y, LangCode code, std::uint16_t flags) {
    const std::string a = "a" + byteText(x), b = "a" + byteText(y);
    return CompareWords(a + "b", b + "a", code, flags) > 0 &&
           CompareWords(a + "a", b + "b", code, flags) < 0;
}

TEST(FoldedPhraseKey, FoldsAlikeEveryTwoBytesTheCollationReadsAlike) {
    const std::vector<std::uint16_t> flagSets = relaxations();
    for (const LangCode code : kCodes) {
        SCOPED_TRACE(static_cast<int>(code));
        std::vector<std::string> folded(256);
        std::vector<bool> skipped(256);
        for (int b = 0; b < 256; ++b) {
            folded[b] = FoldedPhraseKey(byteText(b), code);
            skipped[b] = skippedByCollation(b, code);
        }
        for (int b = 0; b < 256; ++b) {
            if (skipped[b]) {
                EXPECT_EQ(folded[b], "") << "byte " << b;
            }
            // The index tells a phrase by the blank in its key.
            EXPECT_EQ(folded[b].find(' ') != std::string::npos, b == ' ') << "byte " << b;
            // Lowering is one of the steps, and must not make a letter of
            // a skipped byte or the other way round.
            EXPECT_EQ(FoldedPhraseKey(LowerCaseCP1250(byteText(b)), code), folded[b])
                << "byte " << b;
        }
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 256; ++y) {
                if (folded[x] == folded[y]) continue;
                for (const std::uint16_t flags : flagSets) {
                    ASSERT_NE(CompareWords(byteText(x), byteText(y), code, flags), 0)
                        << "bytes " << x << ", " << y << " flags " << flags;
                    if (skipped[x] || skipped[y]) continue;
                    ASSERT_FALSE(sameLetterToCollation(x, y, code, flags))
                        << "bytes " << x << ", " << y << " flags " << flags;
                }
            }
        }
    }
}

TEST(FoldedPhraseKey, WritesEveryFormOfTheSpanishDigraphsAlike) {
    struct Row {
        const char* name;
        std::string_view a, b;
    };
    const Row rows[] = {
        {"ch joined", "chico", "ćico"_e},
        {"Ch joined", "Chico", "Ćico"_e},
        {"CH joined", "CHICO", "ćico"_e},
        {"cH left apart", "cHico", "chico"},
        {"c.h left apart", "c.hico", "chico"},
        {"ll joined", "llave", "łave"_e},
        {"LL joined", "LLAVE", "Łave"_e},
        {"lL left apart", "lLave", "llave"},
        {"lll joined at the end", "Lll", "Lł"_e},
        {"hyphen and quote dropped", "-d'agua", "dagua"},
        {"Ñ as N", "año"_e, "ANO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FoldedPhraseKey(row.a, kLangCodeSpanish),
                  FoldedPhraseKey(row.b, kLangCodeSpanish));
    }
}

// Asks until the dictionary has read its keys, as they stand now, for the
// index.
bool indexIsCurrent(TTransSlownik& dictionary) {
    return dictionary.PhraseIndex && dictionary.PhraseIndex->Built &&
           dictionary.PhraseIndex->Stamp == dictionary.PhraseIndexStamp();
}

void buildIndex(TTransSlownik& dictionary) {
    for (int i = 0; i <= dictionary.Count(); ++i) {
        PhraseMayBeHeld(dictionary, "x y");
        if (indexIsCurrent(dictionary)) break;
    }
    ASSERT_TRUE(indexIsCurrent(dictionary));
}

// The phrases a search grows from Text: its first two words, then one more
// word at a time.
class WordPhrases final : public TGrowingPhrase {
public:
    explicit WordPhrases(std::string_view text) {
        for (std::size_t blank = text.find(' '); blank != std::string_view::npos;) {
            const std::size_t next = text.find(' ', blank + 1);
            phrases_.emplace_back(text.substr(0, next));
            blank = next;
        }
    }
    std::optional<std::string_view> Phrase(std::size_t i) override {
        ++asked_;
        if (i >= phrases_.size()) return std::nullopt;
        return phrases_[i];
    }
    std::size_t Count() const { return phrases_.size(); }
    std::size_t Asked() const { return asked_; }

private:
    std::vector<std::string> phrases_;
    std::size_t asked_ = 0;
};

// WordPhrases that keep the fold of each phrase, under the code last asked,
// as phrases asked of several dictionaries do.
class KeptFoldPhrases final : public TGrowingPhrase {
public:
    explicit KeptFoldPhrases(std::string_view text) : phrases_(text) {}
    std::optional<std::string_view> Phrase(std::size_t i) override { return phrases_.Phrase(i); }
    std::optional<std::string_view> Folded(std::size_t i, LangCode code) override {
        if (code != code_) {
            code_ = code;
            folds_.clear();
        }
        while (folds_.size() <= i) {
            const std::optional<std::string_view> phrase = Phrase(folds_.size());
            if (!phrase) return std::nullopt;
            folds_.push_back(FoldedPhraseKey(*phrase, code));
        }
        return folds_[i];
    }

private:
    WordPhrases phrases_;
    LangCode code_ = kLangCodeBytes;
    std::vector<std::string> folds_;
};

// How a phrase search is cut short before it searches: not at all, by
// PhraseMayBeHeld on its first phrase, or by PhraseMayBeFound, folding the
// phrases itself or reading the folds the phrases keep.
enum class Filter { None, Held, Found, FoundKept };

// The phrase search as the splitter runs it: the first two words with
// FindNearest, then one more word at a time with FindPrefixEntry while some
// key still begins with the phrase.  The lengths in words of the keys found
// exactly, or none when the filter rules the phrase out.
std::vector<int> phraseHits(TTransSlownik& dictionary, std::string_view text,
                            const TZnajdzOpcje& options, Filter filter) {
    WordPhrases phrases(text);
    std::vector<int> hits;
    if (filter == Filter::Found && !PhraseMayBeFound(dictionary, phrases, 0)) return hits;
    KeptFoldPhrases kept(text);
    if (filter == Filter::FoundKept && !PhraseMayBeFound(dictionary, kept, 0)) return hits;
    int row = -1;
    for (std::size_t i = 0; i < phrases.Count(); ++i) {
        const std::size_t n = i + 2;
        TZnajdzOpcje opts = options;
        opts.Key = *phrases.Phrase(i);
        if (n == 2 && filter == Filter::Held && !PhraseMayBeHeld(dictionary, opts.Key)) break;
        const bool exact =
            n == 2 ? dictionary.FindNearest(opts, row) : dictionary.FindPrefixEntry(opts, row);
        if (exact) hits.push_back(static_cast<int>(n));
        if (row < 0) break;
    }
    return hits;
}

// The texts a phrase search may meet for a stored key: the key in other
// cases, without its accents, with marks around it, and with more words
// after it or its first word followed by another one.
std::vector<std::string> variantsOf(std::string_view key, std::uint8_t lang) {
    const std::string plain(key);
    std::vector<std::string> texts = {plain,
                                      LowerCaseCP1250(plain),
                                      UpperCaseCP1250(plain),
                                      Capitalize(plain, false),
                                      FoldAccents(plain, lang, false),
                                      UpperCaseCP1250(FoldAccents(plain, lang, false)),
                                      "\"" + plain + "\"",
                                      std::string("¿"_e) + plain + "?",
                                      plain + ", sino",
                                      plain + " de la casa",
                                      plain.substr(0, plain.find(' ')) + " zzz qqq",
                                      plain.substr(0, plain.find(' ', plain.find(' ') + 1)) +
                                          " zzz"};
    return texts;
}

// Runs the phrase search with and without the index over every key of
// Dictionary that holds a blank, a share of the others, and their variants,
// under the options the splitter uses.
void expectIndexAnswersAsTheSearch(TTransSlownik& dictionary, std::uint8_t lang) {
    buildIndex(dictionary);
    const bool spanish = lang == kSpanishLangIndex;
    const auto flags = static_cast<std::uint16_t>(0x363 & (spanish ? 0xFFFF : ~0x3));
    std::vector<TZnajdzOpcje> optionSets;
    for (const bool sentenceStart : {false, true})
        for (const bool allCaps : {false, true}) {
            TZnajdzOpcje opts;
            InitFindOptionsEx("", sentenceStart, true, allCaps, flags, false, false, opts);
            optionSets.push_back(opts);
        }
    int ruledOut = 0, ruledOutWhole = 0, probes = 0;
    std::string key;
    for (int row = 0; row < dictionary.Count(); ++row) {
        dictionary.GetKey(row, key);
        const bool phrase = key.find(' ') != std::string::npos;
        if (!phrase && row % 100 != 0) continue;
        std::vector<std::string> texts = variantsOf(key, lang);
        if (!phrase) texts = {key + " de", key + " y la casa", Capitalize(key, false) + " en"};
        for (const std::string& text : texts) {
            for (const TZnajdzOpcje& opts : optionSets) {
                SCOPED_TRACE(text);
                const std::vector<int> unfiltered =
                    phraseHits(dictionary, text, opts, Filter::None);
                ASSERT_EQ(phraseHits(dictionary, text, opts, Filter::Held), unfiltered);
                ASSERT_EQ(phraseHits(dictionary, text, opts, Filter::Found), unfiltered);
                ASSERT_EQ(phraseHits(dictionary, text, opts, Filter::FoundKept), unfiltered);
                ++probes;
                if (text.find(' ') == std::string::npos) continue;
                if (!PhraseMayBeHeld(dictionary, text)) ++ruledOut;
                WordPhrases phrases(text);
                const std::optional<std::string_view> first = phrases.Phrase(0);
                if (first && PhraseMayBeHeld(dictionary, *first) &&
                    !PhraseMayBeFound(dictionary, phrases, 0))
                    ++ruledOutWhole;
            }
        }
        if (phrase) {
            EXPECT_TRUE(PhraseMayBeHeld(dictionary, key)) << key;
        }
    }
    // The index has to rule out most of what no key begins with.
    EXPECT_GT(probes, 0);
    EXPECT_GT(ruledOut, probes / 10);
    // And PhraseMayBeFound some of what begins a key but is none.
    EXPECT_GT(ruledOutWhole, 0);
}

TEST(PhraseMayBeHeld, AnswersAsTheSearchOverTheSampleMainDictionaries) {
    forEachSampleMainDictionary([](TTransSlownikGlowny& dictionary) {
        expectIndexAnswersAsTheSearch(dictionary, dictionary.SourceLanguage);
    });
}

TEST(PhraseMayBeHeld, AnswersAsTheSearchOverTheSampleFormReferences) {
    struct Row {
        const char* file;
        std::uint8_t source, target;
    };
    for (const Row row : {Row{"esp.so.txt", kSpanishLangIndex, kPolishLangIndex},
                          Row{"pol.so.txt", kPolishLangIndex, kSpanishLangIndex}}) {
        SCOPED_TRACE(row.file);
        std::vector<std::string> lines = SampleDataLines(row.file);
        // A few phrases among the forms, so that the index is not empty.
        const char sep = '\\';
        lines.push_back(std::string("de nuevo") + sep + '\x01' + "de nuevo");
        lines.push_back(std::string("a la vez") + sep + '\x01' + "a la vez");
        lines.push_back(std::string("po prostu") + sep + '\x01' + "po prostu");
        BoundDictionary<TTransSlownikOdwolan> references(lines, row.source, row.target);
        expectIndexAnswersAsTheSearch(references.Dict, row.source);
    }
}

// A Spanish dictionary over lines given here, sorted and stored.
struct SmallSpanish {
    explicit SmallSpanish(const std::vector<std::string_view>& lines)
        : dictionary(kSpanishLangIndex, lines) {}
    TTransSlownik& operator*() { return dictionary.Dictionary; }
    TestDictionary dictionary;
};

int rowOf(TTransSlownik& dictionary, std::string_view key) {
    int row = -1;
    return dictionary.FindWord(key, row) ? row : -1;
}

TEST(PhraseMayBeHeld, FollowsRewrittenLines) {
    SmallSpanish small({"casa de campo_dacza", "casa_dom", "perro_pies", "zumo_sok", "abad_opat",
                        "cuna_kołyska"_e, "niño_dziecko"_e, "perro viejo_stary pies"});
    TTransSlownik& d = *small;
    buildIndex(d);
    EXPECT_TRUE(PhraseMayBeHeld(d, "Casa de"));
    EXPECT_TRUE(PhraseMayBeHeld(d, "PERRO viejo"));
    EXPECT_FALSE(PhraseMayBeHeld(d, "perro caliente"));
    EXPECT_FALSE(PhraseMayBeHeld(d, "zumo de naranja"));

    // A rewrite that gives a line a key with a blank, and one that takes it
    // away: after the index is read again the answers follow both.
    StoreLine(d, rowOf(d, "zumo"), "zumo de naranja_sok pomarańczowy"_e);
    StoreLine(d, rowOf(d, "perro viejo"), "perro_stary pies");
    buildIndex(d);
    EXPECT_TRUE(PhraseMayBeHeld(d, "zumo de naranja"));
    EXPECT_FALSE(PhraseMayBeHeld(d, "perro viejo"));
    TZnajdzOpcje opts;
    InitFindOptions("zumo de naranja", false, opts);
    int row = -1;
    EXPECT_TRUE(d.FindNearest(opts, row));
}

bool mayBeFound(TTransSlownik& dictionary, std::string_view text, std::size_t first = 0) {
    WordPhrases phrases(text);
    return PhraseMayBeFound(dictionary, phrases, first);
}

TEST(PhraseMayBeFound, RulesOutPhrasesThatOnlyBeginAKey) {
    SmallSpanish small({"casa de campo_dacza", "casa_dom", "perro_pies", "zumo_sok", "abad_opat",
                        "cuna_kołyska"_e, "niño_dziecko"_e, "perro viejo_stary pies"});
    TTransSlownik& d = *small;
    buildIndex(d);
    struct Row {
        const char* name;
        std::string text;
        std::size_t first;
        bool mayBeFound;
    };
    const Row rows[] = {
        {"a key whole", "casa de campo", 0, true},
        {"a key and more words", "CASA DE campo grande y bonita", 0, true},
        {"a key of two words", "perro viejo ladra", 0, true},
        {"only the beginning of a key", "casa de madera", 0, false},
        {"the text ends inside a key", "Casa de", 0, false},
        {"begins no key", "perro caliente", 0, false},
        {"the search starts past the key", "casa de campo grande", 2, false},
        {"the search starts past the text", "casa de", 1, false},
        {"a tail mark in the first phrase", std::string("casa de") + kSearchTailMark + "x", 0,
         true},
        {"a tail mark before the blank", std::string("perr") + kSearchTailMark + " caliente", 0,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mayBeFound(d, row.text, row.first), row.mayBeFound);
    }

    // The walk stops at the first phrase whose fold begins no key: a long
    // text costs no more than its first words.
    WordPhrases phrases("casa de madera y de piedra con tejado rojo");
    EXPECT_FALSE(PhraseMayBeFound(d, phrases, 0));
    EXPECT_EQ(phrases.Asked(), 2u);

    // After lines are rewritten the walk follows the new keys.
    StoreLine(d, rowOf(d, "zumo"), "zumo de naranja_sok pomarańczowy"_e);
    StoreLine(d, rowOf(d, "perro viejo"), "perro_stary pies");
    buildIndex(d);
    EXPECT_TRUE(mayBeFound(d, "zumo de naranja natural"));
    EXPECT_FALSE(mayBeFound(d, "perro viejo ladra"));
}

TEST(PhraseMayBeginWith, RulesOutOnlyWordsThatBeginNoPhraseFound) {
    SmallSpanish small({"casa de campo_dacza", "casa_dom", "perro_pies", "zumo_sok", "abad_opat",
                        "cuna_kołyska"_e, "niño_dziecko"_e, "perro viejo_stary pies"});
    TTransSlownik& d = *small;
    // Until a phrase search has read the index every word may begin one,
    // and asking never reads it.
    for (int i = 0; i <= 2 * d.Count(); ++i) ASSERT_TRUE(PhraseMayBeginWith(d, "zumo"));
    EXPECT_FALSE(indexIsCurrent(d));
    buildIndex(d);
    struct Row {
        const char* name;
        std::string text;
        bool mayBegin;
    };
    const Row rows[] = {
        {"the first word of a key", "casa de campo", true},
        {"the first word of a key in capitals", "CASA de madera", true},
        {"the first word of another key", "perro caliente", true},
        {"a word of one-word keys only", "zumo de naranja", false},
        {"a word of no key", "gato negro", false},
        {"the second word of a key", "campo de casa", false},
        {"a tail mark in the word", std::string("zum") + kSearchTailMark + " de naranja", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string_view word = std::string_view(row.text).substr(0, row.text.find(' '));
        EXPECT_EQ(PhraseMayBeginWith(d, word), row.mayBegin);
        // Never false where a phrase search from the word may find a key.
        if (!row.mayBegin) {
            EXPECT_FALSE(mayBeFound(d, row.text));
        }
    }

    // Lines rewritten: nothing is ruled out until a search reads them again,
    // and then the answers follow the new keys.
    StoreLine(d, rowOf(d, "zumo"), "zumo de naranja_sok pomarańczowy"_e);
    StoreLine(d, rowOf(d, "perro viejo"), "perro_stary pies");
    EXPECT_TRUE(PhraseMayBeginWith(d, "gato"));
    buildIndex(d);
    EXPECT_TRUE(PhraseMayBeginWith(d, "zumo"));
    EXPECT_FALSE(PhraseMayBeginWith(d, "perro"));
    EXPECT_FALSE(PhraseMayBeginWith(d, "gato"));

    TestDictionary empty(kSpanishLangIndex, {});
    EXPECT_FALSE(PhraseMayBeginWith(empty.Dictionary, "casa"));
}

TEST(PhraseMayBeFound, ReadsKeptFoldsAsItsOwn) {
    // One phrase object asked of a Spanish and then a Polish dictionary, as
    // the splitter asks several in turn: the kept folds follow the code, and
    // every answer is the one the phrase folded afresh gets.
    SmallSpanish spanish({"casa de campo_dacza", "casa_dom", "chico malo_x", "perro_pies"});
    TestDictionary polish(kPolishLangIndex, {"na przykład_por ejemplo"_e, "dom_casa", "pies_perro"});
    buildIndex(*spanish);
    buildIndex(polish.Dictionary);
    const std::string texts[] = {"casa de campo grande", "casa de madera", "CHICO malo",
                                 std::string("Na przykład tak"_e), "na przy", "perro viejo",
                                 std::string("casa de") + kSearchTailMark + "x"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        KeptFoldPhrases kept(text);
        for (TTransSlownik* d : {&*spanish, &polish.Dictionary, &*spanish}) {
            for (const std::size_t first : {std::size_t{0}, std::size_t{1}}) {
                EXPECT_EQ(PhraseMayBeFound(*d, kept, first), mayBeFound(*d, text, first));
            }
        }
    }
    EXPECT_TRUE(mayBeFound(*spanish, "Casa de campo"));
    EXPECT_TRUE(mayBeFound(polish.Dictionary, "NA PRZYKŁAD"_e));
}

TEST(FoldPhraseKeyInto, FoldsAKeyPieceByPieceAsWhole) {
    // A key that grows is folded by folding what it grew by.
    for (const LangCode code : {kLangCodePolish, kLangCodeSpanish, kLangCodeBytes}) {
        SCOPED_TRACE(static_cast<int>(code));
        const std::string key(std::string_view("Ćico-d'agua LLAVE año źdźbło c.h"_e));
        for (std::size_t cut = 0; cut <= key.size(); ++cut) {
            std::string folded(2 * key.size(), '\0');
            std::size_t n = FoldPhraseKeyInto(std::string_view(key).substr(0, cut), code, folded.data());
            n += FoldPhraseKeyInto(std::string_view(key).substr(cut), code, folded.data() + n);
            folded.resize(n);
            EXPECT_EQ(folded, FoldedPhraseKey(key, code)) << cut;
        }
    }
}

TEST(PhraseMayBeFound, AnEmptyDictionaryFindsNothing) {
    TestDictionary empty(kSpanishLangIndex, {});
    EXPECT_FALSE(mayBeFound(empty.Dictionary, "casa de campo"));
}

TEST(PhraseMayBeHeld, FollowsOtherLinesBoundForAWhile) {
    SmallSpanish small({"casa de campo_dacza", "casa_dom", "perro_pies", "zumo_sok", "abad_opat",
                        "cuna_kołyska"_e, "niño_dziecko"_e, "luz_światło"_e});
    TTransSlownik& d = *small;
    buildIndex(d);
    EXPECT_FALSE(PhraseMayBeHeld(d, "sin embargo"));
    {
        TestDictionary other(kSpanishLangIndex, {"sin embargo_jednak", "sin_bez", "a_do", "b_b",
                                                 "c_c", "d_d", "e_e", "f_f", "g_g"});
        TBorrowedLines borrowed(d, other.Lines);
        buildIndex(d);
        EXPECT_TRUE(PhraseMayBeHeld(d, "Sin embargo"));
        EXPECT_FALSE(PhraseMayBeHeld(d, "casa de"));
    }
    buildIndex(d);
    EXPECT_FALSE(PhraseMayBeHeld(d, "sin embargo"));
    EXPECT_TRUE(PhraseMayBeHeld(d, "casa de campo"));
}

TEST(PhraseMayBeHeld, NeverRulesOutAKeyItCannotJudge) {
    SmallSpanish small({"casa de campo_dacza", "casa_dom", "perro_pies", "zumo_sok", "abad_opat"});
    TTransSlownik& d = *small;
    buildIndex(d);
    struct Row {
        const char* name;
        std::string key;
    };
    const Row rows[] = {
        {"a single word may be a whole entry", "perrito"},
        {"the blank after the tail mark is not searched",
         std::string("perr") + kSearchTailMark + " caliente"},
        {"no blank but punctuation", "perro,caliente"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(PhraseMayBeHeld(d, row.key));
    }
}

TEST(FoldedPhraseMayGoOn, StopsOnlyWhereNoKeyBeginsWithAPhraseWithABlank) {
    SmallSpanish small({"casa de campo_dacza", "casa_dom", "perro_pies", "zumo_sok", "abad_opat",
                        "cuna_kołyska"_e, "niño_dziecko"_e, "perro viejo_stary pies"});
    TTransSlownik& d = *small;
    buildIndex(d);
    const TPhraseIndex& index = *d.PhraseIndex;
    struct Row {
        const char* name;
        std::string_view phrase;
        bool mayGoOn;
    };
    const Row rows[] = {
        {"a key whole", "casa de campo", true},
        {"a beginning of a key", "Casa de", true},
        {"a beginning that ends inside a word", "CASA DE CAM", true},
        {"in other letters", "CÁSA de"_e, true},
        {"begins no key", "casa de madera", false},
        {"longer than the key it begins with", "perro viejo ladra", false},
        {"no blank, so a key of one word may begin with it", "perrito", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FoldedPhraseMayGoOn(index, FoldedPhraseKey(row.phrase, index.Code)), row.mayGoOn);
    }
    // An index without keys stops every phrase with a blank, and no other.
    // The list is longer than one whose keys of a word are read too.
    std::vector<std::string> lines = {"casa_dom", "perro_pies", "zumo_sok"};
    for (int i = 0; lines.size() <= 1100; ++i)
        lines.push_back(std::string("pal") + static_cast<char>('a' + i % 26) +
                        static_cast<char>('a' + i / 26 % 26) + static_cast<char>('a' + i / 676) +
                        "_x");
    TestDictionary words(kSpanishLangIndex,
                         std::vector<std::string_view>(lines.begin(), lines.end()));
    buildIndex(words.Dictionary);
    const TPhraseIndex& empty = *words.Dictionary.PhraseIndex;
    ASSERT_TRUE(empty.Begin.empty());
    EXPECT_FALSE(FoldedPhraseMayGoOn(empty, FoldedPhraseKey("casa de", empty.Code)));
    EXPECT_TRUE(FoldedPhraseMayGoOn(empty, FoldedPhraseKey("casa", empty.Code)));
}

TEST(PhraseIndex, ReachAnswersAsAScanOfItsKeys) {
    // The halving starts from the keys that share the text's first two
    // bytes and compares their first eight bytes as numbers; a text of one
    // byte, keys that share only their first byte, pairs at the ends of the
    // alphabet, keys that share their first eight bytes and keys shorter
    // than eight must be answered as a look at every key would.
    SmallSpanish small({"a b_x", "a bc_x", "ab cd_x", "abad_opat", "chico malo_x", "cha le_x",
                        "c h_x", "zumo de uva_x", "zumo de naranja_x", "zumo de_x", "zumo dea_x",
                        "zz z_x", "z y_x", "ñu a_x"_e, "casa_dom"});
    TTransSlownik& d = *small;
    buildIndex(d);
    const TPhraseIndex& index = *d.PhraseIndex;
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < index.Begin.size(); ++i) keys.emplace_back(index.Key(i));
    // A list this short has its keys of one word read too ("abad", "casa").
    ASSERT_EQ(keys.size(), 15u);
    // The keys stand once each in byte order, each with its own first eight
    // bytes, those sharing them ("ZUMO DE") among them.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(index.Prefix[i], PhrasePrefix(keys[i])) << keys[i];
        if (i > 0) {
            EXPECT_LT(keys[i - 1], keys[i]);
        }
    }
    std::vector<std::string> texts = {""};
    for (int b = 0; b < 256; ++b) texts.push_back(byteText(b));
    for (const std::string& key : keys)
        for (std::size_t n = 1; n <= key.size() + 1; ++n) {
            const std::string prefix = key.substr(0, n);
            texts.push_back(prefix);
            texts.push_back(prefix + byteText(1));
            std::string bumped = prefix;
            bumped.back() = static_cast<char>(bumped.back() + 1);
            texts.push_back(bumped);
        }
    for (const std::string& text : texts) {
        bool begun = false, whole = false;
        for (const std::string& key : keys) {
            begun = begun || key.starts_with(text);
            whole = whole || key == text;
        }
        const TPhraseIndex::TReach reach = index.Reach(text);
        EXPECT_EQ(reach.Begun, begun) << '"' << text << '"';
        EXPECT_EQ(reach.Whole, whole) << '"' << text << '"';
    }
    // An index not built holds nothing.
    EXPECT_FALSE(TPhraseIndex().Reach("A B").Begun);
}

}  // namespace

TEST(PhraseIndex, MayBeginWithWordRulesOutOnlyWordsNoKeyBeginsWith) {
    // A word and a blank begin a key only where the key's own first blank
    // stands, whatever the word's letters fold from.
    SmallSpanish small({"casa de campo_dacza", "casa_dom", "chico malo_x", "perro viejo_x",
                        "abad_opat", "zumo de uva_x", "año nuevo_x"_e, "- cero_x"});
    TTransSlownik& d = *small;
    buildIndex(d);
    const TPhraseIndex& index = *d.PhraseIndex;
    struct Row {
        const char* name;
        std::string_view word;
        bool begins;
    };
    const Row rows[] = {
        {"a key's first word", "casa", true},
        {"in other letters", "CÁSA"_e, true},
        {"written with the joined digraph", "ćico"_e, true},
        {"with bytes the fold drops", "pe-rro", true},
        {"folding to nothing, as a key's first word does", "--", true},
        {"Ñ as N", "ANO", true},
        {"a key of one word", "abad", false},
        {"the beginning of a first word", "cas", false},
        {"longer than a first word", "casas", false},
        {"a later word of a key", "campo", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows say what the keys hold.
        ASSERT_EQ(index.Reach(FoldedPhraseKey(std::string(row.word) + " ", index.Code)).Begun,
                  row.begins);
        EXPECT_EQ(index.MayBeginWithWord(FoldedWordHash(row.word, index.Code)), row.begins);
    }
    // A word hashes alike folded whole or a piece at a time.
    EXPECT_EQ(FoldedWordHash("co", index.Code, FoldedWordHash("chi", index.Code)),
              FoldedWordHash("chico", index.Code));
    // No key of an index without any begins with a word.
    EXPECT_FALSE(TPhraseIndex().MayBeginWithWord(FoldedWordHash("casa", kLangCodeSpanish)));
}

TEST(FirstWord, HashesUnderEachCodeAsFoldedWordHash) {
    // The word folds apart under the two collations, so a hash kept from
    // the code asked before would be the wrong one.
    const std::string text(std::string_view("Ñandú-Ćma"_e));
    ASSERT_NE(FoldedPhraseKey(text, kLangCodeSpanish), FoldedPhraseKey(text, kLangCodePolish));
    TFirstWord word(text);
    for (const LangCode code : {kLangCodeSpanish, kLangCodeSpanish, kLangCodePolish,
                                kLangCodeSpanish, kLangCodeBytes}) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_EQ(word.Hash(code), FoldedWordHash(text, code));
    }
    EXPECT_FALSE(word.HasTail());
    EXPECT_TRUE(TFirstWord(std::string("zum") + kSearchTailMark).HasTail());
}

TEST(WordMayBeHeld, RulesOutOnlyWordsNoSearchOfAShortDictionaryFinds) {
    // Every word an exact search finds, under the case and accent
    // relaxations and with a tail, may be held; a word that folds to no key
    // is ruled out, and a long dictionary rules out nothing.
    struct Case {
        std::uint8_t lang;
        std::vector<std::string_view> lines;
        std::vector<std::string_view> heldOrNot;
        std::vector<std::string_view> none;
    };
    const Case cases[] = {
        {kSpanishLangIndex,
         {"casa de campo_dacza", "casa_dom", "perro_pies", "niño_dziecko"_e, "llave_klucz",
          "cuña_klin"_e, "-ito_zdrobnienie"},
         {"casa", "CASA", "Casa", "nino", "NIÑO"_e, "niño"_e, "Llave", "LLAVE", "lave", "cuna",
          "CUÑA"_e, "casa de campo", "Casa De Campo", "ito", "-ito", "casas", "cas"},
         {"gato", "casas", "cas", "perros"}},
        {kPolishLangIndex,
         {"żółw_tortuga"_e, "łódź_barca"_e, "kot_gato", "pies_perro", "mieć nadzieję_esperar"_e},
         {"żółw"_e, "ŻÓŁW"_e, "Żółw"_e, "zolw", "łódź"_e, "Łódź"_e, "lodz", "KOT", "Kot", "kot",
          "mieć nadzieję"_e, "pies", "psy"},
         {"psy", "kotka", "łódka"_e}},
    };
    for (const Case& c : cases) {
        TestDictionary small(c.lang, c.lines);
        TTransSlownik& d = small.Dictionary;
        buildIndex(d);
        ASSERT_TRUE(d.PhraseIndex->Whole);
        std::vector<TZnajdzOpcje> optionSets;
        for (const std::uint16_t flags : {0x00, 0x0F, 0x363, 0x36F})
            for (const int cases : {0, 1, 2, 3, 4, 5, 6, 7}) {
                TZnajdzOpcje opts;
                InitFindOptionsEx("", cases & 1, cases & 2, cases & 4, flags, false, false, opts);
                optionSets.push_back(opts);
            }
        int found = 0;
        for (const std::string_view held : c.heldOrNot) {
            // The search reads the word only before its tail.
            for (const std::string& word :
                 {std::string(held), std::string(held) + kSearchTailMark + "s"}) {
                for (TZnajdzOpcje opts : optionSets) {
                    SCOPED_TRACE(word + " " + std::to_string(opts.Flags));
                    opts.Key = word;
                    if (!d.Find(opts)) continue;
                    ++found;
                    EXPECT_TRUE(WordMayBeHeld(d, word));
                }
            }
        }
        // Most of the words are found, some only under a relaxation.
        EXPECT_GT(found, 16 * 16);
        for (const std::string_view word : c.none) {
            SCOPED_TRACE(word);
            EXPECT_FALSE(WordMayBeHeld(d, word));
        }
    }
    forEachSampleMainDictionary([](TTransSlownikGlowny& dictionary) {
        buildIndex(dictionary);
        EXPECT_FALSE(dictionary.PhraseIndex->Whole);
        EXPECT_TRUE(WordMayBeHeld(dictionary, "zzzqqq"));
    });
}

TEST(WordMayBeHeld, FollowsRewrittenLines) {
    SmallSpanish small({"casa_dom", "perro_pies", "zumo_sok"});
    TTransSlownik& d = *small;
    buildIndex(d);
    EXPECT_FALSE(WordMayBeHeld(d, "pato"));
    StoreLine(d, rowOf(d, "perro"), "pato_kaczka");
    buildIndex(d);
    EXPECT_TRUE(WordMayBeHeld(d, "pato"));
    EXPECT_FALSE(WordMayBeHeld(d, "perro"));
    TZnajdzOpcje opts;
    InitFindOptions("pato", false, opts);
    EXPECT_TRUE(d.Find(opts));
}
