/*
 * Checks Polish noun declension against full paradigms and against single rules. GetNounForm
 * answers one case and number directly. Prepare instead works out a lemma once and leaves its
 * cells and the SingularOnly and PluralOnly flags in the object, where Form reads a cell and a
 * variant. Those results belong to the lemma prepared last, so Prepare has to come before Form and
 * the flags. Most tests reuse one object for many lemmas, which also shows that nothing carries
 * over from one to the next.
 */
#include "untGenPlRzeczownikN.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "untEngineText.h"

namespace {

using N = TOdmianaPolskiRzeczownik;

// The seven singular cases, then the seven plural cases (the plural
// vocative last), as GetNounForm answers them.
struct NounCase {
    // Starts the trace text, which then adds the number and the case.
    const char* name;
    std::string_view lemma;
    // The first digit picks the group: 0 personal, 1 inanimate and 2 animate masculine, 3
    // feminine, 4 neuter, 5 and 6 plural only, apart from the special codes noted in the table.
    // Later digits adjust the stem or an ending: 7 drops the mobile e and 8 turns ó into o, as in
    // "118", which takes stół to stołu.
    std::string_view code;
    // The last entry repeats the plural nominative where the noun has a plural of its own. In a
    // noun without plural it is the singular vocative, so Białystok ends with "Białystoku" and not
    // with its nominative.
    std::array<std::string_view, 14> forms;
};

// Each row holds the main form of every cell; second forms, such as "skroniami" beside "skrońmi",
// are checked in a separate table below. Many irregular nouns are recognised by their lemma and
// not by their code: człowiek and Kowalski both carry the plain code "0", yet one gets the plural
// "ludzie" and the other adjectival endings.
const NounCase kNounCases[] = {
    // Masculine animate with a soft stem: koń has the stem koni.
    {"kon", "koń"_e, "2",
     {"koń"_e, "konia"_e, "koniowi"_e, "konia"_e, "koniem"_e, "koniu"_e, "koniu"_e,
      "konie"_e, "koni"_e, "koniom"_e, "konie"_e, "końmi"_e, "koniach"_e, "konie"_e}},
    // Masculine inanimate, genitive in -u, ó/o alternation.
    {"stol", "stół"_e, "118",
     {"stół"_e, "stołu"_e, "stołowi"_e, "stół"_e, "stołem"_e, "stole"_e, "stole"_e,
      "stoły"_e, "stołów"_e, "stołom"_e, "stoły"_e, "stołami"_e, "stołach"_e, "stoły"_e}},
    // Mobile e: pies -> ps-.
    {"pies", "pies", "27",
     {"pies", "psa", "psu", "psa", "psem", "psie", "psie",
      "psy", "psów"_e, "psom", "psy", "psami", "psach", "psy"}},
    // Mobile e after n: the softness stays as ń.
    {"koniec", "koniec", "17",
     {"koniec", "końca"_e, "końcowi"_e, "koniec", "końcem"_e, "końcu"_e, "końcu"_e,
      "końce"_e, "końców"_e, "końcom"_e, "końce"_e, "końcami"_e, "końcach"_e, "końce"_e}},
    // Personal plural in -cy from the digit 2.
    {"niemiec", "Niemiec", "027",
     {"Niemiec", "Niemca", "Niemcowi", "Niemca", "Niemcem", "Niemcu", "Niemcu",
      "Niemcy", "Niemców"_e, "Niemcom", "Niemców"_e, "Niemcami", "Niemcach", "Niemcy"}},
    {"ojciec", "ojciec", "037",
     {"ojciec", "ojca", "ojcu", "ojca", "ojcem", "ojcu", "ojcze",
      "ojcowie", "ojców"_e, "ojcom", "ojców"_e, "ojcami", "ojcach", "ojcowie"}},
    // A masculine noun declined like a feminine one in -a.
    {"poeta", "poeta", "0",
     {"poeta", "poety", "poecie", "poetę"_e, "poetą"_e, "poecie", "poeto",
      "poeci", "poetów"_e, "poetom", "poetów"_e, "poetami", "poetach", "poeci"}},
    {"sedzia", "sędzia"_e, "0",
     {"sędzia"_e, "sędziego"_e, "sędziemu"_e, "sędziego"_e, "sędzią"_e, "sędzi"_e, "sędzio"_e,
      "sędziowie"_e, "sędziów"_e, "sędziom"_e, "sędziów"_e, "sędziami"_e, "sędziach"_e, "sędziowie"_e}},
    {"czlowiek", "człowiek"_e, "0",
     {"człowiek"_e, "człowieka"_e, "człowiekowi"_e, "człowieka"_e, "człowiekiem"_e, "człowieku"_e,
      "człowieku"_e, "ludzie", "ludzi", "ludziom", "ludzi", "ludźmi"_e, "ludziach", "ludzie"}},
    // An adjectival surname.
    {"kowalski", "Kowalski", "0",
     {"Kowalski", "Kowalskiego", "Kowalskiemu", "Kowalskiego", "Kowalskim", "Kowalskim", "Kowalski",
      "Kowalscy", "Kowalskich", "Kowalskim", "Kowalskich", "Kowalskimi", "Kowalskich", "Kowalscy"}},
    {"dzien", "dzień"_e, "1",
     {"dzień"_e, "dnia", "dniowi", "dzień"_e, "dniem", "dniu", "dniu",
      "dni", "dni", "dniom", "dni", "dniami", "dniach", "dni"}},
    {"amerykanin", "Amerykanin", "0",
     {"Amerykanin", "Amerykanina", "Amerykaninowi", "Amerykanina", "Amerykaninem", "Amerykaninie",
      "Amerykaninie", "Amerykanie", "Amerykanów"_e, "Amerykanom", "Amerykanów"_e, "Amerykanami",
      "Amerykanach", "Amerykanie"}},
    // The locative changes the stem vowel: kościół -> kościele.
    {"kosciol", "kościół"_e, "1",
     {"kościół"_e, "kościoła"_e, "kościołowi"_e, "kościół"_e, "kościołem"_e, "kościele"_e, "kościele"_e,
      "kościoły"_e, "kościołów"_e, "kościołom"_e, "kościoły"_e, "kościołami"_e, "kościołach"_e,
      "kościoły"_e}},
    // Masculine nouns in -u, -ą and (unless adjectival) -e are indeclinable.
    {"kakadu", "kakadu", "2",
     {"kakadu", "kakadu", "kakadu", "kakadu", "kakadu", "kakadu", "kakadu",
      "kakadu", "kakadu", "kakadu", "kakadu", "kakadu", "kakadu", "kakadu"}},
    {"linde", "Linde", "0",
     {"Linde", "Linde", "Linde", "Linde", "Linde", "Linde", "Linde",
      "Linde", "Linde", "Linde", "Linde", "Linde", "Linde", "Linde"}},
    // Feminine.
    {"kobieta", "kobieta", "3",
     {"kobieta", "kobiety", "kobiecie", "kobietę"_e, "kobietą"_e, "kobiecie", "kobieto",
      "kobiety", "kobiet", "kobietom", "kobiety", "kobietami", "kobietach", "kobiety"}},
    // The last 'a' but one becomes 'e' before the dative ending.
    {"gwiazda", "gwiazda", "3",
     {"gwiazda", "gwiazdy", "gwieździe"_e, "gwiazdę"_e, "gwiazdą"_e, "gwieździe"_e, "gwiazdo",
      "gwiazdy", "gwiazd", "gwiazdom", "gwiazdy", "gwiazdami", "gwiazdach", "gwiazdy"}},
    {"wiara", "wiara", "3",
     {"wiara", "wiary", "wierze", "wiarę"_e, "wiarą"_e, "wierze", "wiaro",
      "wiary", "wiar", "wiarom", "wiary", "wiarami", "wiarach", "wiary"}},
    {"kosc", "kość"_e, "3",
     {"kość"_e, "kości"_e, "kości"_e, "kość"_e, "kością"_e, "kości"_e, "kości"_e,
      "kości"_e, "kości"_e, "kościom"_e, "kości"_e, "kośćmi"_e, "kościach"_e, "kości"_e}},
    // The instrumental plural key is "dłoń" (it was misspelt, so the rules
    // gave "dłoniami").
    {"dlon", "dłoń"_e, "3",
     {"dłoń"_e, "dłoni"_e, "dłoni"_e, "dłoń"_e, "dłonią"_e, "dłoni"_e, "dłoni"_e,
      "dłonie"_e, "dłoni"_e, "dłoniom"_e, "dłonie"_e, "dłońmi"_e, "dłoniach"_e, "dłonie"_e}},
    // The instrumental plural of "skroń" used to be a corrupted
    // "skrońmilubskroniami".
    {"skron", "skroń"_e, "3",
     {"skroń"_e, "skroni"_e, "skroni"_e, "skroń"_e, "skronią"_e, "skroni"_e, "skroni"_e,
      "skronie"_e, "skroni"_e, "skroniom"_e, "skronie"_e, "skrońmi"_e, "skroniach"_e, "skronie"_e}},
    {"reka", "ręka"_e, "3",
     {"ręka"_e, "ręki"_e, "ręce"_e, "rękę"_e, "ręką"_e, "ręce"_e, "ręko"_e,
      "ręce"_e, "ręk"_e, "rękom"_e, "ręce"_e, "rękoma"_e, "rękach"_e, "ręce"_e}},
    // Adjectival feminine.
    {"krolowa", "królowa"_e, "35",
     {"królowa"_e, "królowej"_e, "królowej"_e, "królową"_e, "królową"_e, "królowej"_e, "królowa"_e,
      "królowe"_e, "królowych"_e, "królowym"_e, "królowe"_e, "królowymi"_e, "królowych"_e, "królowe"_e}},
    // Neuter.
    {"okno", "okno", "4",
     {"okno", "okna", "oknu", "okno", "oknem", "oknie", "okno",
      "okna", "okien", "oknom", "okna", "oknami", "oknach", "okna"}},
    {"imie", "imię"_e, "4",
     {"imię"_e, "imienia", "imieniu", "imię"_e, "imieniem", "imieniu", "imię"_e,
      "imiona", "imion", "imionom", "imiona", "imionami", "imionach", "imiona"}},
    // The genitive plural key is "dziecko" (it was misspelt, so the rules
    // gave "dzieciek").
    {"dziecko", "dziecko", "4",
     {"dziecko", "dziecka", "dziecku", "dziecko", "dzieckiem", "dziecku", "dziecko",
      "dzieci", "dzieci", "dzieciom", "dzieci", "dziećmi"_e, "dzieciach", "dzieci"}},
    {"muzeum", "muzeum", "4",
     {"muzeum", "muzeum", "muzeum", "muzeum", "muzeum", "muzeum", "muzeum",
      "muzea", "muzeów"_e, "muzeom", "muzea", "muzeami", "muzeach", "muzea"}},
    {"morze", "morze", "4",
     {"morze", "morza", "morzu", "morze", "morzem", "morzu", "morze",
      "morza", "mórz"_e, "morzom", "morza", "morzami", "morzach", "morza"}},
    {"banjo", "banjo", "4",
     {"banjo", "banjo", "banjo", "banjo", "banjo", "banjo", "banjo",
      "banjo", "banjo", "banjo", "banjo", "banjo", "banjo", "banjo"}},
    {"indeclinable-400", "kakao", "400",
     {"kakao", "kakao", "kakao", "kakao", "kakao", "kakao", "kakao",
      "kakao", "kakao", "kakao", "kakao", "kakao", "kakao", "kakao"}},
    // Without singular: every singular request reads the plural cell.
    {"niemcy", "Niemcy", "58",
     {"Niemcy", "Niemców"_e, "Niemcom", "Niemcy", "Niemcami", "Niemczech", "Niemcy",
      "Niemcy", "Niemców"_e, "Niemcom", "Niemcy", "Niemcami", "Niemczech", "Niemcy"}},
    {"panstwo", "Państwo"_e, "5",
     {"Państwo"_e, "Państwa"_e, "Państwu"_e, "Państwa"_e, "Państwem"_e, "Państwie"_e, "Państwo"_e,
      "Państwo"_e, "Państwa"_e, "Państwu"_e, "Państwa"_e, "Państwem"_e, "Państwie"_e, "Państwo"_e}},
    {"sanki", "sanki", "571",
     {"sanki", "sanek", "sankom", "sanki", "sankami", "sankach", "sanki",
      "sanki", "sanek", "sankom", "sanki", "sankami", "sankach", "sanki"}},
    // Dictionary codes beginning with '4' reach the plural-only groups:
    // 486 is read as 586, 488 as 68 (personal), 471 as 571.
    {"usta-486", "usta", "486",
     {"usta", "ust", "ustom", "usta", "ustami", "ustach", "usta",
      "usta", "ust", "ustom", "usta", "ustami", "ustach", "usta"}},
    {"rodzice-488", "rodzice", "488",
     {"rodzice", "rodziców"_e, "rodzicom", "rodziców"_e, "rodzicami", "rodzicach", "rodzice",
      "rodzice", "rodziców"_e, "rodzicom", "rodziców"_e, "rodzicami", "rodzicach", "rodzice"}},
    {"sanki-471", "sanki", "471",
     {"sanki", "sanek", "sankom", "sanki", "sankami", "sankach", "sanki",
      "sanki", "sanek", "sankom", "sanki", "sankami", "sankach", "sanki"}},
    // Plural-only adjectival nouns.
    {"zlote", "złote"_e, "5897",
     {"złote"_e, "złotych"_e, "złotym"_e, "złote"_e, "złotymi"_e, "złotych"_e, "złote"_e,
      "złote"_e, "złotych"_e, "złotym"_e, "złote"_e, "złotymi"_e, "złotych"_e, "złote"_e}},
    {"narzeczeni", "narzeczeni", "6897",
     {"narzeczeni", "narzeczonych", "narzeczonym", "narzeczonych", "narzeczonymi", "narzeczonych",
      "narzeczeni", "narzeczeni", "narzeczonych", "narzeczonym", "narzeczonych", "narzeczonymi",
      "narzeczonych", "narzeczeni"}},
    // Without plural: every plural request reads the singular cell.
    {"fredro", "Fredro", "0",
     {"Fredro", "Fredry", "Fredrze", "Fredrę"_e, "Fredrą"_e, "Fredrze", "Fredro",
      "Fredro", "Fredry", "Fredrze", "Fredrę"_e, "Fredrą"_e, "Fredrze", "Fredro"}},
    {"bialystok", "Białystok"_e, "1",
     {"Białystok"_e, "Białegostoku"_e, "Białemustokowi"_e, "Białystok"_e, "Białymstokiem"_e,
      "Białymstoku"_e, "Białystoku"_e, "Białystok"_e, "Białegostoku"_e, "Białemustokowi"_e,
      "Białystok"_e, "Białymstokiem"_e, "Białymstoku"_e, "Białystoku"_e}},
    {"rzeczpospolita", "rzeczpospolita", "3",
     {"rzeczpospolita", "rzeczypospolitej", "rzeczypospolitej", "rzeczpospolitą"_e,
      "rzecząpospolitą"_e, "rzeczypospolitej", "rzeczypospolita", "rzeczypospolite",
      "rzeczypospolitych", "rzeczompospolitym", "rzeczypospolite", "rzeczamipospolitymi",
      "rzeczachpospolitych", "rzeczypospolite"}},
    // Only the last word of a multi-word lemma is declined; homonym digits
    // reach no form.
    {"two-words", "Zielona Góra"_e, "3",
     {"Zielona Góra"_e, "Zielona Góry"_e, "Zielona Górze"_e, "Zielona Górę"_e, "Zielona Górą"_e,
      "Zielona Górze"_e, "Zielona Góro"_e, "Zielona Góry"_e, "Zielona Gór"_e, "Zielona Górom"_e,
      "Zielona Góry"_e, "Zielona Górami"_e, "Zielona Górach"_e, "Zielona Góry"_e}},
    {"homonym-digits", "koń2"_e, "2",
     {"koń"_e, "konia"_e, "koniowi"_e, "konia"_e, "koniem"_e, "koniu"_e, "koniu"_e,
      "konie"_e, "koni"_e, "koniom"_e, "konie"_e, "końmi"_e, "koniach"_e, "konie"_e}},
};

}  // namespace

