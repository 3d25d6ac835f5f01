/*
 * Checks Spanish verb conjugation from the finished form down to the steps beneath it. Most tests
 * give rows to expectAll, which sends each through GenerateSpanishForm and compares the readable
 * texts. The later ones call the lower steps directly: BuildSpanishVerbTable fills a table of
 * slots and variants, SelectSpanishVerbForm picks a form from it, and helpers change stems, set
 * accents and choose pronouns. A table has to be built before it is read, and building it again
 * replaces the verb it held. The last test compares GetSpanishVerbForm, which keeps tables between
 * calls, with tables built on the spot.
 */
#include "untGenEspCzasownik.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "untGenEspTestSupport.h"
#include "untGenTlumaczEs.h"
#include "untUtils.h"

namespace {

namespace F = SpanishVerbForm;

// Rows are filled by position, so a new field belongs at the end, with a default. Number and
// gender matter to participles; a finite form takes its number from the person: {"hablar",
// F::Present, 4, "hablamos"} leaves number at 1.
struct VerbCase {
    std::string_view lemma;
    int tense;
    int person;
    std::string_view expected;
    bool negated = false;
    int number = 1;
    int gender = 1;
};

// The first gender and number arguments stay 0 and the row's own go in the later pair, gender
// before number, the reverse of their order in VerbCase.
std::string conjugate(const VerbCase& row, std::string_view code = "4") {
    return GenerateSpanishForm(row.lemma, code, 0, 0, 1, row.person, row.tense, row.gender,
                               row.number, row.negated, false, 0);
}

void expectAll(std::initializer_list<VerbCase> rows) {
    for (const VerbCase& row : rows) {
        // The rows share one EXPECT line, so this trace is what tells which of them failed.
        SCOPED_TRACE(Readable(row.lemma) + " tense " + std::to_string(row.tense) + " person " +
                     std::to_string(row.person) + (row.negated ? " negated" : ""));
        EXPECT_EQ(Readable(conjugate(row)), Readable(row.expected));
    }
}

}  // namespace

// One model verb for each of the endings -ar, -er and -ir. Person 4 has a written accent where the
// added syllable moves the stress to the third from last: "hablara" but "habláramos". Compound
// tenses vary only the auxiliary, as in "he hablado" and "habéis hablado". "hablamos" is expected
// twice because present and preterite are spelt alike there.
TEST(SpanishVerbConjugation, RegularVerbsAcrossTheTenses) {
    expectAll({
        {"hablar", F::Present, 1, "hablo"},
        {"hablar", F::Present, 2, "hablas"},
        {"hablar", F::Present, 3, "habla"},
        {"hablar", F::Present, 4, "hablamos"},
        {"hablar", F::Present, 5, "habláis"_e},
        {"hablar", F::Present, 6, "hablan"},
        {"hablar", F::Imperfect, 3, "hablaba"},
        {"hablar", F::Imperfect, 4, "hablábamos"_e},
        {"hablar", F::Preterite, 1, "hablé"_e},
        {"hablar", F::Preterite, 2, "hablaste"},
        {"hablar", F::Preterite, 3, "habló"_e},
        {"hablar", F::Preterite, 4, "hablamos"},
        {"hablar", F::Preterite, 5, "hablasteis"},
        {"hablar", F::Preterite, 6, "hablaron"},
        {"hablar", F::Future, 1, "hablaré"_e},
        {"hablar", F::Future, 4, "hablaremos"},
        {"hablar", F::Conditional, 3, "hablaría"_e},
        {"hablar", F::Conditional, 4, "hablaríamos"_e},
        {"hablar", F::PresentSubjunctive, 1, "hable"},
        {"hablar", F::PresentSubjunctive, 4, "hablemos"},
        {"hablar", F::PresentSubjunctive, 5, "habléis"_e},
        {"hablar", F::RaSubjunctive, 3, "hablara"},
        {"hablar", F::RaSubjunctive, 4, "habláramos"_e},
        {"hablar", F::SeSubjunctive, 1, "hablase"},
        {"hablar", F::SeSubjunctive, 4, "hablásemos"_e},
        {"hablar", F::FutureSubjunctive, 2, "hablares"},
        {"hablar", F::FutureSubjunctive, 4, "habláremos"_e},
        {"hablar", F::Perfect, 1, "he hablado"},
        {"hablar", F::Perfect, 5, "habéis hablado"_e},
        {"hablar", F::PerfectSubjunctive, 2, "hayas hablado"},
        {"hablar", F::Gerund, 3, "hablando"},
        {"hablar", F::PerfectGerund, 3, "habiendo hablado"},
        {"hablar", F::Infinitive, 1, "hablar"},
        {"comer", F::Present, 1, "como"},
        {"comer", F::Present, 5, "coméis"_e},
        {"comer", F::Imperfect, 1, "comía"_e},
        {"comer", F::Preterite, 3, "comió"_e},
        {"comer", F::Preterite, 6, "comieron"},
        {"comer", F::RaSubjunctive, 4, "comiéramos"_e},
        {"comer", F::Gerund, 3, "comiendo"},
        {"vivir", F::Present, 4, "vivimos"},
        {"vivir", F::Present, 5, "vivís"_e},
        {"vivir", F::Preterite, 1, "viví"_e},
        {"vivir", F::PresentSubjunctive, 3, "viva"},
        {"vivir", F::Participle, 3, "vivido"},
    });
}

