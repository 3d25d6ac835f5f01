/*
 * Drives GeneratePolishForm with entries of the form "lemma *code" and compares the inflected text
 * that comes back. One table of requests serves two tests: the first holds it to fixed answers,
 * the second checks that a thread asked before answers like a new one. The inflection modules are
 * shared by all threads, built by CreatePolishInflection and dropped by FreePolishInflection, so a
 * test that drops them builds them again before it ends. A small table of its own covers
 * ObliqueToNominative.
 */
#include "untGenTlumaczPl.h"

#include <gtest/gtest.h>

#include <string>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "untEngineText.h"
#include "untGenOdmianaPl.h"
#include "untGenPlCzasownikN.h"

namespace {

// One request with the features a test changes; the rest are neutral.
struct Request {
    int caseNo = 1;
    int number = 1;
    int gender = 1;
    int verbGender = 0;
    int verbForm = pvfPresent;
    int person = 3;
    int degree = 0;
    bool afterPreposition = false;
    bool wantAdverb = false;
    bool normalisePronoun = false;
};

// An entry: engine text, or text with a raw code byte.
struct Entry {
    Entry(const char* s) : text(s) {}
    Entry(std::string_view s) : text(s) {}
    Entry(std::string s) : text(std::move(s)) {}
    std::string text;
};

struct FrontDoorCase {
    const char* name;
    Entry entry;
    Request request;
    // A view, unlike the entry, which owns its bytes: what it points to has to outlive the table,
    // so a string built on the spot cannot stand here.
    std::string_view expected;
};

// The byte is added by value because a hex escape in a literal takes in every hex digit after it:
// "\x86118" would be one oversized escape, not byte 0x86 followed by 118.
std::string withByte(std::string_view before, int byte, std::string_view after) {
    std::string s(before);
    s += static_cast<char>(byte);
    s += after;
    return s;
}

// Case, number and gender stay at 1, and the relative forms depend on them too: the row for "które
// pisały" sets number 2 and gender 4 on the result afterwards.
Request verb(int verbForm, int person, int verbGender = 0) {
    Request r;
    r.verbForm = verbForm;
    r.person = person;
    r.verbGender = verbGender;
    return r;
}

Request declined(int caseNo, int number, int gender, int degree = 0) {
    Request r;
    r.caseNo = caseNo;
    r.number = number;
    r.gender = gender;
    r.degree = degree;
    return r;
}

Request adverb(int degree, bool wantAdverb) {
    Request r;
    r.degree = degree;
    r.wantAdverb = wantAdverb;
    return r;
}

Request pronoun(int caseNo, bool afterPreposition, bool normalise) {
    Request r;
    r.caseNo = caseNo;
    r.afterPreposition = afterPreposition;
    r.normalisePronoun = normalise;
    return r;
}

// Both tests that walk the table pick up a new row. Feature values outside the usual ranges are
// there to fix how they are read: person 31 answers like 3 ("pisze") and 13 like 1 ("piszę"),
// while 90 gives "pisał" and not the "pisało" of a plain 9. With dobry in case 4, gender 0 gives
// "dobrego", but 5 and -1 both give "dobry".
const FrontDoorCase kCases[] = {
    // Splitting the entry and cutting the code.
    {"no-code", "  stół  "_e, declined(2, 1, 1), "stół"_e},
    {"blanks-around", "  stół  *  118  "_e, declined(2, 1, 1), "stołu"_e},
    {"code-cut-at-86", withByte("stół *118"_e, 0x86, "x"), declined(2, 1, 1), "stołu"_e},
    {"code-cut-at-87", withByte("stół *118"_e, 0x87, "x"), declined(2, 1, 1), "stołu"_e},
    {"code-empty-after-cut", withByte("stół *"_e, 0x86, "118"), declined(2, 1, 1), "stół"_e},
    {"blank-code", "stół * "_e, declined(2, 1, 1), "stół"_e},
    {"empty-entry", "", declined(2, 1, 1), ""},
    {"unknown-code", "stół *X1"_e, declined(2, 1, 1), "stół"_e},

    // Verbs of several classes, and every verb code character.
    {"pisac-present-1", "pisać *5"_e, verb(pvfPresent, 1), "piszę"_e},
    {"pisac-past-f", "pisać *5"_e, verb(pvfPast, 3, 3), "pisała"_e},
    {"pisac-future", "pisać *5"_e, verb(pvfFuture, 2), "będziesz pisać"_e},
    {"pisac-conditional", "pisać *5"_e, verb(pvfConditional, 6, 0), "pisaliby"},
    {"pisac-imperative", "pisać *5"_e, verb(pvfImperative, 5), "piszcie"},
    {"pisac-impersonal", "pisać *5"_e, verb(pvfImpersonalPresent, 3), "pisze się"_e},
    {"pisac-relative-plural", "pisać *5"_e, [] { Request r = verb(pvfRelative, 3); r.number = 2; r.gender = 4; return r; }(), "które pisały"_e},
    {"code-star", "pisać **5"_e, verb(pvfPresent, 1), "piszę"_e},
    {"code-slash", "pisać */5"_e, verb(pvfPresent, 1), "piszę"_e},
    {"code-bang", "pisać *!"_e, verb(pvfPresent, 1), "piszę"_e},
    {"code-dollar", "pisać *$"_e, verb(pvfPresent, 1), "piszę"_e},
    {"code-at", "pisać *@"_e, verb(pvfPresent, 1), "piszę"_e},
    {"code-f8", withByte("pisać *"_e, 0xF8, ""), verb(pvfPresent, 1), "piszę"_e},
    {"byc-present", "być *5"_e, verb(pvfPresent, 2), "jesteś"_e},
    {"byc-future", "być *5"_e, verb(pvfFuture, 6), "będą"_e},
    {"moc-future", "móc *5"_e, verb(pvfFuture, 1), "będę mógł"_e},
    {"moc-impersonal", "móc *5"_e, verb(pvfImpersonalPast, 3), "można było"_e},
    {"musiec-impersonal", "musieć *5"_e, verb(pvfImpersonalPresent, 3), "trzeba"},
    {"musiec-past", "musieć *5"_e, verb(pvfPast, 1, 3), "musiałam"_e},
    {"powinien-present", "powinien *5", verb(pvfPresent, 2, 3), "powinnaś"_e},
    {"powinien-no-future", "powinien *5", verb(pvfFuture, 1), "powinien"},
    {"zrobic-perfective-future", "zrobić *6"_e, verb(pvfFuture, 3), "zrobi"_e},
    {"czytac-participle", "czytać *5"_e, [] { Request r = declined(2, 1, 3); r.verbForm = pvfPassiveParticiple; return r; }(), "czytanej"_e},
    {"unknown-verb", "blog *5", verb(pvfPresent, 3), "blog"},
    {"unknown-verb-relative", "blog *5", verb(pvfRelative, 3), "blog"},

    // Person: 9 stays, larger values lose digits, the rest read as 3.
    {"person-31", "pisać *5"_e, verb(pvfPresent, 31), "pisze"},
    {"person-13", "pisać *5"_e, verb(pvfPresent, 13), "piszę"_e},
    {"person-7", "pisać *5"_e, verb(pvfPresent, 7), "pisze"},
    {"person-90", "pisać *5"_e, verb(pvfPast, 90), "pisał"_e},
    {"person-0", "pisać *5"_e, verb(pvfPresent, 0), "pisze"},
    {"person-9", "pisać *5"_e, verb(pvfPast, 9), "pisało"_e},
    {"verb-gender-out-of-range", "pisać *5"_e, verb(pvfPast, 3, 7), "pisał"_e},

    // Adjectives: only the exact codes.
    {"adjective", "dobry *7", declined(2, 1, 1), "dobrego"},
    {"adjective-78", "dobry *78", declined(2, 1, 1), "dobrego"},
    {"adjective-71", "dobry *71", declined(2, 1, 1), "dobry"},
    {"adjective-comparative", "dobry *7", declined(1, 1, 3, 1), "lepsza"},
    {"adjective-superlative-gen", "chory *7", declined(2, 1, 0, 2), "najbardziej chorego"},
    {"degree-out-of-range", "dobry *7", declined(1, 1, 1, 5), "dobry"},
    {"gender-5", "dobry *7", declined(4, 1, 5), "dobry"},
    {"gender-minus-1", "dobry *7", declined(4, 1, -1), "dobry"},
    {"gender-0", "dobry *7", declined(4, 1, 0), "dobrego"},
    {"case-out-of-range", "dobry *7", declined(0, 1, 0), "dobry"},
    {"number-out-of-range", "dobry *7", declined(1, 3, 0), "dobry"},
    {"ta-is-ten", "ta *96", declined(2, 1, 3), "tej"},
    {"pronoun-code-ktory", "który *90"_e, declined(2, 1, 1), "którego"_e},
    {"numeral-code-jeden", "jeden *95", declined(1, 1, 3), "jedna"},

    // Pronouns.
    {"jej-nominative", "jej *90", pronoun(1, false, false), "jej"},
    {"jej-is-ona", "jej *90", pronoun(5, false, false), "nią"_e},
    {"ty-after-preposition", "ty *90", pronoun(2, true, false), "ciebie"},
    {"oblique-normalised", "mnie *90", pronoun(3, false, true), "mi"},
    {"oblique-kept", "mnie *90", pronoun(3, false, false), "mnie"},
    {"oblique-nominative-asked", "nas *90", pronoun(1, false, true), "nas"},

    // Numerals.
    {"numeral", "pięć *95"_e, declined(2, 1, 1), "pięciu"_e},
    {"numeral-vocative", "pięć *95"_e, declined(7, 1, 1), "pięć"_e},

    // Adverb degrees only with a degree, and a form only with WantAdverb.
    {"adverb-positive", "daleko *70", adverb(0, true), "daleko"},
    {"adverb-comparative", "daleko *70", adverb(1, true), "dalej"},
    {"adverb-no-want", "daleko *70", adverb(1, false), "daleko"},
    {"adverb-8", "szybko *8", adverb(2, true), "najbardziej szybko"},

    // The lemma fall-back leaves the homonym number behind.
    {"digits-no-code", "zamek2", {}, "zamek"},
    {"digits-unknown-code", "zamek2 *X", {}, "zamek"},
    {"digits-lemma-code", "pisać2 *5"_e, verb(pvfLemma, 1), "pisać"_e},
    {"digits-noun", "stół2 *118"_e, declined(2, 1, 1), "stołu"_e},
    {"number-kept", "747", {}, "747"},
    {"number-word-kept", "Boeing 747", {}, "Boeing 747"},
};

class GeneratePolishFormTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each, and has no matching
    // tear-down. A test that frees the modules has to create them again, or later tests would get
    // lemmas.
    static void SetUpTestSuite() { CreatePolishInflection(); }
};