// Asks for all fourteen combinations of number and case, one call each. As the singular is asked
// before the plural, rows without singular also show that a singular request finds the plural cell
// without a plural request before it.
TEST(TOdmianaPolskiRzeczownik, DeclinesEveryCase) {
    // One object serves all rows, so the change from an indeclinable noun such as kakadu to a
    // declined one must not leave old cells behind.
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    for (const auto& row : kNounCases) {
        for (int number = 1; number <= 2; ++number) {
            for (int caseNo = 1; caseNo <= 7; ++caseNo) {
                // Names the number and the case as well as the row, since a single row runs
                // fourteen checks.
                SCOPED_TRACE(std::string(row.name) + " number " + std::to_string(number) + " case " +
                             std::to_string(caseNo));
                // Number and case count from 1 and the array from 0. Number 2 with case 6 gives (2
                // - 1) * 7 + 6 - 1 = 12, which for stół is the plural locative "stołach".
                const auto expected = row.forms[static_cast<std::size_t>((number - 1) * 7 + caseNo - 1)];
                EXPECT_EQ(nouns.GetNounForm(row.lemma, row.code, caseNo, number), expected);
            }
        }
    }
}

// Some cells hold two accepted forms. GetNounForm gives the first, and the second is reached only
// through Form with variant 2: koń has the genitive plural "koni" first and "koniów" second.
TEST(TOdmianaPolskiRzeczownik, SecondFormsOfTheVariantCells) {
    struct Row {
        const char* name;
        std::string_view lemma, code;
        // A cell constant of the class, not a case number: the plural cells have constants of
        // their own, such as pgen and pins.
        int cell;
        // Empty when the cell has just one form.
        std::string_view second;
    };
    // The last two rows use the same noun: Niemiec has no second genitive plural but does have a
    // second vocative, so variants belong to a cell and not to the whole lemma.
    const Row rows[] = {
        {"skron-pins", "skroń"_e, "3", N::pins, "skroniami"_e},
        {"reka-pins", "ręka"_e, "3", N::pins, "rękami"_e},
        {"reka-loc", "ręka"_e, "3", N::loc, "ręku"_e},
        {"dzien-pnom", "dzień"_e, "1", N::pnom, "dnie"},
        {"kon-pgen", "koń"_e, "2", N::pgen, "koniów"_e},
        {"sedzia-gen", "sędzia"_e, "0", N::gen, "sędzi"_e},
        {"sedzia-acc", "sędzia"_e, "0", N::acc, "sędzię"_e},
        {"czlowiek-voc", "człowiek"_e, "0", N::voc, "człowiecze"_e},
        {"koniec-voc", "koniec", "17", N::voc, "kończe"_e},
        {"amerykanin-pgen", "Amerykanin", "0", N::pgen, "Amerykan"},
        {"wielkanoc-gen", "Wielkanoc", "3", N::gen, "Wielkanocy"},
        {"deszcz-gen", "deszcz", "1", N::gen, "dżdżu"_e},
        {"prusy-ploc", "Prusy", "5", N::ploc, "Prusiech"},
        {"oko-pins", "oko", "4", N::pins, "oczami"},
        // A stem in -c before the plural -cy takes its genitive plural from
        // a rule without a second form.
        {"niemiec-pgen", "Niemiec", "027", N::pgen, ""},
        {"niemiec-voc", "Niemiec", "027", N::voc, "Niemcze"},
    };
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Form reads what Prepare left, so a failed Prepare ends the test here before the cell of
        // an earlier lemma is compared.
        ASSERT_TRUE(nouns.Prepare(row.lemma, row.code));
        EXPECT_EQ(nouns.Form(row.cell, 2), row.second);
    }
}