// The irregular participle "abierto" is the base, and its final -o gives way to -a, -os or -as.
// Number 2 with gender 2 gives "abiertas"; number 3 with gender 7 falls back to "abierto" on both
// counts.
TEST(SpanishVerbConjugation, ParticipleAgreesInGenderAndNumber) {
    expectAll({
        {"abrir", F::Participle, 3, "abierto", false, 1, 1},
        {"abrir", F::Participle, 3, "abierta", false, 1, 2},
        {"abrir", F::Participle, 3, "abiertos", false, 2, 1},
        {"abrir", F::Participle, 3, "abiertas", false, 2, 2},
        // Anything but 2 is singular and masculine.
        {"abrir", F::Participle, 3, "abierto", false, 0, 0},
        {"abrir", F::Participle, 3, "abierto", false, 3, 7},
    });
}

// The stem vowel changes where it is stressed, so "duerme" stands beside "dormimos". Some -ir
// verbs have a second, weaker change in the third persons of the preterite, the gerund and person
// 4 of the subjunctive: "durmió", "durmamos". Verbs in -ar lack it, hence "contemos". Spelling has
// to follow the new vowel: "degüella" needs its dieresis, "huelo" its h.
TEST(SpanishVerbConjugation, StemChangingVerbs) {
    expectAll({
        {"dormir", F::Present, 3, "duerme"},
        {"dormir", F::Present, 4, "dormimos"},
        {"dormir", F::Preterite, 3, "durmió"_e},
        {"dormir", F::Gerund, 3, "durmiendo"},
        {"dormir", F::PresentSubjunctive, 4, "durmamos"},
        {"contar", F::Present, 1, "cuento"},
        {"contar", F::PresentSubjunctive, 4, "contemos"},
        {"degollar", F::Present, 3, "degüella"_e},
        {"pensar", F::Present, 3, "piensa"},
        {"pensar", F::PresentSubjunctive, 4, "pensemos"},
        {"pedir", F::Present, 1, "pido"},
        {"pedir", F::Preterite, 6, "pidieron"},
        {"pedir", F::Gerund, 3, "pidiendo"},
        {"sentir", F::Preterite, 3, "sintió"_e},
        {"sentir", F::PresentSubjunctive, 4, "sintamos"},
        {"adquirir", F::Present, 1, "adquiero"},
        {"adquirir", F::PresentSubjunctive, 4, "adquiramos"},
        {"jugar", F::Present, 3, "juega"},
        {"jugar", F::Preterite, 1, "jugué"_e},
        {"jugar", F::PresentSubjunctive, 4, "juguemos"},
        {"oler", F::Present, 1, "huelo"},
        {"volver", F::Present, 1, "vuelvo"},
        {"volver", F::Participle, 3, "vuelto"},
    });
}

