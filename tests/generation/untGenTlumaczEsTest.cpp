/*
 * Checks the entry point for Spanish inflection, which picks the noun, verb, adjective or
 * determiner builder from the dictionary code and returns the lemma itself when it can't build a
 * form. Separate tests cover the article table and the forms that each thread keeps between calls.
 * For those, answers from fresh threads are collected first and then compared with the answers of
 * one thread that has already been asked a lot.
 */
#include "untGenTlumaczEs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "untGenEspCzasownik.h"
#include "untGenEspTestSupport.h"
#include "untUtils.h"

namespace {

// Joins a raw byte between two pieces of text. Inside one literal, a hex escape followed by the
// digit 1 would take that digit in as part of its own value.
std::string withByte(std::string_view head, int byte, std::string_view tail) {
    return std::string(head) + static_cast<char>(byte) + std::string(tail);
}

}  // namespace

// One set of features goes to every row, and each builder takes from it what it needs: libro uses
// the plural, rojo the feminine plural, and hablar the first person of the preterite.
TEST(SpanishFrontDoor, CodeChoosesTheBuilder) {
    struct Row {
        std::string_view lemma;
        // Owns its text, because several rows build their code at run time.
        std::string code;
        std::string_view expected;  // plural, feminine, tense 3, person 1
    };
    const Row rows[] = {
        {"libro", "1", "libros"},
        {"casa", "3", "casas"},
        {"hablar", "4", "hablé"_e},
        {"hablar", "5", "hablé"_e},
        {"hablar", "6", "hablé"_e},
        {"rojo", "7", "rojas"},
        {"este", "96", "estas"},
        // "90" is a pronoun: left as it is.
        {"él"_e, "90", "él"_e},
        // Codes that select nothing.
        {"rojo", "9", "rojo"},
        {"rojo", "95", "rojo"},
        {"rojo", "8", "rojo"},
        {"rojo", "", "rojo"},
        {"rojo", " 7", "rojo"},
        {"rojo", "x", "rojo"},
        // One leading star is dropped, not two.
        {"rojo", "*7", "rojas"},
        {"rojo", "**7", "rojo"},
        // The code ends before its first byte 0x86 or 0x87.
        {"rojo", withByte("7", 0x86, "1"), "rojas"},
        {"rojo", withByte("7", 0x87, ""), "rojas"},
        {"rojo", withByte("*7", 0x87, "x") + static_cast<char>(0x86), "rojas"},
        {"hablar", withByte("4", 0x87, "1"), "hablé"_e},
        {"este", withByte("96", 0x86, "1"), "estas"},
        {"este", withByte("96", 0x87, "1"), "estas"},
        {"rosa", withByte("78", 0x87, ""), "rosa"},
        {"rojo", withByte("", 0x86, "7"), "rojo"},
        {"rojo", withByte("", 0x87, "7"), "rojo"},
        // "96" is only whole: "961" is no determiner code.
        {"este", "961", "este"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Readable(row.lemma) + " *" + Readable(row.code));
        // The features after the code are gender 2, number 2, case 1 and person 1; after the tense
        // come the verb's own gender and number, both 1.
        const std::string form =
            GenerateSpanishForm(row.lemma, row.code, 2, 2, 1, 1, SpanishVerbForm::Preterite, 1, 1, false, false, 0);
        EXPECT_EQ(Readable(form), Readable(row.expected));
    }
}

TEST(SpanishFrontDoor, EachBuilderReadsItsOwnFeatures) {
    // Nouns and adjectives read Gender and Number, verbs their own person,
    // tense, gender and number: swapping any of them changes the form.
    const auto form = [](std::string_view lemma, std::string_view code, int gender, int number,
                         int person, int tense, int verbGender, int verbNumber) {
        return Readable(GenerateSpanishForm(lemma, code, gender, number, 1, person, tense, verbGender,
                                            verbNumber, false, false, 0));
    };
    EXPECT_EQ(form("lavarse", "4", 1, 1, 2, SpanishVerbForm::Imperative, 1, 1), Readable("lávate"_e));
    // The participle follows the verb's gender and number, 2 and 2, and ignores the singular
    // masculine given for nouns. The next line swaps the pairs and gets "abierto".
    EXPECT_EQ(form("abrir", "4", 1, 1, 3, SpanishVerbForm::Participle, 2, 2), "abiertas");
    EXPECT_EQ(form("abrir", "4", 2, 2, 3, SpanishVerbForm::Participle, 1, 1), "abierto");
    EXPECT_EQ(form("rojo", "7", 2, 2, 3, 1, 1, 1), "rojas");
    EXPECT_EQ(form("rojo", "7", 1, 1, 3, 1, 2, 2), "rojo");
    EXPECT_EQ(form("libro", "1", 1, 1, 3, 1, 2, 2), "libro");
}

// Three arguments are accepted without effect on the noun form, even with extreme values such as
// INT_MIN.
TEST(SpanishFrontDoor, CaseAfterPrepositionAndTransitivityChangeNothing) {
    const std::string plain = GenerateSpanishForm("libro", "1", 1, 2, 1, 3, 1, 1, 1, false, false, 0);
    EXPECT_EQ(plain, "libros");
    EXPECT_EQ(GenerateSpanishForm("libro", "1", 1, 2, 7, 3, 1, 1, 1, false, true, 445), plain);
    EXPECT_EQ(GenerateSpanishForm("libro", "1", 1, 2, -1, 3, 1, 1, 1, false, true, INT_MIN), plain);
}

