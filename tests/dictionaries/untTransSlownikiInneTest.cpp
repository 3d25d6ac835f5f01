/*
 * Checks the smaller dictionaries: keys cut from a line, membership in named categories, expansion
 * of category references, and tagged sentences with their translations. Each test binds a
 * dictionary to a few lines and asks it directly. Many questions are asked again after a line is
 * rewritten, because the category and sentence dictionaries keep what they have read, and a kept
 * answer must equal a newly read one. For sentences, a similarity threshold picks which text of
 * the source is compared, and that choice must not carry over into plain searches.
 */
#include "untTransSlownikiInne.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BoundDictionary.h"
#include "untStaleApp.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

using Categories = BoundDictionary<TTransSlownikKategorii>;
using Sentences = BoundDictionary<TTransSlownikZdan>;

const std::string kSource = "\x14";       // ends the source sentence
const std::string kTranslation = "\x15";  // separates the translations

// Copies engine text into a std::string, so that it can be joined with + and stored in the string
// fields of the case tables.
std::string e(std::string_view engine) { return std::string(engine); }

// <info tekst="..." typ="...">
std::string info(std::string_view tekst, std::string_view typ) {
    // Nothing is escaped, so a text with a double quote in it would end the attribute early.
    return "<info tekst=\"" + std::string(tekst) + "\" typ=\"" + std::string(typ) + "\">";
}

// The key a dictionary of each plain class cuts from one line.
template <class Dictionary, class... Args>
std::string keyOf(std::string_view line, Args... args) {
    // The dictionary lives for this call alone, so no key can be carried over from another line or
    // class.
    BoundDictionary<Dictionary> d(EngineLines({line}), args...);
    // The preset shows that GetKey assigns its result even when the key is empty, as for a
    // qualifier line without '_'.
    std::string key = "stale";
    d.Dict.GetKey(0, key);
    return key;
}

}  // namespace

TEST(SmallDictionaries, EachClassCutsItsOwnKey) {
    const std::string sentence =
        "Tengo " + info("12", "%number%") + e(" años"_e) + kSource + "Mam";
    struct Case {
        const char* name;
        std::string key;
        std::string expected;
    };
    // The classes differ mostly when their separator is absent. Category, do-not-translate and
    // data lines fall back to the first blank, so "Real Madrid" gives Real; a qualifier line gives
    // an empty key. The category and qualifier keys lose their outer blanks. A sentence key ends
    // at the source mark and has its tag replaced by the tag's text.
    const Case cases[] = {
        {"category name", keyOf<TTransSlownikKategorii>(" pan domu =a,b", 5, 5), "pan domu"},
        {"category line without '='", keyOf<TTransSlownikKategorii>("sin igual", 5, 5), "sin"},
        {"do-not-translate phrase", keyOf<TTransSlownikNieTlum>("New York_x", 5), "New York"},
        {"do-not-translate line without '_'", keyOf<TTransSlownikNieTlum>("Real Madrid", 5),
         "Real"},
        {"data line", keyOf<TTransSlownikDanych>("km 2_x", 5), "km 2"},
        {"data line without '_'", keyOf<TTransSlownikDanych>("km", 5), "km"},
        {"qualifier", keyOf<TTransSlownikKwal>(" pot. _x", 5, 0), "pot."},
        {"qualifier line without '_'", keyOf<TTransSlownikKwal>("pot. x", 5, 0), ""},
        {"sentence read whole", keyOf<TTransSlownikZdan>(sentence, 5, 0), e("Tengo 12 años"_e)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key, c.expected);
    }

    // A dictionary with no lines attached must answer instead of failing: the key is emptied and
    // the search reports nothing found.
    TTransSlownikNieTlum unbound(kSpanishLangIndex);
    std::string key = "stale";
    unbound.GetKey(0, key);
    EXPECT_EQ(key, "");
    int index = -1;
    EXPECT_FALSE(unbound.FindWord("x", index));
}