// Compounds mostly follow their base verb, "mantengo" like "tengo", but not in every slot.
// "bendecir" has the future "bendeciré" where "decir" has "diré", and "satisfacer" has the
// imperative "satisface" where "hacer" has "haz". A rule that goes by the ending alone would break
// these rows. "prevé" needs an accent that the one-syllable "ve" does not.
TEST(SpanishVerbConjugation, IrregularFamilies) {
    expectAll({
        {"tener", F::Present, 1, "tengo"},
        {"tener", F::Present, 2, "tienes"},
        {"tener", F::Preterite, 3, "tuvo"},
        {"tener", F::Future, 1, "tendré"_e},
        {"tener", F::Imperative, 2, "ten"},
        {"tener", F::PresentSubjunctive, 4, "tengamos"},
        {"mantener", F::Present, 1, "mantengo"},
        {"venir", F::Preterite, 1, "vine"},
        {"venir", F::Gerund, 3, "viniendo"},
        {"decir", F::Present, 1, "digo"},
        {"decir", F::Preterite, 6, "dijeron"},
        {"decir", F::Future, 3, "dirá"_e},
        {"decir", F::Imperative, 2, "di"},
        {"decir", F::Gerund, 3, "diciendo"},
        {"decir", F::Participle, 3, "dicho"},
        {"predecir", F::Future, 1, "prediré"_e},
        {"predecir", F::Participle, 3, "predicho"},
        {"bendecir", F::Future, 1, "bendeciré"_e},
        {"hacer", F::Preterite, 3, "hizo"},
        {"hacer", F::Preterite, 6, "hicieron"},
        {"hacer", F::Future, 1, "haré"_e},
        {"hacer", F::Imperative, 2, "haz"},
        {"hacer", F::Participle, 3, "hecho"},
        {"satisfacer", F::Present, 1, "satisfago"},
        {"satisfacer", F::Imperative, 2, "satisface"},
        {"poner", F::Present, 1, "pongo"},
        {"poner", F::Preterite, 1, "puse"},
        {"poner", F::Future, 1, "pondré"_e},
        {"poner", F::Imperative, 2, "pon"},
        {"poner", F::Participle, 3, "puesto"},
        {"traer", F::Present, 1, "traigo"},
        {"traer", F::Preterite, 1, "traje"},
        {"traer", F::Gerund, 3, "trayendo"},
        {"ver", F::Present, 1, "veo"},
        {"ver", F::Present, 5, "veis"},
        {"ver", F::Imperfect, 1, "veía"_e},
        {"ver", F::Preterite, 3, "vio"},
        {"ver", F::Participle, 3, "visto"},
        {"prever", F::Present, 3, "prevé"_e},
    });
}

// These verbs cannot be derived from their infinitive, and "ser" and "ir" even share their
// preterite. The accent tells "sé" from the pronoun "se" and "dé" from the preposition "de", while
// "des" and "deis" go without. "irgue" is the first variant of its slot; "yergue" is the second
// and is checked on the table further down.
TEST(SpanishVerbConjugation, VerbsWithFormsOfTheirOwn) {
    expectAll({
        {"ser", F::Present, 1, "soy"},
        {"ser", F::Present, 2, "eres"},
        {"ser", F::Present, 3, "es"},
        {"ser", F::Present, 4, "somos"},
        {"ser", F::Present, 5, "sois"},
        {"ser", F::Present, 6, "son"},
        {"ser", F::Imperfect, 4, "éramos"_e},
        {"ser", F::Preterite, 3, "fue"},
        {"ser", F::PresentSubjunctive, 1, "sea"},
        {"ser", F::Imperative, 2, "sé"_e},
        {"ir", F::Present, 1, "voy"},
        {"ir", F::Imperfect, 4, "íbamos"_e},
        {"ir", F::Preterite, 6, "fueron"},
        {"ir", F::PresentSubjunctive, 4, "vayamos"},
        {"ir", F::Imperative, 2, "ve"},
        {"ir", F::Imperative, 5, "id"},
        {"ir", F::Gerund, 3, "yendo"},
        {"estar", F::Present, 3, "está"_e},
        {"estar", F::Preterite, 1, "estuve"},
        {"estar", F::PresentSubjunctive, 1, "esté"_e},
        {"haber", F::Present, 3, "ha"},
        {"haber", F::Present, 4, "hemos"},
        {"dar", F::Present, 1, "doy"},
        {"dar", F::Present, 5, "dais"},
        {"dar", F::Preterite, 3, "dio"},
        {"dar", F::PresentSubjunctive, 1, "dé"_e},
        {"dar", F::PresentSubjunctive, 2, "des"},
        {"dar", F::PresentSubjunctive, 5, "deis"},
        {"saber", F::Present, 1, "sé"_e},
        {"saber", F::Preterite, 1, "supe"},
        {"saber", F::PresentSubjunctive, 1, "sepa"},
        {"poder", F::Present, 3, "puede"},
        {"poder", F::Gerund, 3, "pudiendo"},
        {"querer", F::Future, 1, "querré"_e},
        {"caber", F::Present, 1, "quepo"},
        {"salir", F::Future, 1, "saldré"_e},
        {"salir", F::Imperative, 2, "sal"},
        {"placer", F::Preterite, 3, "plació"_e},
        {"erguir", F::Present, 3, "irgue"},
        // Looked up by the verb without its pronoun.
        {"desasirse", F::Present, 1, "me desasgo"},
    });
}

