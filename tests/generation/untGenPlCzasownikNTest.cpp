/*
 * Checks Polish verb conjugation at three levels. PresentThirdPersonForms turns an infinitive into
 * up to three present forms; TOdmianaPolskiCzasownik derives the other cells from such forms and
 * answers single requests through GetVerbForm; TOdmianaPolski passes a dictionary entry on to its
 * verb or adjective module. The verb module keeps its table between calls: Prepare fills all of
 * it, while GetVerbForm builds just the parts it needs. Several tests therefore reuse one module
 * on purpose and compare it with a freshly prepared one, so that stale cells or parts built twice
 * show up.
 */
#include "untGenPlCzasownikN.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "untEngineText.h"
#include "untGenPlPrzymiotnikN.h"

namespace {

using V = TOdmianaPolskiCzasownik;

// One infinitive with the third person present forms expected from it, in order of preference.
struct PresentCase {
    const char* name;
    std::string_view infinitive;
    // Digits pick one homonym of the verb. For "paść", no digits give "padnie" and "pasie", "1"
    // leaves "padnie" and "8" leaves "pasie". No digits need not mean the union of the homonyms:
    // "boleć" alone gives just "boleje", and "boli" comes only with "2".
    std::string_view digits;
    // Unused slots are empty strings and are compared too, so a surplus variant fails the row just
    // as a missing one does.
    std::array<std::string_view, 3> forms;
};

// Many rows pin an exception next to the rule it departs from: "kupować" gives "kupuje" but
// "chować" gives "chowa", and "paść" has two forms where the prefixed "wpaść" has one. When a rule
// is added or moved, the neighbouring rows show whether it now catches verbs that belong to
// another. "Pisać" with a capital misses the listed ending that yields "pisze" and falls through
// to the general one, which gives "Pisa".
const PresentCase kPresentCases[] = {
    {"pisac", "pisać"_e, "", {"pisze", "", ""}},
    {"czytac", "czytać"_e, "", {"czyta", "", ""}},
    {"kupowac", "kupować"_e, "", {"kupuje", "", ""}},
    // Listed -ować verbs keep the -a present.
    {"chowac", "chować"_e, "", {"chowa", "", ""}},
    {"kaszliwac", "kaszliwać"_e, "", {"kaszluje", "kaszliwa", ""}},
    {"przekonywac", "przekonywać"_e, "", {"przekonuje", "przekonywa", "przekonywuje"}},
    {"obiecywac", "obiecywać"_e, "", {"obiecuje", "", ""}},
    {"nazywac", "nazywać"_e, "", {"nazywa", "", ""}},
    {"ciagnac", "ciągnąć"_e, "", {"ciągnie"_e, "", ""}},
    {"wziac", "wziąć"_e, "", {"weźmie"_e, "", ""}},
    {"rozumiec", "rozumieć"_e, "", {"rozumie", "", ""}},
    {"miec", "mieć"_e, "", {"ma", "", ""}},
    {"widziec", "widzieć"_e, "", {"widzi", "", ""}},
    {"bolec", "boleć"_e, "", {"boleje", "", ""}},
    {"bolec-2", "boleć"_e, "2", {"boli", "", ""}},
    {"mlec", "mleć"_e, "", {"miele", "mieli", ""}},
    {"dojrzec", "dojrzeć"_e, "", {"dojrzy", "dojrzeje", ""}},
    {"dojrzec-3", "dojrzeć"_e, "3", {"dojrzy", "", ""}},
    {"lezec", "leżeć"_e, "", {"leży"_e, "", ""}},
    {"trzec", "trzeć"_e, "", {"trze", "", ""}},
    {"pic", "pić"_e, "", {"pije", "", ""}},
    {"robic", "robić"_e, "", {"robi", "", ""}},
    {"byc", "być"_e, "", {"jest", "", ""}},
    {"zabyc", "zbyć"_e, "", {"zbędzie"_e, "", ""}},
    {"myc", "myć"_e, "", {"myje", "", ""}},
    {"kuc", "kuć"_e, "", {"kuje", "", ""}},
    {"pasc", "paść"_e, "", {"padnie", "pasie", ""}},
    {"pasc-1", "paść"_e, "1", {"padnie", "", ""}},
    {"pasc-8", "paść"_e, "8", {"pasie", "", ""}},
    {"wpasc", "wpaść"_e, "", {"wpadnie", "", ""}},
    {"niesc", "nieść"_e, "", {"niesie", "", ""}},
    {"isc", "iść"_e, "", {"idzie", "", ""}},
    {"wiezc", "wieźć"_e, "", {"wiezie", "", ""}},
    {"moc", "móc"_e, "", {"może"_e, "", ""}},
    {"piec", "piec", "", {"piecze", "", ""}},
    {"rzec", "rzec", "", {"rzeknie", "rzecze", ""}},
    {"oblec", "oblec", "", {"oblegnie", "oblecze", ""}},
    {"przysiac", "przysiąc"_e, "", {"przysięgnie"_e, "", ""}},
    // The -ęgnie rule hits first; the verb's own soft form then replaces it.
    {"przac", "prząc"_e, "", {"przęże"_e, "", ""}},
    {"spac", "spać"_e, "", {"śpi"_e, "", ""}},
    {"bac", "bać"_e, "", {"boi", "", ""}},
    {"dawac", "dawać"_e, "", {"daje", "", ""}},
    {"brac", "brać"_e, "", {"bierze", "", ""}},
    {"stac", "stać"_e, "", {"stoi", "stanie", ""}},
    {"stac-7", "stać"_e, "7", {"stoi", "", ""}},
    {"stac-9", "stać"_e, "9", {"stanie", "", ""}},
    {"zostac", "zostać"_e, "", {"zostanie", "", ""}},
    {"slac", "słać"_e, "", {"śle"_e, "ściele"_e, ""}},
    {"slac-6", "słać"_e, "6", {"ściele"_e, "", ""}},
    {"kolatac", "kołatać"_e, "", {"kołacze"_e, "kołace"_e, "kołata"_e}},
    {"plakac", "płakać"_e, "", {"płacze"_e, "", ""}},
    {"lac", "lać"_e, "", {"leje", "", ""}},
    {"siac", "siać"_e, "", {"sieje", "", ""}},
    {"jechac", "jechać"_e, "", {"jedzie", "", ""}},
    // The listed endings are compared with their case, the others without.
    {"capital-pisac", "Pisać"_e, "", {"Pisa", "", ""}},
    {"unknown-ending", "blog", "", {"", "", ""}},
    {"empty", "", "", {"", "", ""}},
};

TEST(PresentThirdPersonForms, FollowsTheDecisionList) {
    for (const auto& row : kPresentCases) {
        SCOPED_TRACE(row.name);
        // Called directly, without a verb module, so a failure here lies in the choice of the
        // present form and not in the cells derived from it.
        const PresentForms forms = PresentThirdPersonForms(row.infinitive, row.digits);
        // The index starts at 0, while the message counts variants from 1 as Form does.
        for (std::size_t v = 0; v < 3; ++v) EXPECT_EQ(forms[v], row.forms[v]) << "variant " << v + 1;
    }
}

// A request: verb form, person, subject gender; Gender, Number and Case
// where the form is declined.
struct VerbCase {
    // Shown by SCOPED_TRACE when the row fails; it takes no part in the request.
    const char* name;
    std::string_view lemma;
    // The code decides how the future is built: with "5" the verb "pisać" gives "będę pisać", with
    // "6" the verb "zrobić" gives its present "zrobię".
    std::string_view code;
    int verbForm;
    // Persons 1 to 3 are singular and 4 to 6 plural. 9 is the impersonal subject, which takes
    // neuter forms: "pisało", "będzie mogło", "powinno".
    int person;
    // Gender of the subject, read by forms such as the past and the conditional: 0 is masculine
    // personal, 3 feminine, 4 neuter. For "pisać" in the past, person 3 with 3 gives "pisała" and
    // person 6 with 0 gives "pisali".
    int verbGender;
    // Gender, number and case of the declined form itself, used by participles, the verbal noun
    // and the relative. The relative takes its verb from here too: with gender 3 and verbGender 0
    // the answer is "która pisała". Rows for finite forms leave all three at 1.
    int gender;
    int number;
    int caseNo;
    // The first variant only. "stać" has two imperatives, "stój" and "stań", and the row expects
    // "stój". An empty string means that the verb has no such form.
    std::string_view expected;
};

// Codes that name a person in themselves ignore the person field: pvfImperativeThird with person 1
// still gives "niech pisze", the same as pvfImperative with person 3. Homonym digits at the end of
// a lemma are dropped before conjugation but kept when the lemma itself is asked for, so "pisać2"
// gives "pisze" in the present and "pisać2" for pvfLemma.
const VerbCase kVerbCases[] = {
    {"pisac-present-1", "pisać"_e, "5", pvfPresent, 1, 0, 1, 1, 1, "piszę"_e},
    {"pisac-present-6", "pisać"_e, "5", pvfPresent, 6, 0, 1, 1, 1, "piszą"_e},
    {"pisac-past-1m", "pisać"_e, "5", pvfPast, 1, 0, 1, 1, 1, "pisałem"_e},
    {"pisac-past-3f", "pisać"_e, "5", pvfPast, 3, 3, 1, 1, 1, "pisała"_e},
    {"pisac-past-3n", "pisać"_e, "5", pvfPast, 3, 4, 1, 1, 1, "pisało"_e},
    {"pisac-past-impersonal", "pisać"_e, "5", pvfPast, 9, 0, 1, 1, 1, "pisało"_e},
    {"pisac-past-6-personal", "pisać"_e, "5", pvfPast, 6, 0, 1, 1, 1, "pisali"},
    // In the plural every gender but the personal one takes the -ły forms.
    {"pisac-past-4-inanimate", "pisać"_e, "5", pvfPast, 4, 1, 1, 1, 1, "pisałyśmy"_e},
    {"pisac-future", "pisać"_e, "5", pvfFuture, 1, 3, 1, 1, 1, "będę pisać"_e},
    {"pisac-conditional", "pisać"_e, "5", pvfConditional, 3, 3, 1, 1, 1, "pisałaby"_e},
    {"pisac-conditional-5", "pisać"_e, "5", pvfConditional, 5, 0, 1, 1, 1, "pisalibyście"_e},
    {"pisac-imperative-2", "pisać"_e, "5", pvfImperative, 2, 0, 1, 1, 1, "pisz"},
    {"pisac-imperative-4", "pisać"_e, "5", pvfImperative, 4, 0, 1, 1, 1, "piszmy"},
    {"pisac-imperative-3", "pisać"_e, "5", pvfImperative, 3, 0, 1, 1, 1, "niech pisze"},
    {"pisac-iv3", "pisać"_e, "5", pvfImperativeThird, 1, 0, 1, 1, 1, "niech pisze"},
    {"pisac-iv5", "pisać"_e, "5", pvfImperativeSecondPlural, 1, 0, 1, 1, 1, "piszcie"},
    {"pisac-iv6", "pisać"_e, "5", pvfImperativeThirdPlural, 1, 0, 1, 1, 1, "niech piszą"_e},
    {"pisac-adverbial", "pisać"_e, "5", pvfPresentAdverbialParticiple, 2, 0, 1, 1, 1, "pisząc"_e},
    {"pisac-anterior", "pisać"_e, "5", pvfAnteriorAdverbialParticiple, 1, 0, 1, 1, 1, "pisawszy"},
    {"pisac-subjunctive", "pisać"_e, "5", pvfSubjunctive, 1, 3, 1, 1, 1, "abym pisała"_e},
    {"pisac-subjunctive-6", "pisać"_e, "5", pvfSubjunctive, 6, 2, 1, 1, 1, "aby pisały"_e},
    {"pisac-impersonal-present", "pisać"_e, "5", pvfImpersonalPresent, 3, 0, 1, 1, 1, "pisze się"_e},
    {"pisac-impersonal-past", "pisać"_e, "5", pvfImpersonalPast, 3, 0, 1, 1, 1, "pisano"},
    {"pisac-impersonal-future", "pisać"_e, "5", pvfImpersonalFuture, 3, 0, 1, 1, 1, "będzie się pisać"_e},
    {"pisac-impersonal-conditional", "pisać"_e, "5", pvfImpersonalConditional, 3, 0, 1, 1, 1, "pisałoby się"_e},
    {"pisac-passive-f", "pisać"_e, "5", pvfPassiveParticiple, 3, 0, 3, 1, 1, "pisana"},
    {"pisac-passive-gen", "pisać"_e, "5", pvfPassiveParticiple, 3, 0, 0, 1, 2, "pisanego"},
    {"pisac-passive-personal-plural", "pisać"_e, "5", pvfPassiveParticiple, 3, 0, 0, 2, 1, "pisani"},
    {"pisac-active-gen-f", "pisać"_e, "5", pvfActiveParticiple, 3, 0, 3, 1, 2, "piszącej"_e},
    {"pisac-verbal-noun-gen", "pisać"_e, "5", pvfVerbalNoun, 3, 0, 1, 1, 2, "pisania"},
    {"pisac-relative-f", "pisać"_e, "5", pvfRelative, 3, 0, 3, 1, 1, "która pisała"_e},
    {"pisac-relative-personal", "pisać"_e, "5", pvfRelative, 3, 0, 0, 2, 1, "którzy pisali"_e},
    // Regression: every plural but the personal one took "pisali".
    {"pisac-relative-neuter-plural", "pisać"_e, "5", pvfRelative, 3, 0, 4, 2, 1, "które pisały"_e},
    {"pisac-lemma-code", "pisać"_e, "5", pvfLemma, 1, 0, 1, 1, 1, "pisać"_e},
    {"pisac-unknown-code", "pisać"_e, "5", 99, 1, 0, 1, 1, 1, "pisać"_e},
    {"pisac-homonym-digits", "pisać2"_e, "5", pvfPresent, 3, 0, 1, 1, 1, "pisze"},
    {"pisac-lemma-keeps-digits", "pisać2"_e, "5", pvfLemma, 3, 0, 1, 1, 1, "pisać2"_e},
    // A person outside 1..6 reads as the third.
    {"pisac-person-0", "pisać"_e, "5", pvfPresent, 0, 0, 1, 1, 1, "pisze"},

    {"byc-present-1", "być"_e, "5", pvfPresent, 1, 0, 1, 1, 1, "jestem"},
    {"byc-present-2", "być"_e, "5", pvfPresent, 2, 0, 1, 1, 1, "jesteś"_e},
    {"byc-present-6", "być"_e, "5", pvfPresent, 6, 0, 1, 1, 1, "są"_e},
    {"byc-past", "być"_e, "5", pvfPast, 2, 3, 1, 1, 1, "byłaś"_e},
    {"byc-future", "być"_e, "5", pvfFuture, 4, 0, 1, 1, 1, "będziemy"_e},
    {"byc-imperative", "być"_e, "5", pvfImperative, 5, 0, 1, 1, 1, "bądźcie"_e},
    {"byc-imperative-1", "być"_e, "5", pvfImperative, 1, 0, 1, 1, 1, "niech będę"_e},
    {"byc-adverbial", "być"_e, "5", pvfPresentAdverbialParticiple, 1, 0, 1, 1, 1, "będąc"_e},

    {"moc-present", "móc"_e, "5", pvfPresent, 1, 0, 1, 1, 1, "mogę"_e},
    {"moc-past", "móc"_e, "5", pvfPast, 3, 0, 1, 1, 1, "mógł"_e},
    {"moc-future-m", "móc"_e, "5", pvfFuture, 1, 0, 1, 1, 1, "będę mógł"_e},
    {"moc-future-f", "móc"_e, "5", pvfFuture, 3, 3, 1, 1, 1, "będzie mogła"_e},
    {"moc-future-n", "móc"_e, "5", pvfFuture, 9, 0, 1, 1, 1, "będzie mogło"_e},
    {"moc-impersonal", "móc"_e, "5", pvfImpersonalPresent, 3, 0, 1, 1, 1, "można"_e},
    {"moc-impersonal-past", "móc"_e, "5", pvfImpersonalPast, 3, 0, 1, 1, 1, "można było"_e},
    {"musiec-present", "musieć"_e, "5", pvfPresent, 3, 0, 1, 1, 1, "musi"},
    {"musiec-past-6", "musieć"_e, "5", pvfPast, 6, 0, 1, 1, 1, "musieli"},
    {"musiec-future-6", "musieć"_e, "5", pvfFuture, 6, 0, 1, 1, 1, "będą musieli"_e},
    {"musiec-impersonal", "musieć"_e, "5", pvfImpersonalPresent, 3, 0, 1, 1, 1, "trzeba"},
    {"musiec-impersonal-future", "musieć"_e, "5", pvfImpersonalFuture, 3, 0, 1, 1, 1, "trzeba będzie"_e},

    {"powinien-1m", "powinien", "5", pvfPresent, 1, 0, 1, 1, 1, "powinienem"},
    {"powinien-1f", "powinien", "5", pvfPresent, 1, 3, 1, 1, 1, "powinnam"},
    {"powinien-3n", "powinien", "5", pvfPresent, 9, 0, 1, 1, 1, "powinno"},
    {"powinien-4f", "powinien", "5", pvfPresent, 4, 3, 1, 1, 1, "powinnyśmy"_e},
    {"powinien-6m", "powinien", "5", pvfPresent, 6, 0, 1, 1, 1, "powinni"},
    {"powinien-past-3f", "powinien", "5", pvfPast, 3, 3, 1, 1, 1, "powinna była"_e},
    {"powinien-impersonal", "powinien", "5", pvfImpersonalPresent, 3, 0, 1, 1, 1, "powinno się"_e},
    {"powinien-impersonal-past", "powinien", "5", pvfImpersonalPast, 3, 0, 1, 1, 1, "powinno było się"_e},
    {"powinien-impersonal-conditional", "powinien", "5", pvfImpersonalConditional, 3, 0, 1, 1, 1,
     "powinno byłoby się"_e},
    {"powinien-no-future", "powinien", "5", pvfFuture, 1, 0, 1, 1, 1, ""},

    // A perfective verb answers the future with its present.
    {"zrobic-future", "zrobić"_e, "6", pvfFuture, 1, 0, 1, 1, 1, "zrobię"_e},
    {"zrobic-impersonal-future", "zrobić"_e, "6", pvfImpersonalFuture, 3, 0, 1, 1, 1, "zrobi się"_e},
    {"zrobic-imperative", "zrobić"_e, "6", pvfImperative, 2, 0, 1, 1, 1, "zrób"_e},
    {"zrobic-passive", "zrobić"_e, "6", pvfPassiveParticiple, 3, 0, 4, 1, 1, "zrobione"},
    {"isc-past", "iść"_e, "5", pvfPast, 3, 3, 1, 1, 1, "szła"_e},
    {"isc-past-6", "iść"_e, "5", pvfPast, 6, 0, 1, 1, 1, "szli"},
    {"isc-imperative", "iść"_e, "5", pvfImperative, 2, 0, 1, 1, 1, "idź"_e},
    {"niesc-past", "nieść"_e, "5", pvfPast, 3, 0, 1, 1, 1, "niósł"_e},
    {"niesc-past-f", "nieść"_e, "5", pvfPast, 3, 3, 1, 1, 1, "niosła"_e},
    {"niesc-present-1", "nieść"_e, "5", pvfPresent, 1, 0, 1, 1, 1, "niosę"_e},
    {"wziac-future", "wziąć"_e, "6", pvfFuture, 1, 0, 1, 1, 1, "wezmę"_e},
    {"wziac-past-f", "wziąć"_e, "6", pvfPast, 3, 3, 1, 1, 1, "wzięła"_e},
    {"wziac-imperative", "wziąć"_e, "6", pvfImperative, 2, 0, 1, 1, 1, "weź"_e},
    {"kupowac-past-6f", "kupować"_e, "5", pvfPast, 6, 3, 1, 1, 1, "kupowały"_e},
    {"kupowac-imperative", "kupować"_e, "5", pvfImperative, 2, 0, 1, 1, 1, "kupuj"},
    {"widziec-imperative", "widzieć"_e, "5", pvfImperative, 2, 0, 1, 1, 1, "zobacz"},
    {"widziec-past-6", "widzieć"_e, "5", pvfPast, 6, 0, 1, 1, 1, "widzieli"},
    {"widziec-passive", "widzieć"_e, "5", pvfPassiveParticiple, 3, 0, 1, 1, 1, "widziany"},
    {"dawac-imperative", "dawać"_e, "5", pvfImperative, 2, 0, 1, 1, 1, "dawaj"},
    {"jesc-present-1", "jeść"_e, "5", pvfPresent, 1, 0, 1, 1, 1, "jem"},
    {"jesc-present-6", "jeść"_e, "5", pvfPresent, 6, 0, 1, 1, 1, "jedzą"_e},
    {"jesc-past", "jeść"_e, "5", pvfPast, 3, 0, 1, 1, 1, "jadł"_e},
    {"wlec-present-1", "wlec", "5", pvfPresent, 1, 0, 1, 1, 1, "wlokę"_e},
    {"stac-imperative", "stać"_e, "5", pvfImperative, 2, 0, 1, 1, 1, "stój"_e},
    // The last word is conjugated, the words before it kept.
    {"sie-bac", "się bać"_e, "5", pvfPresent, 3, 0, 1, 1, 1, "się boi"_e},
    {"sie-bac-past", "się bać"_e, "5", pvfPast, 1, 3, 1, 1, 1, "się bałam"_e},

    // Nothing to build on: an empty form, never a bare auxiliary or "który".
    {"unknown-present", "blog", "5", pvfPresent, 3, 0, 1, 1, 1, ""},
    {"unknown-impersonal", "blog", "5", pvfImpersonalPresent, 3, 0, 1, 1, 1, ""},
    {"unknown-relative", "blog", "5", pvfRelative, 3, 0, 3, 1, 1, ""},
    {"unknown-conditional", "blog", "5", pvfImpersonalConditional, 3, 0, 1, 1, 1, ""},
    {"empty-lemma", "", "5", pvfPresent, 3, 0, 1, 1, 1, ""},
};

// Runs each request through GetVerbForm, the way in that picks the cell, adds auxiliaries and
// particles, and declines where needed.
TEST(TOdmianaPolskiCzasownik, AnswersEachVerbForm) {
    // One module serves all rows, so whatever a verb leaves in the table could surface in the next
    // row. Rows of the same verb also follow one another, which exercises requests on a table
    // already partly built.
    V verbs(nullptr, 0);
    for (const auto& row : kVerbCases) {
        SCOPED_TRACE(row.name);
        // The argument order differs from the order of the fields in VerbCase: gender comes before
        // verbGender, and number before verbForm. These are plain integers, so a swapped pair
        // would compile and show up only as wrong forms.
        EXPECT_EQ(verbs.GetVerbForm(row.lemma, row.code, row.gender, row.verbGender, row.number, 1, row.verbForm,
                                    row.person, row.caseNo),
                  row.expected);
    }
}

// Cells that derive from alternative present forms keep their variants.
TEST(TOdmianaPolskiCzasownik, DerivesVariantsFromAlternativePresents) {
    // Form is used here because GetVerbForm returns the first variant and would hide the others.
    V verbs(nullptr, 0);
    // ASSERT stops the test when preparation fails, as the cells read below would then mean
    // nothing.
    ASSERT_TRUE(verbs.Prepare("stać"_e, "5"));
    EXPECT_EQ(verbs.Form(V::p3, 1), "stoi");
    EXPECT_EQ(verbs.Form(V::p3, 2), "stanie");
    // Variant 2 stays with the same verb across the cells: "stanie" in p3 leads to "stanę",
    // "staną" and "stań", while variant 1 belongs to "stoi".
    EXPECT_EQ(verbs.Form(V::p1, 2), "stanę"_e);
    EXPECT_EQ(verbs.Form(V::p6, 2), "staną"_e);
    EXPECT_EQ(verbs.Form(V::iv2, 2), "stań"_e);

    // Preparing another verb on the same module replaces the forms of "stać".
    ASSERT_TRUE(verbs.Prepare("wlec", "5"));
    // The order matters: "wlokę" is the form a request returns, and "wlekę" can be reached only as
    // variant 2.
    EXPECT_EQ(verbs.Form(V::p1, 1), "wlokę"_e);
    EXPECT_EQ(verbs.Form(V::p1, 2), "wlekę"_e);
}

// A request builds the present and then only the part of the paradigm its
// form lies in; every form must come out as from the whole paradigm, and a
// later Prepare must still give the whole table.
struct PartsVerb {
    std::string_view lemma;
    std::string_view code;
};
// The verbs differ in how their table comes about: a regular one, a perfective, irregular ones,
// one with a word in front, verbs with alternative forms, and "blog", which has no present at all.
// A verb with a new way of building its forms belongs here as well.
const PartsVerb kPartsVerbs[] = {
    {"pisać"_e, "5"}, {"zrobić"_e, "6"}, {"być"_e, "5"}, {"się bać"_e, "5"}, {"powinien", "5"},
    {"móc"_e, "5"}, {"stać"_e, "5"}, {"paść"_e, "5"}, {"wrzeć"_e, "5"}, {"czernić"_e, "5"}, {"blog", "5"},
};
// Kept by hand: a verb form missing from this list is not covered by the two tests that walk it.
// The order counts too, because a module reused along the list gains its parts in this sequence.
constexpr int kEveryVerbForm[] = {
    pvfPresent, pvfPast, pvfFuture, pvfConditional, pvfImperative, pvfPresentAdverbialParticiple,
    pvfPassiveParticiple, pvfAnteriorAdverbialParticiple, pvfVerbalNoun, pvfSubjunctive, pvfImpersonalPresent,
    pvfImpersonalPast, pvfImpersonalFuture, pvfImpersonalConditional, pvfLemma, pvfImperativeThird,
    pvfImperativeSecondPlural, pvfImperativeThirdPlural, pvfActiveParticiple, pvfRelative,
};

// Every person and subject gender of one verb form, with a declined case
// and number for the participles, the verbal noun and "który".
std::string everyPerson(V& verbs, const PartsVerb& verb, int verbForm) {
    // Joins all answers into one string, so that two modules can be compared at once. Seven
    // persons by five genders make 35 entries.
    std::string forms;
    for (int person : {1, 2, 3, 4, 5, 6, 9})
        for (int gender = 0; gender <= 4; ++gender) {
            // One gender serves as both the declined and the subject gender. The person also sets
            // number and case: person 4 asks for the plural in case 4, and person 9 for the plural
            // in case 1. Cases 1 to 3 are thus tried in the singular, 4 to 6 in the plural, and
            // the vocative not at all.
            forms += verbs.GetVerbForm(verb.lemma, verb.code, gender, gender, person >= 4 ? 2 : 1, 1, verbForm,
                                       person, person == 9 ? 1 : person);
            // The separator follows empty answers too, so a form that turns up under the wrong
            // person or gender cannot pass as the right one.
            forms += '|';
        }
    return forms;
}

// Compares three histories of one verb: prepared in full, built for a single verb form, and built
// up over successive requests.
TEST(TOdmianaPolskiCzasownik, BuildsInPartsWhatTheWholeParadigmGives) {
    for (const auto& verb : kPartsVerbs) {
        SCOPED_TRACE(verb.lemma);
        // The reference: its table is complete before the first request, so the answers do not
        // depend on which parts a request would build.
        V whole(nullptr, 0);
        ASSERT_TRUE(whole.Prepare(verb.lemma, verb.code));
        // Declared outside the loop over verb forms so that it keeps its parts from one form to
        // the next. Moved inside, it would only repeat what the fresh module checks.
        V asked(nullptr, 0);
        for (const int verbForm : kEveryVerbForm) {
            SCOPED_TRACE(verbForm);
            // A fresh module builds just the parts this form needs; Asked
            // adds them to the parts its earlier requests built.
            V fresh(nullptr, 0);
            // Computed once per verb form and used for both comparisons, which tells a fault in
            // building a single part from one in adding parts to a table already begun.
            const std::string expected = everyPerson(whole, verb, verbForm);
            EXPECT_EQ(everyPerson(fresh, verb, verbForm), expected);
            EXPECT_EQ(everyPerson(asked, verb, verbForm), expected);
        }
    }
}

// Each part is built once: one built again over its own forms would put an
// alternative form ("czerń" beside "czernij") into a further variant.
TEST(TOdmianaPolskiCzasownik, PreparesTheWholeTableAfterRequests) {
    for (const auto& verb : kPartsVerbs) {
        SCOPED_TRACE(verb.lemma);
        // Prepared with no request before it, this table is what the other two must match cell by
        // cell.
        V whole(nullptr, 0);
        ASSERT_TRUE(whole.Prepare(verb.lemma, verb.code));
        // Receives a single present request, so most of the work is still to be done when Prepare
        // is called on it.
        V asked(nullptr, 0);
        (void)asked.GetVerbForm(verb.lemma, verb.code, 1, 1, 1, 1, pvfPresent, 3, 1);
        // The opposite extreme: every listed verb form is requested before Prepare.
        V everyForm(nullptr, 0);
        // Each form is requested twice, so the second round meets parts that already exist. A part
        // built again would add its alternatives to cells that hold them already.
        for (const int verbForm : kEveryVerbForm) {
            (void)everyPerson(everyForm, verb, verbForm);
            (void)everyPerson(everyForm, verb, verbForm);
        }
        // The same lemma and code as in the requests, so Prepare meets a table already begun for
        // this very verb and has to complete it without disturbing what is there.
        ASSERT_TRUE(asked.Prepare(verb.lemma, verb.code));
        ASSERT_TRUE(everyForm.Prepare(verb.lemma, verb.code));
        // Walks the cells by number and relies on inf being the first and noto the last; a cell
        // added after noto would go unchecked. Numbers and variants start at 1, hence the id - 1
        // when the name is looked up. Comparing all variants matters, because a doubled form would
        // appear in a later variant while the first still looked right.
        for (int id = V::inf; id <= V::noto; ++id)
            for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k)
                for (const V* built : {&asked, &everyForm})
                    EXPECT_EQ(built->Form(id, k), whole.Form(id, k))
                        << whole.CellNames[static_cast<std::size_t>(id - 1)] << " " << k;
    }
}