TEST_F(GeneratePolishFormTest, ChoosesTheGeneratorAndClampsTheFeatures) {
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        const Request& r = row.request;
        // Starts with text that no row expects, so a call that returned without writing the result
        // would fail, even for the empty entry, whose answer is an empty string.
        std::string result = "stale";
        // The 1 after verbGender is the same for each row; a plural verb comes from the person
        // instead, as 5 for "piszcie" and 6 for "będą".
        GeneratePolishForm(row.entry.text, r.caseNo, r.number, r.gender, r.verbGender, 1, r.verbForm, r.person,
                           r.degree, r.afterPreposition, r.wantAdverb, r.normalisePronoun, result);
        EXPECT_EQ(result, row.expected);
    }
}

// The answers a thread keeps are those a thread that has asked nothing yet
// gives, asked again in another order and with the modules gone.
TEST_F(GeneratePolishFormTest, KeptFormsAnswerAsAFreshThread) {
    const auto generate = [](const auto& row) {
        const Request& r = row.request;
        std::string result = "stale";
        GeneratePolishForm(row.entry.text, r.caseNo, r.number, r.gender, r.verbGender, 1, r.verbForm, r.person,
                           r.degree, r.afterPreposition, r.wantAdverb, r.normalisePronoun, result);
        return result;
    };
    const std::size_t count = std::size(kCases);
    std::vector<std::string> fresh(count);
    // Each row gets a thread of its own, so its answer cannot come from what an earlier row left
    // behind. The join follows at once: it keeps the references to i and fresh valid and lets only
    // one thread at a time write to the vector.
    for (std::size_t i = 0; i < count; ++i) std::thread([&] { fresh[i] = generate(kCases[i]); }).join();
    for (int round = 0; round < 2; ++round)
        for (std::size_t n = 0; n < count; ++n) {
            // Forwards in the first round, backwards in the second: for three rows 0, 1, 2 and
            // then 2, 1, 0. The second round thus meets the kept answers in another order of use.
            const std::size_t i = round == 0 ? n : count - 1 - n;
            SCOPED_TRACE(kCases[i].name);
            EXPECT_EQ(generate(kCases[i]), fresh[i]);
        }

    // More requests than a thread keeps, so that they replace each other.
    const auto declension = [](std::size_t i) {
        // Turns an index into a request of its own: i % 7 picks the case, i / 7 the word, and the
        // parity of i / 7 the number. For i = 9 that is "dom1a *1" in case 3 and number 2. The
        // letter after the digits keeps them off the end of the lemma, where the zamek2 rows show
        // them being dropped.
        std::string result;
        const std::string entry = "dom" + std::to_string(i / 7) + "a *1";
        GeneratePolishForm(entry, 1 + static_cast<int>(i % 7), 1 + static_cast<int>(i / 7 % 2), 1, 0, 1,
                           pvfPresent, 3, 0, false, false, false, result);
        return result;
    };
    const std::size_t many = kKeptPolishFormCount + 200;
    std::vector<std::string> freshMany;
    // One new thread is enough here, since no two indexes give the same request and it is asked
    // nothing twice. It fills the vector in index order, so freshMany[i] belongs to declension(i),
    // and the join comes before the first read.
    std::thread([&] {
        for (std::size_t i = 0; i < many; ++i) freshMany.push_back(declension(i));
    }).join();
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < many; ++i) EXPECT_EQ(declension(i), freshMany[i]) << i;

    std::string result;
    GeneratePolishForm("stół *118"_e, 2, 1, 1, 0, 1, pvfPresent, 3, 0, false, false, false, result);
    EXPECT_EQ(result, "stołu"_e);
    // The form "stołu" has just been given on this thread, so a kept answer that outlived the
    // modules would come back here in place of the lemma.
    FreePolishInflection();
    GeneratePolishForm("stół *118"_e, 2, 1, 1, 0, 1, pvfPresent, 3, 0, false, false, false, result);
    EXPECT_EQ(result, "stół"_e);
    // Now the other way round: the lemma given while the modules were gone must not be kept once
    // they are back.
    CreatePolishInflection();
    GeneratePolishForm("stół *118"_e, 2, 1, 1, 0, 1, pvfPresent, 3, 0, false, false, false, result);
    EXPECT_EQ(result, "stołu"_e);
}