// The two flags tell which number lacks cells of its own and borrows from the other. With both
// false, as for koń, singular and plural are declined separately.
TEST(TOdmianaPolskiRzeczownik, NounsWithoutPluralAndWithoutSingular) {
    struct Row {
        const char* name;
        std::string_view lemma, code;
        bool singularOnly, pluralOnly;
    };
    // The order matters a little: rzeczpospolita and koń follow rows that set SingularOnly, so
    // they fail if Prepare doesn't reset that flag. Fredro and Wielkanoc are singular only
    // although their codes, "0" and "3", also serve nouns with a plural, so the lemma decides
    // there.
    const Row rows[] = {
        {"noe", "Noe", "05", true, false},
        {"jozue", "Jozue", "05", true, false},
        {"apostrophe-genitive", "Tony", "06", true, false},
        {"fredro", "Fredro", "0", true, false},
        {"wielkanoc", "Wielkanoc", "3", true, false},
        {"rzeczpospolita", "rzeczpospolita", "3", false, false},
        {"kon", "koń"_e, "2", false, false},
        {"niemcy", "Niemcy", "58", false, true},
        {"zlote", "złote"_e, "5897", false, true},
    };
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Sets both flags anew for this lemma.
        ASSERT_TRUE(nouns.Prepare(row.lemma, row.code));
        EXPECT_EQ(nouns.SingularOnly, row.singularOnly);
        EXPECT_EQ(nouns.PluralOnly, row.pluralOnly);
    }
}