// The last consonant of the stem is respelt to keep its sound before e: c to qu in "toqué", g to
// gu in "llegué", z to c in "empecé". An unstressed i between vowels becomes y, as in "leyó", and
// a stressed one takes an accent, as in "leído". Changes can add up: "empezar" first gets the stem
// "empiez-", then "empiece". The future "oiré" drops the accent of its infinitive.
TEST(SpanishVerbConjugation, SpellingFollowsTheEnding) {
    expectAll({
        {"oír"_e, F::Present, 1, "oigo"},
        {"oír"_e, F::Present, 3, "oye"},
        {"oír"_e, F::Preterite, 3, "oyó"_e},
        {"oír"_e, F::Future, 1, "oiré"_e},
        {"oír"_e, F::Imperative, 5, "oíd"_e},
        {"oír"_e, F::Participle, 3, "oído"_e},
        {"conducir", F::Present, 1, "conduzco"},
        {"conducir", F::Preterite, 6, "condujeron"},
        {"conocer", F::PresentSubjunctive, 1, "conozca"},
        {"enviar", F::Present, 1, "envío"_e},
        {"actuar", F::Present, 3, "actúa"_e},
        {"averiguar", F::Preterite, 1, "averigüé"_e},
        {"averiguar", F::PresentSubjunctive, 1, "averigüe"_e},
        {"construir", F::Present, 3, "construye"},
        {"construir", F::Preterite, 3, "construyó"_e},
        {"leer", F::Preterite, 3, "leyó"_e},
        {"leer", F::Participle, 3, "leído"_e},
        {"empezar", F::Preterite, 1, "empecé"_e},
        {"empezar", F::PresentSubjunctive, 1, "empiece"},
        {"tocar", F::Preterite, 1, "toqué"_e},
        {"llegar", F::Preterite, 1, "llegué"_e},
    });
}

// The pronoun stands in front of a finite form and is joined to the end of an infinitive or
// gerund. Joining adds a syllable, so "lavando" becomes "lavándose". In compound tenses the
// pronoun goes with the auxiliary: "me he lavado", "habiéndose lavado". It follows the person even
// in forms that do not otherwise vary by person, hence "lavarme" and "lavarnos".
TEST(SpanishVerbConjugation, ReflexivePronounsInFrontAndBehind) {
    expectAll({
        {"lavarse", F::Present, 1, "me lavo"},
        {"lavarse", F::Present, 4, "nos lavamos"},
        {"lavarse", F::Preterite, 3, "se lavó"_e},
        {"lavarse", F::Perfect, 1, "me he lavado"},
        {"lavarse", F::PerfectSubjunctive, 3, "se haya lavado"},
        {"lavarse", F::Gerund, 3, "lavándose"_e},
        {"lavarse", F::Gerund, 1, "lavándome"_e},
        {"lavarse", F::PerfectGerund, 3, "habiéndose lavado"_e},
        {"lavarse", F::Infinitive, 1, "lavarme"},
        {"lavarse", F::Infinitive, 4, "lavarnos"},
        // A participle takes no pronoun behind it.
        {"lavarse", F::Participle, 3, "lavada", false, 1, 2},
        {"vestirse", F::Gerund, 3, "vistiéndose"_e},
        {"irse", F::Present, 1, "me voy"},
        {"irse", F::Gerund, 3, "yéndose"_e},
    });
}