// A form outside the mapping comes back unchanged: "kot" is no pronoun, and "Mnie" shows that the
// match is case-sensitive.
TEST(ObliqueToNominative, MapsEachPersonalForm) {
    const struct {
        std::string_view form;
        std::string_view nominative;
    } cases[] = {
        {"mną"_e, "ja"}, {"cię"_e, "ty"}, {"jemu", "on"}, {"niej", "ona"}, {"tym", "to"},
        {"nami", "my"},  {"was", "wy"},   {"nich", "oni"}, {"Mnie", "Mnie"}, {"kot", "kot"},
    };
    for (const auto& c : cases) EXPECT_EQ(ObliqueToNominative(c.form), c.nominative) << c.form;
}

}  // namespace

namespace {

// Without the paradigm modules (before start-up) their codes give the lemma;
// the table-free generators still answer.
TEST(GeneratePolishForm, GivesTheLemmaWithoutTheModules) {
    // Freed here because another suite may have run first and left the modules built; the test
    // then holds in whatever order the suites run.
    FreePolishInflection();
    std::string result;
    GeneratePolishForm("stół *118"_e, 2, 1, 1, 0, 1, pvfPresent, 3, 0, false, false, false, result);
    EXPECT_EQ(result, "stół"_e);
    // With the modules built, the table above expects "piszę" for this entry and person 1.
    GeneratePolishForm("pisać *5"_e, 2, 1, 1, 0, 1, pvfPresent, 1, 0, false, false, false, result);
    EXPECT_EQ(result, "pisać"_e);
    GeneratePolishForm("pięć *95"_e, 2, 1, 1, 0, 1, pvfPresent, 3, 0, false, false, false, result);
    EXPECT_EQ(result, "pięciu"_e);
    CreatePolishInflection();
}

}  // namespace