TEST(TTransSlownikNieTlum, FindsWholeWordsAndPhrasesOnly) {
    // The third and fourth lines show what '_' is for. With it the whole phrase is the key;
    // without it the key ends at the first blank, so Real is found and "Real Madrid" is not.
    BoundDictionary<TTransSlownikNieTlum> d(
        EngineLines({"New York_", "Coca-Cola", "banco de datos_x", "Real Madrid", "José"_e}),
        kSpanishLangIndex);
    struct Case {
        std::string_view word;
        bool found;
    };
    const Case cases[] = {
        {"New York", true}, {"New", false},         {"Coca-Cola", true}, {"coca-cola", false},
        {"banco de datos", true}, {"banco", false}, {"Real", true},      {"Real Madrid", false},
        {"José"_e, true},  {"Jose", false},         {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(e(c.word));
        int index = -1;
        EXPECT_EQ(d.Dict.FindWord(c.word, index), c.found);
    }
}

TEST(TTransSlownikKategorii, InCategoryComparesMembersByteForByte) {
    Categories c(EngineLines({"kolor$=rojo,verde, azul,azul marino", "animal$=perro,gato",
                              "vacía$="_e, "hueco$=a,,b", "sin igual"}),
                 kSpanishLangIndex, kSpanishLangIndex);
    struct Case {
        const char* word;
        std::string_view name;
        bool in;
    };
    // Members are not trimmed: after "verde, azul" the member is " azul", and "azul" alone is not
    // found. Nothing behind '=' means no members, while "a,,b" holds an empty one. A word with a
    // comma is looked for as a run of neighbouring members, so "rojo,verde" is in and "rojo,azul"
    // is not.
    const Case cases[] = {
        {"rojo", "kolor$", true},         {"azul marino", "kolor$", true},
        {"azul", "kolor$", false},        {" azul", "kolor$", true},
        {"Rojo", "kolor$", false},        {"roj", "kolor$", false},
        {"rojo", "Kolor$", false},        {"rojo", "kolor", false},
        {"perro", "kolor$", false},       {"gato", "animal$", true},
        {"rojo", "nada$", false},         {"", "vacía$"_e, false},
        {"", "kolor$", false},            {"igual", "sin", false},
        {"", "hueco$", true},             {"b", "hueco$", true},
        {"rojo,verde", "kolor$", true},   {"verde, azul", "kolor$", true},
        {"rojo,azul", "kolor$", false},
    };
    // Asked twice: the second answer comes from the members kept.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.word) + " in " + e(k.name) + ", again");
        EXPECT_EQ(c.Dict.InCategory(k.word, k.name), k.in);
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.word) + " in " + e(k.name));
        EXPECT_EQ(c.Dict.InCategory(k.word, k.name), k.in);
    }

    // GetCategory hands back the raw text behind '='. A line without '=' and an unknown name both
    // empty the result, so the caller can't tell them apart by it.
    std::string members = "stale";
    c.Dict.GetCategory("animal$", members);
    EXPECT_EQ(members, "perro,gato");
    c.Dict.GetCategory("sin", members);
    EXPECT_EQ(members, "");
    c.Dict.GetCategory("nada$", members);
    EXPECT_EQ(members, "");
}

TEST(TTransSlownikKategorii, InCategoryFollowsARewrittenLine) {
    Categories c(EngineLines({"animal$=perro,gato", "kolor$=rojo"}), kSpanishLangIndex,
                 kSpanishLangIndex);
    // These questions come before the rewrite on purpose: they make the dictionary keep the
    // answers that must be given up afterwards.
    EXPECT_TRUE(c.Dict.InCategory("gato", "animal$"));
    EXPECT_TRUE(c.Dict.InCategory("perro,gato", "animal$"));
    EXPECT_TRUE(c.Dict.InCategory("rojo", "kolor$"));
    // The name before '=' stays the same, so the line keeps its place in the sorted order and can
    // be replaced where it stands.
    StoreLine(c.Dict, 0, "animal$=perro,pez");
    // Both the members and the text a word with a comma is read in follow
    // the new line; the other category still answers.
    EXPECT_FALSE(c.Dict.InCategory("gato", "animal$"));
    EXPECT_TRUE(c.Dict.InCategory("pez", "animal$"));
    EXPECT_FALSE(c.Dict.InCategory("perro,gato", "animal$"));
    EXPECT_TRUE(c.Dict.InCategory("perro,pez", "animal$"));
    EXPECT_TRUE(c.Dict.InCategory("rojo", "kolor$"));
}

namespace {

// "cN$=wA,wB" and Tail for N 0..39, A = N mod 7, B = N mod 5.
std::vector<std::string> fortyCategories(std::string_view tail) {
    // Number 9 gives "c9$=w2,w4" followed by the tail. Multiples of 35 name one word twice, as in
    // "c35$=w0,w0". A tail that ends in a comma adds an empty member to each category.
    std::vector<std::string> lines;
    for (int n = 0; n < 40; ++n)
        lines.push_back("c" + std::to_string(n) + "$=w" + std::to_string(n % 7) + ",w" +
                        std::to_string(n % 5) + std::string(tail));
    return lines;
}

// The line of category Name rewritten in place to hold Members.
void rewriteCategory(Categories& c, const std::string& name, std::string_view members) {
    // The row has to be searched, since the lines are sorted by text and c10$ comes before c2$. A
    // failed assertion leaves this helper only; the calling test goes on.
    int row = -1;
    ASSERT_TRUE(c.Dict.FindWord(name, row)) << name;
    StoreLine(c.Dict, row, name + "=" + std::string(members));
}

}  // namespace