TEST(SpanishFrontDoor, NegationReachesTheVerb) {
    // Person 5 is the second person plural. Negated, the imperative takes its subjunctive form
    // with the pronoun in front, where the affirmative would attach it to the end. The word "no"
    // isn't part of the answer.
    EXPECT_EQ(Readable(GenerateSpanishForm("lavarse", "4", 1, 1, 1, 5, SpanishVerbForm::Imperative, 1, 1,
                                           true, false, 0)),
              Readable("os lavéis"_e));
}

TEST(SpanishFrontDoor, EmptyOrUnknownGivesTheLemma) {
    EXPECT_EQ(GenerateSpanishForm("", "1", 1, 2, 1, 3, 1, 1, 1, false, false, 0), "");
    // casa has no infinitive ending, so the verb code can't conjugate it. On the next line the
    // verb is good but tense 77 doesn't exist.
    EXPECT_EQ(GenerateSpanishForm("casa", "4", 1, 2, 1, 3, 1, 1, 1, false, false, 0), "casa");
    EXPECT_EQ(GenerateSpanishForm("hablar", "4", 1, 2, 1, 3, 77, 1, 1, false, false, 0), "hablar");
}

TEST(SpanishArticle, TableByKindNumberAndGender) {
    struct Row {
        // Kind 1 is the definite article and 2 the indefinite, which has no plural here. A kind or
        // gender out of range gives an empty string, while a number out of range falls back to the
        // singular.
        int kind, number, gender;
        std::string_view expected;
    };
    const Row rows[] = {
        {1, 1, 1, "el"},  {1, 1, 2, "la"},  {1, 2, 1, "los"}, {1, 2, 2, "las"},
        {2, 1, 1, "un"},  {2, 1, 2, "una"}, {2, 2, 1, ""},    {2, 2, 2, ""},
        // Any number but 2 is singular.
        {1, 0, 1, "el"},  {2, 3, 2, "una"}, {1, -7, 2, "la"},
        // Kind and gender outside 1..2.
        {0, 1, 1, ""},    {3, 1, 1, ""},    {-1, 2, 2, ""},   {1, 1, 0, ""},
        {1, 2, 3, ""},    {INT_MAX, 1, 1, ""}, {1, 1, INT_MIN, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.kind) + "/" + std::to_string(row.number) + "/" +
                     std::to_string(row.gender));
        EXPECT_EQ(GetSpanishArticle(row.kind, row.number, row.gender), row.expected);
    }
}

// The answers a thread keeps are those a thread that has asked nothing yet
// gives: for requests repeated, with features their class does not read
// changed, and for more requests than are kept.
TEST(SpanishFrontDoor, KeptFormsAnswerAsAFreshThread) {
    // Holds strings and not views, because many lemmas below are put together from temporaries.
    struct Request {
        std::string lemma;
        std::string code;
        int gender, number, person, tense, verbGender, verbNumber;
        bool negated;
    };
    std::vector<Request> requests;
    const std::pair<std::string_view, std::string_view> words[] = {
        {"libro", "1"}, {"casa", "3"},   {"hablar", "4"}, {"lavarse", "*45"}, {"rojo", "7"},
        {"este", "96"}, {"él"_e, "90"},  {"rojo", "9"},   {"ir", "5"},        {"mes", "1"},
    };
    // Six variations per word make 60 requests. For f = 0 and f = 2 the gender and number agree
    // while person and tense differ, so a noun is asked twice with changes it doesn't read.
    for (const auto& [lemma, code] : words)
        for (int f = 0; f < 6; ++f)
            requests.push_back({std::string(lemma), std::string(code), 1 + f % 2, 1 + f / 3, 1 + f, 1 + f * 2 % 11,
                                1 + f % 3, 1 + f % 2, f == 4});
    // Lemmas asked once each: a thread that has asked none of them before
    // builds every one afresh.
    std::vector<Request> others;
    // 88 more invented verbs than a thread keeps, from "p0ar" upwards, so not all of them can be
    // held at once.
    for (std::size_t i = 0; i < kKeptSpanishFormCount + 88; ++i)
        others.push_back({"p" + std::to_string(i) + "ar", "4", 1, 1, 1 + static_cast<int>(i % 6), 1, 1, 1, false});
    const auto generate = [](const Request& r) {
        return GenerateSpanishForm(r.lemma, r.code, r.gender, r.number, 1, r.person, r.tense, r.verbGender,
                                   r.verbNumber, r.negated, false, 0);
    };
    std::vector<std::string> fresh(requests.size());
    // A new thread for each request, so none finds a form kept by an earlier one. Joining at once
    // runs them one after another, and the captured references stay valid.
    for (std::size_t i = 0; i < requests.size(); ++i) std::thread([&] { fresh[i] = generate(requests[i]); }).join();
    std::vector<std::string> freshOthers;
    // One thread is enough here, since no lemma occurs twice.
    std::thread([&] {
        for (const Request& r : others) freshOthers.push_back(generate(r));
    }).join();
    // The second round repeats every request after the large batch has gone through, so it meets
    // both kept and displaced forms.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            SCOPED_TRACE(requests[i].lemma + " " + requests[i].code + " round " + std::to_string(round));
            EXPECT_EQ(generate(requests[i]), fresh[i]);
        }
        for (std::size_t i = 0; i < others.size(); ++i) EXPECT_EQ(generate(others[i]), freshOthers[i]) << i;
    }
}