// A second request starts from an empty table: nothing of the first verb
// survives in the cells the second leaves empty.
TEST(TOdmianaPolskiCzasownik, SharesNoStateBetweenRequests) {
    // Both verbs must go through the same module, or there would be nothing to carry over.
    V verbs(nullptr, 0);
    ASSERT_TRUE(verbs.Prepare("stać"_e, "5"));
    // Makes sure there is something that could leak: "stać" fills variant 2 of p3, a cell that
    // "blog" leaves empty.
    ASSERT_FALSE(verbs.Form(V::p3, 2).empty());
    // Prepare reports success even for a word it cannot conjugate, so its result does not tell a
    // caller that present forms exist.
    ASSERT_TRUE(verbs.Prepare("blog", "5"));
    // Only the infinitive and the future built on it have a form.
    const auto fromInfinitive = [](int id) {
        // The cells that may hold a form in variant 1: the infinitive itself and the six persons
        // of the future, which put an auxiliary before it.
        return id == V::inf || id == V::f1 || id == V::f2 || id == V::f3 || id == V::f4 || id == V::f5 || id == V::f6;
    };
    // For those cells the check starts at variant 2, so their legitimate first form is skipped but
    // a leftover alternative is still caught. All other cells must be empty from variant 1 on.
    for (int id = V::inf; id <= V::noto; ++id)
        for (int k = fromInfinitive(id) ? 2 : 1; k <= TBaseModulOdmiany::VariantCount; ++k)
            EXPECT_EQ(verbs.Form(id, k), "") << verbs.CellNames[static_cast<std::size_t>(id - 1)] << " " << k;
    // Shows that the table was really rebuilt for the new word and not just cleared.
    EXPECT_EQ(verbs.Form(V::f1), "będę blog"_e);
}

}  // namespace

namespace {

// The Polish owner hands verb and adjective codes to its modules.
TEST(TOdmianaPolski, PreparesVerbAndAdjectiveModules) {
    // One owner takes both entries in turn, a verb and then an adjective, and each must reach its
    // own module.
    TOdmianaPolski owner;
    // The code stands after the asterisk in the entry: 5 leads to the verb module here, and 7 to
    // the adjective module below.
    ASSERT_TRUE(owner.GenerateEntry("pisać"_e, "pisać *5"_e));
    EXPECT_EQ(owner.VerbModule->Form(V::p3), "pisze");
    ASSERT_TRUE(owner.GenerateEntry("dobry", "dobry *7"));
    // Cell numbers belong to the module that defines them, so mgen is taken from the adjective
    // class and must not be used with the verb module.
    EXPECT_EQ(owner.AdjectiveModule->Form(TOdmianaPolskiPrzymiotnik::mgen), "dobrego");
}

}  // namespace