TEST(TTransSlownikKategorii, KeptAnswersAgreeWithTheMemberLists) {
    // More categories than a word's answers keep bits for, asked of the
    // same words in turn and again, before and after a line is rewritten.
    Categories c(fortyCategories(",x"), kSpanishLangIndex, kSpanishLangIndex);
    const std::vector<std::string> words = {"w0", "w1", "w2", "w3", "w4", "w5", "w6", "x", "y"};
    // IsInCommaList on the member text is the plain way to the answer, and InCategory must agree
    // with it. The second round repeats the questions once the dictionary has answers to keep.
    // Going through the 40 categories word by word makes a word's kept answers cover more
    // categories than they have bits.
    auto check = [&](const std::string& when) {
        for (int round = 0; round < 2; ++round)
            for (const std::string& word : words)
                for (int n = 0; n < 40; ++n) {
                    const std::string name = "c" + std::to_string(n) + "$";
                    std::string members;
                    c.Dict.GetCategory(name, members);
                    SCOPED_TRACE(when + ": " + word + " in " + name);
                    EXPECT_EQ(c.Dict.InCategory(word, name), IsInCommaList(word, members));
                }
    };
    check("first");
    // The check asked c0$ to c39$ in order, so c3$ is among the first 32 and has a bit, while c35$
    // has none. Rewriting both covers the two ways an answer is found.
    EXPECT_TRUE(c.Dict.InCategory("x", "c3$"));
    EXPECT_TRUE(c.Dict.InCategory("x", "c35$"));
    for (const char* name : {"c3$", "c35$"}) rewriteCategory(c, name, "y");
    EXPECT_FALSE(c.Dict.InCategory("x", "c3$"));
    EXPECT_TRUE(c.Dict.InCategory("y", "c3$"));
    EXPECT_FALSE(c.Dict.InCategory("x", "c35$"));
    // The word y was in no category during the first check and is now in two, so a kept "no" has
    // to turn into a "yes" just as a kept "yes" turns into a "no".
    check("rewritten");
}

namespace {

// The bits InCategory answers for Word, one per name in order.
std::uint32_t askedOneByOne(TTransSlownikKategorii& categories, std::string_view word,
                            const std::vector<std::string_view>& names) {
    // One bit per name in 32 bits, so at most 32 names can be passed; a larger shift would be
    // undefined.
    std::uint32_t in = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (categories.InCategory(word, names[i])) in |= std::uint32_t{1} << i;
    return in;
}

}  // namespace