// The same code gives two different genitives, depending on how the name ends.
TEST(TOdmianaPolskiRzeczownik, ForeignNameWithApostropheGenitive) {
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    EXPECT_EQ(nouns.GetNounForm("Grey", "06", 2, 1), "Greya");
    // The plural is asked for, but the code makes the name singular only, so the answer is the
    // singular genitive.
    EXPECT_EQ(nouns.GetNounForm("Tony", "06", 2, 2), "Tony'ego");
}

// When the code names no noun group, Prepare returns false and GetNounForm hands back the lemma
// untouched. Even the homonym digit stays: "kot2" remains "kot2", whereas "koń2" under the valid
// code "2" loses its digit.
TEST(TOdmianaPolskiRzeczownik, CodesWithoutParadigmGiveTheLemma) {
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    // The empty code, two digits that aren't noun groups, and two codes that don't begin with a
    // digit. A leading star isn't skipped here, so "*5" isn't read as "5".
    for (std::string_view code : {"", "7", "9", "x1", "*5"}) {
        SCOPED_TRACE(std::string(code));
        EXPECT_FALSE(nouns.Prepare("kot2", code));
        EXPECT_EQ(nouns.GetNounForm("kot2", code, 2, 1), "kot2");
    }
    // The code is valid this time; an empty lemma still gives an empty form and no bare ending.
    EXPECT_EQ(nouns.GetNounForm("", "1", 2, 1), "");
}