// Without negation, persons 2 and 5 have forms of their own and the others borrow the subjunctive;
// with negation all borrow it, and the pronoun moves to the front. Before a joined pronoun,
// "lavemos" loses its s ("lavémonos") and "lavad" its d ("lavaos"), but "idos" keeps the d. Verbs
// in -ir need an accent there, as in "vestíos". "ponte" gets none, since "pon" has one syllable.
TEST(SpanishVerbConjugation, ImperativesWithAndWithoutNegation) {
    expectAll({
        {"hablar", F::Imperative, 2, "habla"},
        {"hablar", F::Imperative, 5, "hablad"},
        {"hablar", F::Imperative, 3, "hable"},
        {"hablar", F::Imperative, 4, "hablemos"},
        {"hablar", F::Imperative, 2, "hables", true},
        {"hablar", F::Imperative, 5, "habléis"_e, true},
        {"lavarse", F::Imperative, 2, "lávate"_e},
        {"lavarse", F::Imperative, 3, "lávese"_e},
        {"lavarse", F::Imperative, 4, "lavémonos"_e},
        {"lavarse", F::Imperative, 5, "lavaos"},
        {"lavarse", F::Imperative, 6, "lávense"_e},
        {"lavarse", F::Imperative, 2, "te laves", true},
        {"lavarse", F::Imperative, 3, "se lave", true},
        {"lavarse", F::Imperative, 5, "os lavéis"_e, true},
        {"lavarse", F::SubjunctiveImperative, 4, "lavémonos"_e},
        {"ponerse", F::Imperative, 2, "ponte"},
        {"ponerse", F::Imperative, 5, "poneos"},
        {"vestirse", F::Imperative, 2, "vístete"_e},
        {"vestirse", F::Imperative, 5, "vestíos"_e},
        {"sentarse", F::Imperative, 2, "siéntate"_e},
        {"sentarse", F::Imperative, 5, "sentaos"},
        {"irse", F::Imperative, 2, "vete"},
        {"irse", F::Imperative, 5, "idos"},
        {"reírse"_e, F::Imperative, 5, "reíos"_e},
    });
}

// A reflexive verb shows that both places that depend on the person, the ending and the pronoun,
// fall back to the third.
TEST(SpanishVerbConjugation, PersonOutsideOneToSixIsTheThird) {
    expectAll({
        {"lavarse", F::Present, 0, "se lava"},
        {"lavarse", F::Present, 7, "se lava"},
        {"lavarse", F::Present, 9, "se lava"},
        {"lavarse", F::Present, -1, "se lava"},
    });
}

// The number at the end of "hablar2" belongs to the headword, not to the verb, and must not reach
// the form. Words before the verb come back in front of the result: "no poder" gives "no puede".
TEST(SpanishVerbConjugation, HeadwordIsTrimmedAndLosesItsNumber) {
    expectAll({
        {"hablar2", F::Present, 1, "hablo"},
        {"  hablar ", F::Present, 1, "hablo"},
        // Only the last word of a multi-word headword is conjugated.
        {"no poder", F::Present, 3, "no puede"},
        {"no lavarse", F::Gerund, 3, "no lavándose"_e},
    });
}

// The caller gets the text it passed in, unchanged, and no error. That holds for numbers that name
// no tense, for words that are no infinitive and for capitals, which are not folded to lower case.
TEST(SpanishVerbConjugation, WhatCannotBeConjugatedComesBackAsTheLemma) {
    expectAll({
        {"hablar", 0, 1, "hablar"},
        {"hablar", 12, 1, "hablar"},
        {"hablar", 99, 1, "hablar"},
        {"hablar", -5, 1, "hablar"},
        {"casa", F::Present, 1, "casa"},
        {"HABLAR", F::Present, 1, "HABLAR"},
        {"", F::Present, 1, ""},
        {"se", F::Present, 1, "se"},
        // A verb in -ír with no rule for it keeps the lemma where a slot is empty.
        {"embaír"_e, F::Present, 1, "embaír"_e},
    });
    EXPECT_EQ(GetSpanishVerbForm("hablar", "", F::Present, 1, 1, 1, false), "hablar");
    // A code of blanks stops the conjugation even for a verb that is otherwise regular.
    EXPECT_EQ(GetSpanishVerbForm("hablar", "   ", F::Present, 1, 1, 1, false), "hablar");
}