TEST(TTransSlownikKategorii, NamedCategoriesAnswerAsInCategory) {
    // Categories with and without a bit of their own (the first 32 asked
    // have one), a name no line bears, words with a comma, the empty word;
    // asked again after a line is rewritten and of another dictionary.
    Categories c(fortyCategories(",x,"), kSpanishLangIndex, kSpanishLangIndex);
    // Asking 34 names up front settles which have a bit: c0$ and c3$ do, and c35$, c36$ and c38$
    // come too late.
    for (int n = 0; n < 34; ++n) c.Dict.InCategory("w0", "c" + std::to_string(n) + "$");
    // Bit i of an answer belongs to name i, so this list and the one given to TNamedCategories
    // must have the same names in the same order.
    const std::vector<std::string_view> names = {"c36$", "c3$", "nada$", "c35$", "c0$", "c38$"};
    TTransSlownikKategorii::TNamedCategories asked{"c36$", "c3$", "nada$", "c35$", "c0$", "c38$"};
    // Some words come twice with others between them, so that an answer kept for the last word
    // must not be given for the next one.
    const std::vector<std::string> words = {"w0", "w1", "w3", "w5", "x",     "y",
                                            "",   "w3,x", "x,w0", "w0,q", "w1",
                                            ",",  ",,",   ",",    "x,",   "w3,x"};
    auto check = [&](Categories& d, const std::string& when) {
        for (const std::string& word : words) {
            SCOPED_TRACE(when + ": " + word);
            EXPECT_EQ(d.Dict.InCategories(word, asked), askedOneByOne(d.Dict, word, names));
        }
    };
    check(c, "first");
    // c3$ and c38$ are both "w3,w3,x,", and they stand at places 1 and 5, which gives 0b100010.
    // The word "w3,x" is a run in the same two. The empty word is in each of the categories
    // through the trailing comma, so only bit 2, the unknown nada$, stays clear.
    EXPECT_EQ(c.Dict.InCategories("w3", asked), 0b100010u);
    EXPECT_EQ(c.Dict.InCategories("w3,x", asked), 0b100010u);
    EXPECT_EQ(c.Dict.InCategories("x,w0", asked), 0u);
    EXPECT_EQ(c.Dict.InCategories("", asked), 0b111011u);
    // One of these has a bit of its own and the other has none. The named set was resolved before
    // the change and must notice it: y now gives places 0 and 1, and w3 keeps just c38$.
    for (const char* name : {"c3$", "c36$"}) rewriteCategory(c, name, "y");
    EXPECT_EQ(c.Dict.InCategories("y", asked), 0b000011u);
    EXPECT_EQ(c.Dict.InCategories("w3", asked), 0b100000u);
    check(c, "rewritten");

    // The same named set is now asked of another dictionary, where nada$ exists and most of the
    // other names do not. What was resolved for the first must not be used here, nor this result
    // when the first is asked again below.
    Categories other(EngineLines({"c0$=v", "nada$=w3"}), kSpanishLangIndex, kSpanishLangIndex);
    EXPECT_EQ(other.Dict.InCategories("w3", asked), 0b000100u);
    check(other, "other");
    EXPECT_EQ(c.Dict.InCategories("w3", asked), 0b100000u);
    // Dictionaries made and freed in turn, each perhaps where the last
    // one stood.
    for (const char* member : {"p", "q", "r"}) {
        // The object is freed at the end of each round, so the next may get the same address. An
        // address alone is thus not enough to tell that the set was resolved for this dictionary.
        auto passing = std::make_unique<Categories>(std::vector<std::string>{"c0$=" + std::string(member)},
                                                    kSpanishLangIndex, kSpanishLangIndex);
        EXPECT_EQ(passing->Dict.InCategories(member, asked), 0b010000u) << member;
        // The word p is a member in the first round only. A set still resolved for the freed
        // dictionary would find it in the later rounds too.
        EXPECT_EQ(passing->Dict.InCategories("p", asked), member[0] == 'p' ? 0b010000u : 0u) << member;
    }
}

TEST(TTransSlownikKategorii, NamedCategoriesResolvedAcrossAFullCache) {
    // The kept members are read again once they hold 4096 categories; the
    // names resolved before that, in the same round, must not be used.
    std::vector<std::string> lines;
    for (int n = 0; n < 4100; ++n) lines.push_back("k" + std::to_string(n) + "$=m" + std::to_string(n));
    Categories c(lines, kSpanishLangIndex, kSpanishLangIndex);
    // This keeps 4095 categories, one short of the limit. Resolving the first of the three names
    // below fills the last place, so the second falls on the full store while the set is only
    // partly resolved.
    for (int n = 0; n < 4095; ++n) c.Dict.InCategory("m0", "k" + std::to_string(n) + "$");
    TTransSlownikKategorii::TNamedCategories asked{"k4096$", "k4097$", "k4098$"};
    // Each member belongs to one category, so a name resolved to the wrong place shows as a wrong
    // bit and not as an answer that happens to be right.
    EXPECT_EQ(c.Dict.InCategories("m4096", asked), 0b001u);
    EXPECT_EQ(c.Dict.InCategories("m4097", asked), 0b010u);
    EXPECT_EQ(c.Dict.InCategories("m4098", asked), 0b100u);
    // m1 is a member of k1$, which is not among the three names, so the answer has to be empty.
    EXPECT_EQ(c.Dict.InCategories("m1", asked), 0u);
}