// Cases outside 1 to 7 become the nominative and numbers outside 1 to 2 the singular. Each is
// corrected on its own, so a wrong number doesn't disturb a valid case.
TEST(TOdmianaPolskiRzeczownik, FeaturesOutOfRangeReadAsOne) {
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    // The first element names its type because the compiler can't deduce one from bare braces; the
    // others then convert to it.
    for (auto [caseNo, number] : {std::pair{0, 1}, {8, 1}, {-1, 2}, {1, 0}, {1, 3}}) {
        SCOPED_TRACE(std::to_string(caseNo) + "/" + std::to_string(number));
        // Only 2 means plural, so 0 and 3 both expect the singular.
        const bool plural = number == 2;
        EXPECT_EQ(nouns.GetNounForm("pies", "27", caseNo, number), plural ? "psy" : "pies");
    }
    // The case is valid and the number isn't: the answer is the singular dative, not the
    // nominative.
    EXPECT_EQ(nouns.GetNounForm("pies", "27", 3, 0), "psu");
}

// Stem edits that look for a letter do nothing when it is missing.
TEST(TOdmianaPolskiRzeczownik, StemEditsWithoutTheirLetter) {
    // brr has neither an e to drop under "17" nor an ó to change under "18", so both codes just
    // add the genitive -a to the whole lemma.
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    EXPECT_EQ(nouns.GetNounForm("brr", "17", 2, 1), "brra");
    EXPECT_EQ(nouns.GetNounForm("brr", "18", 2, 1), "brra");
    // The shortest possible stem: one letter, with nothing before it to inspect.
    EXPECT_EQ(nouns.GetNounForm("b", "17", 5, 1), "bem");
    // The mobile e at the very start of the stem.
    EXPECT_EQ(nouns.GetNounForm("ew", "17", 2, 1), "wa");
    // The i that marks softness goes together with the mobile e, so "iew" and "ew" both shrink to
    // the stem w.
    EXPECT_EQ(nouns.GetNounForm("iew", "17", 2, 1), "wa");
    // Only the last vowel alternates: the ó of "wóz" but not the earlier ą.
    EXPECT_EQ(nouns.GetNounForm("dąbów"_e, "18", 2, 1), "dąbowa"_e);
    // The same ó to o change as under "18", but the extra 1 in the code selects the genitive in -u
    // in place of -a.
    EXPECT_EQ(nouns.GetNounForm("wóz"_e, "118", 2, 1), "wozu");
}