// Nine headwords, 41 tenses, 8 persons and both negations make 5904 calls. The ranges run past the
// valid ones on purpose: persons 0 and 7 lie just outside, and not every tense number names a
// tense.
TEST(SpanishVerbConjugation, OddHeadwordsNeverGiveAnEmptyForm) {
    const std::string_view lemmas[] = {"ar", "ír"_e, "arse", "rse", "s", " ", "a b c", "ir ir", "9"};
    for (std::string_view lemma : lemmas) {
        for (int tense = 0; tense <= 40; ++tense) {
            for (int person = 0; person <= 7; ++person) {
                for (bool negated : {false, true}) {
                    const std::string form = GetSpanishVerbForm(lemma, "4", tense, person, 2, 2, negated);
                    // A headword of one blank may come back empty. It is still passed through
                    // every combination, so it must not crash.
                    if (!lemma.empty() && lemma != " ") {
                        EXPECT_FALSE(form.empty()) << Readable(lemma) << " " << tense << " " << person;
                    }
                }
            }
        }
    }
}

// The code does not have to be "4": "5" and "6" build as well. Being a verb form is not enough, as
// "ríe" shows; the word has to end like an infinitive, in lower case.
TEST(SpanishVerbTable, BuildRefusesWhatIsNoInfinitive) {
    struct Row {
        std::string_view lemma, code;
        bool builds;
    };
    const Row rows[] = {
        {"hablar", "4", true}, {"reír"_e, "5", true}, {"lavarse", "6", true},
        {"casa", "4", false},  {"", "4", false},      {"hablar", "", false},
        {"hablar", " ", false}, {"HABLAR", "4", false}, {"ríe"_e, "4", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Readable(row.lemma) + " *" + std::string(row.code));
        SpanishVerbTable table;
        // Planted in the first variant of the slot, so that a refused build has to clear the table
        // and not merely leave it alone. The array counts variants from 0, form() from 1.
        table.forms[SpanishVerbSlot::pr1][0] = "left over";
        const int rc = BuildSpanishVerbTable(row.lemma, row.code, table);
        // Only zero against nonzero is compared, so the test does not fix which value a refusal
        // returns.
        EXPECT_EQ(rc == 0, row.builds);
        if (!row.builds) {
            EXPECT_TRUE(table.form(SpanishVerbSlot::pr1).empty());
        }
    }
}

// One table goes through three verbs, each lacking something its predecessor had. The pronoun of
// "lavarse" must be gone for "erguir", and the second variant "yergue" must be gone for "hablar",
// which has only one form in that slot.
TEST(SpanishVerbTable, RebuildingForgetsTheEarlierVerb) {
    SpanishVerbTable table;
    ASSERT_EQ(BuildSpanishVerbTable("lavarse", "4", table), 0);
    EXPECT_EQ(table.pronoun, "se");
    ASSERT_EQ(BuildSpanishVerbTable("erguir", "4", table), 0);
    EXPECT_EQ(table.pronoun, "");
    EXPECT_EQ(table.form(SpanishVerbSlot::pr3, 2), "yergue");
    ASSERT_EQ(BuildSpanishVerbTable("hablar", "4", table), 0);
    EXPECT_EQ(table.form(SpanishVerbSlot::pr3, 2), "");
    // The lemma is passed along with the table; here the table supplies the form, "hablo".
    EXPECT_EQ(SelectSpanishVerbForm(table, "hablar", F::Present, 1, 1, 1, false), "hablo");
}

// Variants are numbered from 1 in a fixed order, and a form derived from another keeps its number:
// variant 2 of the present, "yazgo", leads to variant 2 of the subjunctive, "yazga".
TEST(SpanishVerbTable, AlternativeFormsAreKeptAsVariants) {
    SpanishVerbTable table;
    ASSERT_EQ(BuildSpanishVerbTable("yacer", "4", table), 0);
    EXPECT_EQ(table.form(SpanishVerbSlot::pr1, 1), "yazco");
    EXPECT_EQ(table.form(SpanishVerbSlot::pr1, 2), "yazgo");
    EXPECT_EQ(table.form(SpanishVerbSlot::pr1, 3), "yago");
    // Derived slots follow every variant.
    EXPECT_EQ(table.form(SpanishVerbSlot::spr13, 2), "yazga");
    EXPECT_EQ(table.form(SpanishVerbSlot::iv2, 2), "yace");
    // Outside the table: empty, never a crash.
    EXPECT_EQ(table.form(SpanishVerbSlot::pr1, 0), "");
    EXPECT_EQ(table.form(SpanishVerbSlot::pr1, 5), "");
    EXPECT_EQ(table.form(-1), "");
    // Count is one past the last slot, so this and -1 test both ends of the slot range.
    EXPECT_EQ(table.form(SpanishVerbSlot::Count), "");
}