TEST(ExpandCategories, ReplacesReferencesByTheirMembersOncePerLine) {
    Categories c(EngineLines({
                     "czas$=dzień,noc"_e,
                     "pora$=rano,czas$,czas$",
                     "ruch$=iść,nic$"_e,
                     "dom$=pokój,zwierz$"_e,
                     "zwierz$=pies,czas$",
                     "a$=b$",
                     "b$=x,a$",
                     "samo$=$,czas$",
                     "bez równa"_e,
                 }),
                 kSpanishLangIndex, kSpanishLangIndex);
    // The result counts references left alone because of the length limit. The unknown nic$ and
    // the circular references stay in the text as well, yet they do not count.
    EXPECT_EQ(ExpandCategories(c.Dict), 0);
    // The circle can be followed by hand. In a$ the reference b$ gives "x,a$", then a$ gives its
    // own "b$", and the second b$ stays: "x,b$". The line b$ is expanded after that and sees the
    // new a$: "x,a$" becomes "x,x,b$", then "x,x,x,a$". Taking each name once per line is what
    // ends it.
    const std::map<std::string, std::string> expected = {
        {"czas$", e("czas$=dzień,noc"_e)},
        {"pora$", e("pora$=rano,dzień,noc,czas$"_e)},  // the second reference stays
        {"ruch$", e("ruch$=iść,nic$"_e)},              // no such category
        // A later line brings its own references along, expanded here.
        {"dom$", e("dom$=pokój,pies,dzień,noc"_e)},
        {"zwierz$", e("zwierz$=pies,dzień,noc"_e)},
        // References that go round in a circle end.
        {"a$", "a$=x,b$"},
        {"b$", "b$=x,x,x,a$"},
        {"samo$", e("samo$=$,dzień,noc"_e)},
        {"bez", e("bez równa"_e)},
    };
    std::map<std::string, std::string> actual;
    std::string key;
    for (int row = 0; row < c.Dict.Count(); ++row) {
        // The lines are gathered by key, so the comparison does not depend on the order in which
        // the dictionary holds them.
        c.Dict.GetKey(row, key);
        actual[key] = c.Dict.ReadLine(row);
    }
    EXPECT_EQ(actual, expected);
    // The keys, and so the order, are unchanged: every category is found.
    for (const auto& [name, line] : expected) {
        SCOPED_TRACE(name);
        int index = -1;
        EXPECT_TRUE(c.Dict.FindWord(name, index));
    }
}

TEST(ExpandCategories, LeavesAReferenceThatWouldPassTheLengthLimit) {
    // The members are exactly at the limit, so the line itself is allowed, but putting them behind
    // "x," would pass it.
    const std::string big = e("duży$="_e) + std::string(kMaxExpandedCategoryLength, 'a');
    Categories c(EngineLines({big, "mały$=x,duży$,czas$"_e, "czas$=noc"}), kSpanishLangIndex,
                 kSpanishLangIndex);
    // One reference is refused and the expansion goes on: czas$ behind it is still replaced by
    // noc. The refused name stays as it was written, not cut short.
    EXPECT_EQ(ExpandCategories(c.Dict), 1);
    std::string members;
    c.Dict.GetCategory("mały$"_e, members);
    EXPECT_EQ(members, e("x,duży$,noc"_e));
    c.Dict.GetCategory("duży$"_e, members);
    EXPECT_EQ(members.size(), kMaxExpandedCategoryLength);
}