// A neuter code "42" is read as "47": the digit 7 inserts the mobile e into
// the genitive plural.
TEST(TOdmianaPolskiRzeczownik, NeuterCode42ReadsAs47) {
    // Both codes are tried on one lemma, so the difference comes from the code alone: "krosn" has
    // no vowel before the final n, "krosen" has the inserted e.
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    EXPECT_EQ(nouns.GetNounForm("krosno", "4", 2, 2), "krosn");
    EXPECT_EQ(nouns.GetNounForm("krosno", "42", 2, 2), "krosen");
    // The rewrite is applied once: "47" itself is a plural-only code.
    ASSERT_TRUE(nouns.Prepare("krosno", "42"));
    // Were the rewritten "47" interpreted once more from the start, it would land in the
    // plural-only group and this flag would be true.
    EXPECT_FALSE(nouns.PluralOnly);
    ASSERT_TRUE(nouns.Prepare("krosno", "47"));
    EXPECT_TRUE(nouns.PluralOnly);
}

// Odd and truncated lemmas under every kind of code: whatever the rules
// make of them, each form keeps the leading words of the lemma in front.
TEST(TOdmianaPolskiRzeczownik, OddLemmasKeepTheirLeadingWords) {
    // Lemmas that are no longer than an ending, or consist of one, so that cutting an ending off
    // can leave an empty stem.
    const std::string_view lemmas[] = {"e", "ie", "'", "a", "ó"_e, "ą"_e, "-", "ka", "ko", "nie",
                                       "ę"_e, "um", "y", "i", "c", "ń"_e, "ego"};
    // Plain groups, stem changes, adjectival codes and the plural-only groups. With 17 lemmas and
    // 22 codes this makes 374 pairs.
    const std::string_view codes[] = {"0", "1", "2", "3", "4", "5", "6", "07", "18", "05", "35", "45",
                                      "5897", "6897", "571", "572", "575", "576", "589", "581", "5817", "69"};
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    for (auto lemma : lemmas) {
        for (auto code : codes) {
            // The word in front turns the lemma into a two-word one and serves as a marker that
            // has to survive in each form.
            const std::string whole = "x " + std::string(lemma);
            SCOPED_TRACE(whole + " *" + std::string(code));
            // However odd the lemma, these codes all name a paradigm, so Prepare has to accept the
            // pair.
            ASSERT_TRUE(nouns.Prepare(whole, code));
            // Counts through the cell constants as integers, which relies on nom to ploc being
            // consecutive. The plural vocative isn't visited here.
            for (int cell = N::nom; cell <= N::ploc; ++cell)
                for (int variant = 1; variant <= N::VariantCount; ++variant) {
                    const std::string& form = nouns.Form(cell, variant);
                    // A cell without a form for this variant is allowed, as with a missing second
                    // form.
                    if (form.empty()) continue;
                    // The prefix "x " is two characters long, so a size above 2 means that
                    // something of the declined word is left after it.
                    EXPECT_TRUE(form.starts_with("x ") && form.size() > 2) << cell << "/" << variant;
                }
        }
    }
}