// The prefix keeps its trailing blank, so it can be put directly before a form. A slot without a
// form stays empty and does not become a bare "no ", which callers could take for a form.
TEST(SpanishVerbTable, MultiWordPrefixGoesInFrontOfEveryForm) {
    SpanishVerbTable table;
    ASSERT_EQ(BuildSpanishVerbTable("no hablar", "4", table), 0);
    EXPECT_EQ(table.prefix, "no ");
    EXPECT_EQ(table.form(SpanishVerbSlot::inf), "no hablar");
    EXPECT_EQ(table.form(SpanishVerbSlot::ps6), "no hablaron");
    EXPECT_EQ(table.form(SpanishVerbSlot::ppdod1), "");
}

// The result still has its infinitive ending, so it is a changed stem and not yet a word: "contar"
// gives "cuentar". Past mode picks the weaker vowel: class 2 turns "dormir" into "duermir", or
// into "durmir" with it. Class 12 changes the vowel as class 1 does. Class 7 depends on the verb
// itself and gives "juega" and "yerra" outright. An unknown class such as 99 leaves the word as it
// was.
TEST(SpanishStemChange, ChangesTheLastStemVowel) {
    struct Row {
        std::string_view infinitive;
        int stemClass;
        bool pastMode;
        std::string_view expected;
    };
    const Row rows[] = {
        {"contar", 1, false, "cuentar"},     {"degollar", 1, false, "degüellar"_e},
        {"apostar", 12, false, "apuestar"},  {"dormir", 2, false, "duermir"},
        {"dormir", 2, true, "durmir"},       {"pensar", 3, false, "piensar"},
        {"perder", 3, false, "pierder"},     {"sentir", 4, false, "sientir"},
        {"sentir", 4, true, "sintir"},       {"pedir", 5, false, "pidir"},
        {"adquirir", 6, false, "adquierir"}, {"jugar", 7, false, "juega"},
        {"errar", 7, false, "yerra"},        {"hablar", 7, false, "hablar"},
        {"hablar", 0, false, "hablar"},      {"hablar", 99, true, "hablar"},
        {"", 1, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Readable(row.infinitive) + " class " + std::to_string(row.stemClass));
        EXPECT_EQ(Readable(ApplySpanishStemChange(row.infinitive, row.stemClass, row.pastMode)),
                  Readable(row.expected));
    }
}

// The ending is set aside before the search. In "perder" the stem is "perd", so its e becomes ie
// and the result is "pierder"; a search of the whole word would hit the e of "-er" and give
// "perdier". "ar" is all ending, so there is no stem to search and it comes back unchanged.
TEST(SpanishStemChange, ReplaceLastVowelGroupSearchesOnlyTheStem) {
    struct Row {
        std::string_view word, oldText, newText, expected;
    };
    const Row rows[] = {
        {"perder", "e", "ie", "pierder"},         // the e of "-er" is no stem vowel
        {"adquirir", "i", "ie", "adquierir"},     // nor the i of "-ir"
        {"reír"_e, "e", "i", "riír"_e},           // "-ír" is an ending too
        {"duerma", "ue", "u", "durma"},           // no ending: the whole word
        {"pie", "ie", "e", "pie"},                // a final Old is not searched
        {"hablar", "x", "y", "hablar"},
        {"ar", "a", "e", "ar"},
        {"", "o", "ue", ""},
        {"contar", "", "ue", "contar"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Readable(row.word) + " " + Readable(row.oldText));
        EXPECT_EQ(Readable(ReplaceLastVowelGroup(row.word, row.oldText, row.newText)),
                  Readable(row.expected));
    }
}