TEST(GetNamedValue, ReadsAttributesButNeverTheFirstToken) {
    struct Case {
        const char* name;
        const char* text;
        const char* attribute;
        const char* value;
    };
    // Reading starts behind the first blank, so in "tekst=\"a\" tekst=\"b\"" the answer is b. A
    // quoted value runs to the next quote, or to the end if there is none. An unquoted one runs to
    // the next blank, which is why the last keeps its '>'. Names are compared without regard to
    // case and must match whole.
    const Case cases[] = {
        {"first attribute", "<info tekst=\"dos\" typ=\"%numeral%\">", "tekst", "dos"},
        {"quoted last attribute", "<info tekst=\"dos\" typ=\"%numeral%\">", "typ", "%numeral%"},
        {"quoted value with blanks", "<info tekst=\"dwa koty\">", "tekst", "dwa koty"},
        {"unquoted value", "<info tekst=dwa typ=x>", "tekst", "dwa"},
        {"unquoted last value keeps the '>'", "<info tekst=dwa typ=x>", "typ", "x>"},
        {"no closing quote", "<info tekst=\"dwa", "tekst", "dwa"},
        {"empty value", "<info tekst= typ=x", "tekst", ""},
        {"name in capitals", "<info TEKST=\"x\">", "tekst", "x"},
        {"blanks before the name", "<info    tekst=\"x\">", "tekst", "x"},
        {"a longer name does not count", "<info mytekst=\"x\" tekst=\"y\">", "tekst", "y"},
        {"the first token is never read", "tekst=\"a\" tekst=\"b\"", "tekst", "b"},
        {"the first token alone", "tekst=\"a\"", "tekst", ""},
        {"no such attribute", "<info typ=\"x\">", "tekst", ""},
        {"empty text", "", "tekst", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An attribute that is not found must empty the value, or the caller would go on with the
        // text of the tag before.
        std::string value = "stale";
        GetNamedValue(c.text, c.attribute, value);
        EXPECT_EQ(value, c.value);
    }
}

TEST(TTransSlownikZdanCustomTlumZdanie, ReadsTheTagsIntoFourTexts) {
    struct Case {
        const char* name;
        std::string text;
        bool numbered;
        std::string plain, level1, level2, level3;
    };
    // A tag shows its own text in the plain version and its kind from a certain level on: number
    // and cityname from 1, determiner from 2, verb at 3. Kinds outside the known ones, %inny% or
    // %NUMBER%, stay text throughout. With numbering the kind is written as the tag's place among
    // all tags, so a number behind another tag becomes %2% and not %1%.
    const Case cases[] = {
        {"number in a source", "Mam " + info("12", "%number%") + " lat", false, "Mam 12 lat",
         "Mam %number% lat", "Mam %number% lat", "Mam %number% lat"},
        {"number in a translation", "Tengo " + info("12", "%number%") + e(" años"_e), true,
         e("Tengo 12 años"_e), e("Tengo %1% años"_e), e("Tengo %1% años"_e),
         e("Tengo %1% años"_e)},
        {"every tag counts in the numbering",
         info("a", "%inny%") + " i " + info("3", "%number%"), true, "a i 3", "a i %2%",
         "a i %2%", "a i %2%"},
        {"a determiner opens from level 2", info("este", "%determiner%") + " libro", false,
         "este libro", "este libro", "%determiner% libro", "%determiner% libro"},
        {"a verb opens at level 3 only", "Yo " + info("como", "%verb%"), false, "Yo como",
         "Yo como", "Yo como", "Yo %verb%"},
        {"a kind is compared exactly", info("x", "%NUMBER%"), false, "x", "x", "x", "x"},
        {"tag and names in capitals", "<INFO TEKST=\"x\" TYP=\"%cityname%\">", false, "x",
         "%cityname%", "%cityname%", "%cityname%"},
        {"other tags are text", "a <b>c</b> <information x>", false, "a <b>c</b> <information x>",
         "a <b>c</b> <information x>", "a <b>c</b> <information x>",
         "a <b>c</b> <information x>"},
        {"a tag without '>' runs to the end", "a <info tekst=\"x\" typ=\"%number%\"", false,
         "a x", "a %number%", "a %number%", "a %number%"},
        {"no tags", "", false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTransSlownikZdanTlumaczenie t;
        // A first parse leaves text in all the fields. The second must replace it, even with an
        // empty text.
        t.ParseTags("old <info tekst=\"1\" typ=\"%number%\">", true);
        t.ParseTags(c.text, c.numbered);
        EXPECT_EQ(t.Markup, c.text);
        EXPECT_EQ(t.PlainText, c.plain);
        EXPECT_EQ(t.Level1Text, c.level1);
        EXPECT_EQ(t.Level2Text, c.level2);
        EXPECT_EQ(t.Level3Text, c.level3);
    }
}

TEST(TTransSlownikZdanCustomTlumZdanie, SimilarityPicksTheTextOfItsBand) {
    TTransSlownikZdanZdanie s;
    s.Level3Text = "level 3";
    s.Level2Text = "level 2";
    s.Level1Text = "level 1";
    s.PlainText = "plain";
    // The bands meet at 70, 80 and 90, and the upper bound belongs to the lower band: 70 still
    // gives level 3 and 71 gives level 2. The less alike two sentences are, the more of the text
    // is compared as placeholders. Values outside 0 to 100 count as the nearest end.
    const struct {
        int percent;
        const char* text;
    } cases[] = {
        {-5, "level 3"},  {0, "level 3"},  {70, "level 3"}, {71, "level 2"}, {80, "level 2"},
        {81, "level 1"},  {90, "level 1"}, {91, "plain"},   {100, "plain"},  {250, "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        std::string text;
        s.GetTextForSimilarity(c.percent, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(TTransSlownikZdanZdanie, ParsesTheSourceAndEveryTranslation) {
    const TTransSlownikZdan dictionary(kSpanishLangIndex, kPolishLangIndex);
    TTransSlownikZdanZdanie s;
    // The run of translation marks encloses an empty part and a blank one. Both are dropped, so
    // two translations remain and not four. The source and the translations are trimmed.
    s.Parse(" Tengo " + info("dos", "%numeral%") + " perros " + kSource + " Mam " +
                info("dwa", "%numeral%") + " psy " + kTranslation + kTranslation + " " +
                kTranslation + "Mam dwa psy",
            dictionary);
    EXPECT_EQ(s.Markup, "Tengo " + info("dos", "%numeral%") + " perros");
    // The source shows the kind and the translation further down shows %1%, because only
    // translations are parsed with numbering.
    EXPECT_EQ(s.Level2Text, "Tengo %numeral% perros");
    ASSERT_EQ(s.Translations.Count(), 2);
    EXPECT_EQ(s.Translations.GetItem(0)->Markup, "Mam " + info("dwa", "%numeral%") + " psy");
    EXPECT_EQ(s.Translations.GetItem(0)->Level2Text, "Mam %1% psy");
    EXPECT_EQ(s.Translations.GetItem(1)->PlainText, "Mam dwa psy");
    EXPECT_EQ(s.Translations.GetItem(2), nullptr);
    EXPECT_EQ(s.Translations.GetItem(-1), nullptr);

    // Without the separator the first blank divides the line; the old
    // translations are gone.
    s.Parse("Hola amigo " + kTranslation + " colega", dictionary);
    EXPECT_EQ(s.PlainText, "Hola");
    ASSERT_EQ(s.Translations.Count(), 2);
    EXPECT_EQ(s.Translations.GetItem(0)->PlainText, "amigo");
    EXPECT_EQ(s.Translations.GetItem(1)->PlainText, "colega");

    // The source mark is there but nothing follows it. That is a sentence without translations,
    // not a line to divide at a blank.
    s.Parse("Hola" + kSource, dictionary);
    EXPECT_EQ(s.PlainText, "Hola");
    EXPECT_EQ(s.Translations.Count(), 0);
}

TEST(TTransSlownikZdanTlumaczenia, AddsAndDeletesWithinRangeOnly) {
    TTransSlownikZdanTlumaczenia list;
    // Add returns the index of the new item, which is always the last.
    EXPECT_EQ(list.Add(), 0);
    EXPECT_EQ(list.Add(), 1);
    list.GetItem(1)->PlainText = "b";
    EXPECT_FALSE(list.Delete(2));
    EXPECT_FALSE(list.Delete(-1));
    // Deleting from the front moves the rest down, so b is at index 0 afterwards and its old index
    // is out of range.
    EXPECT_TRUE(list.Delete(0));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->PlainText, "b");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST(TTransSlownikZdan, FindSentenceComparesTheTextOfTheThresholdsBand) {
    // In every band these sources keep one order: Hola, Tengo, Vivo, Zzz.
    Sentences d(
        {
            "Vivo en " + info("Madrid", "%cityname%") + kSource + "Mieszkam w " +
                info("Madryt", "%cityname%"),
            "Tengo " + info("dos", "%numeral%") + " perros" + kSource + "Mam " +
                info("dwa", "%numeral%") + " psy",
            "Zzz" + kSource + "x",
            "Hola" + kSource + e("Cześć"_e),
        },
        kSpanishLangIndex, kPolishLangIndex);
    // At 75 the search reads level 2, where a numeral is a placeholder, so only the text with
    // %numeral% matches. At 85 it reads level 1, where numerals are spelled out but city names are
    // still placeholders. "Vivo en Madrid" therefore needs more than 90. The indexes are those of
    // the sorted order.
    const struct {
        const char* text;
        int threshold;
        bool found;
        int index;
    } cases[] = {
        {"Tengo dos perros", 100, true, 1},
        {"Tengo %numeral% perros", 75, true, 1},
        {"Tengo dos perros", 75, false, 0},
        {"Tengo %numeral% perros", 85, false, 0},
        {"Vivo en %cityname%", 85, true, 2},
        {"Vivo en %cityname%", 60, true, 2},
        {"Vivo en Madrid", 95, true, 2},
        {"Vivo en Madrid", 90, false, 0},
        {"Hola", 50, true, 0},
        {"", 100, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.threshold));
        int index = -1;
        EXPECT_EQ(d.Dict.FindSentence(c.text, c.threshold, index), c.found);
        // After a failed search the index is not checked, so the 0 in those rows has no meaning.
        if (c.found) {
            EXPECT_EQ(index, c.index);
        }
        // FindSentence changes the threshold for its own search and must put it back, also when
        // nothing is found. Otherwise the plain searches below would compare placeholders.
        EXPECT_EQ(d.Dict.Threshold, 100);
        // Plain searches read the sources whole again.
        EXPECT_TRUE(d.Dict.FindWord("Tengo dos perros", index));
        EXPECT_FALSE(d.Dict.FindWord("Tengo %numeral% perros", index));
    }

    TTransSlownikZdanZdanie& s = d.Dict.GetSentence(1);
    EXPECT_EQ(s.PlainText, "Tengo dos perros");
    ASSERT_EQ(s.Translations.Count(), 1);
    EXPECT_EQ(s.Translations.GetItem(0)->Level2Text, "Mam %1% psy");
    // Index 7 is past the end: the sentence parsed last is returned again, untouched. A caller
    // that does not check the range reads the earlier sentence. Index -1 behaves the same way.
    EXPECT_EQ(&d.Dict.GetSentence(7), &s);
    EXPECT_EQ(s.PlainText, "Tengo dos perros");
    EXPECT_EQ(d.Dict.GetSentence(-1).Translations.Count(), 1);
}

// The plain searches of the sentence dictionary keep the keys they cut;
// searches at another threshold cut their own between them, and a source
// rewritten in place is read again.  Each answer is checked against a
// dictionary that has kept nothing.
TEST(TTransSlownikZdan, KeptKeysAnswerAsAFreshDictionary) {
    Sentences d(
        {
            "Hola" + kSource + e("Cześć"_e),
            "Hola amigo" + kSource + e("Cześć przyjacielu"_e),
            "Tengo " + info("dos", "%numeral%") + " perros" + kSource + "Mam " +
                info("dwa", "%numeral%") + " psy",
            "Vivo en " + info("Madrid", "%cityname%") + kSource + "Mieszkam w " +
                info("Madryt", "%cityname%"),
        },
        kSpanishLangIndex, kPolishLangIndex);
    // Found flag and row are compared together, so two searches that both fail must also leave the
    // row in the same state.
    struct Answer {
        bool found;
        int row;
        bool operator==(const Answer&) const = default;
    };
    auto nearest = [](TTransSlownikZdan& dictionary, const char* text) {
        TZnajdzOpcje opts;
        InitFindOptions(text, false, opts);
        int row = -1;
        const bool found = dictionary.FindNearest(opts, row);
        return Answer{found, row};
    };
    // The row goes in as the place to start from and comes out as the result.
    auto longer = [](TTransSlownikZdan& dictionary, const char* text, int from) {
        TZnajdzOpcje opts;
        InitFindOptions(text, false, opts);
        int row = from;
        const bool found = dictionary.FindPrefixEntry(opts, row);
        return Answer{found, row};
    };
    auto sentence = [](TTransSlownikZdan& dictionary, const char* text, int threshold) {
        int row = -1;
        const bool found = dictionary.FindSentence(text, threshold, row);
        return Answer{found, row};
    };
    // Puts the same questions to the dictionary under test and to a new one on the same lines.
    // Some texts are whole sources, some are beginnings of one such as "Hola a", and some occur
    // nowhere.
    auto expectAsFresh = [&](const char* stage) {
        SCOPED_TRACE(stage);
        // A copy of the lines, declared before the dictionary that points to it so that it
        // outlives it.
        TLineList lines = d.Lines;
        TTransSlownikZdan fresh(kSpanishLangIndex, kPolishLangIndex);
        fresh.Lines = &lines;
        for (const char* text : {"Hola", "Hola amigo", "Hola a", "Tengo dos perros", "Vivo",
                                 "Vivo en Madrid", "Zzz", "Adios"}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(nearest(d.Dict, text), nearest(fresh, text));
            EXPECT_EQ(longer(d.Dict, text, 0), longer(fresh, text, 0));
            EXPECT_EQ(sentence(d.Dict, text, 100), sentence(fresh, text, 100));
        }
        // Threshold searches come after the plain ones, so the next stage starts with keys of both
        // kinds having been cut.
        EXPECT_EQ(sentence(d.Dict, "Tengo %numeral% perros", 75),
                  sentence(fresh, "Tengo %numeral% perros", 75));
        EXPECT_EQ(sentence(d.Dict, "Vivo en %cityname%", 85),
                  sentence(fresh, "Vivo en %cityname%", 85));
    };
    // A plain search, one at threshold 75, then a plain one for the text that 75 has just found.
    // The last must fail: if keys cut with placeholders were kept for plain searches, it would
    // report row 2.
    EXPECT_EQ(nearest(d.Dict, "Hola amigo"), (Answer{true, 1}));
    EXPECT_EQ(sentence(d.Dict, "Tengo %numeral% perros", 75), (Answer{true, 2}));
    EXPECT_EQ(nearest(d.Dict, "Tengo %numeral% perros"), (Answer{false, -1}));
    expectAsFresh("kept keys around threshold searches");
    // The new source sorts where the old one stood.
    StoreLine(d.Dict, 2, "Tengo tres gatos" + kSource + "Mam trzy koty");
    EXPECT_EQ(nearest(d.Dict, "Tengo tres gatos"), (Answer{true, 2}));
    // The old source must be gone. A key kept from before the change would still find it in row 2.
    EXPECT_EQ(nearest(d.Dict, "Tengo dos perros").found, false);
    expectAsFresh("a source rewritten");
}