// This is the form before the pronoun is joined, so "lavemo" is "lavemos" already without its s.
// In "lavando" the last vowel group is o and the one before it a, giving "lavándo"; in "diciendo"
// the group before is ie, and the accent goes on its e. A single group, as in "pon", gets none.
// "lavad" is left alone despite its two groups, and so is "está", which already has its accent.
TEST(SpanishEnclitic, AccentGoesOnTheVowelBeforeTheLastGroup) {
    struct Row {
        std::string_view form, expected;
    };
    const Row rows[] = {
        {"lava", "láva"_e},         {"lavando", "lavándo"_e},  {"diciendo", "diciéndo"_e},
        {"yendo", "yéndo"_e},       {"lavemo", "lavémo"_e},    {"lavan", "lávan"_e},
        {"ve", "ve"},               {"pon", "pon"},            {"haz", "haz"},
        {"lavad", "lavad"},         {"está"_e, "está"_e},      {"averigüe"_e, "averigüe"_e},
        {"", ""},                   {"n", "n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Readable(row.form));
        EXPECT_EQ(Readable(AccentForEnclitic(row.form)), Readable(row.expected));
    }
}

// Persons 3 and 6 share "se", so the list has six entries and is indexed by person minus 1.
// withBlank is the same pronoun ready to stand in front of a form. For a verb without a pronoun
// both are empty, so no stray blank gets in front of the form.
TEST(SpanishEnclitic, PronounOfThePersonOnlyForAReflexiveVerb) {
    SpanishVerbTable table;
    ASSERT_EQ(BuildSpanishVerbTable("lavarse", "4", table), 0);
    const std::string_view pronouns[] = {"me", "te", "se", "nos", "os", "se"};
    for (int person = 1; person <= 6; ++person) {
        const SpanishReflexivePronoun p = SpanishReflexivePronounPrefix(table, person);
        EXPECT_EQ(p.pronoun, pronouns[person - 1]);
        EXPECT_EQ(p.withBlank, std::string(pronouns[person - 1]) + " ");
    }
    ASSERT_EQ(BuildSpanishVerbTable("hablar", "4", table), 0);
    const SpanishReflexivePronoun none = SpanishReflexivePronounPrefix(table, 1);
    EXPECT_EQ(none.pronoun, "");
    EXPECT_EQ(none.withBlank, "");
}

// The kept tables answer as tables built afresh, for lemmas asked again,
// for more lemmas than are kept (their places are shared) and for lemmas
// that give no table, and an empty code still gives the lemma.
TEST(SpanishVerbConjugation, KeptTablesAnswerAsFreshOnes) {
    std::vector<std::string> lemmas = {"hablar", "lavarse", "ir", "decir", "salir", "casa", "ser",
                                       "poner algo", "tener2", "dormir", ""};
    // Twice as many lemmas as the cache holds, so kept tables must be displaced within each round.
    // A table found under the wrong lemma would show up as a form of another verb.
    for (std::size_t i = 0; i < 2 * kSpanishVerbTableCacheSize; ++i)
        lemmas.push_back("x" + std::to_string(i) + "ar");
    // The reference answer: a new table for each call, with nothing kept, and the lemma itself
    // when the build refuses. It builds with code "4" while the kept route is asked with "45", so
    // the comparison also expects both codes to give the same form.
    const auto fresh = [](std::string_view lemma, int tense, int person) {
        SpanishVerbTable table;
        if (BuildSpanishVerbTable(lemma, "4", table) != 0) return std::string(lemma);
        return SelectSpanishVerbForm(table, lemma, tense, person, 1, 1, false);
    };
    // The first round meets each lemma for the first time; the later ones ask again, after other
    // lemmas have competed for the places.
    for (int round = 0; round < 3; ++round) {
        for (const std::string& lemma : lemmas) {
            SCOPED_TRACE(lemma + " round " + std::to_string(round));
            for (const int tense : {F::Present, F::Preterite, F::Imperative, F::Gerund, F::Infinitive}) {
                // Moves on by one person each round, so a kept table is asked for different slots:
                // a tense numbered 1 is asked for persons 2, 3 and 4.
                const int person = 1 + (round + tense) % 6;
                EXPECT_EQ(GetSpanishVerbForm(lemma, "45", tense, person, 1, 1, false), fresh(lemma, tense, person));
            }
            // Asked right after the same lemma was conjugated with a real code. A kept table must
            // not answer here, because a blank code gives the lemma.
            EXPECT_EQ(GetSpanishVerbForm(lemma, " ", F::Present, 1, 1, 1, false), lemma);
        }
    }
    // The blank codes asked for in between must not have spoilt what a valid code gives.
    EXPECT_EQ(GetSpanishVerbForm("hablar", "4", F::Present, 1, 1, 1, false), "hablo");
}
