// genforms: the forms the program's own generators give a lemma with a
// grammar code, as a table the open-data converter compares with the forms
// a lexicon attests, or checks for forms the generator cannot make
// (tools/opendata/convert.py).
//
//   genforms pl|es < REQUESTS > TABLE
//
// Each request line is "lemma<TAB>code" in UTF-8; each answer line is the
// request followed by one cell a tab, in UTF-8, in the order of the class
// the code selects.  Polish:
//
//   noun (code 0..4):   singular nom gen dat acc ins loc voc, plural nom gen
//                       dat acc ins loc (13)
//   adjective (7, 78):  masculine nom gen dat ins loc, masculine personal
//                       acc, feminine nom gen acc ins, neuter nom, plural
//                       masculine personal nom, other nom, gen dat ins,
//                       comparative, superlative, adverb (19)
//   verb (5, 6):        present (a perfective verb's future) 1..6, past
//                       1st singular masculine, 3rd singular masculine,
//                       feminine, neuter, 3rd plural masculine personal,
//                       other, imperative 2nd singular, 1st and 2nd plural,
//                       present and anterior adverbial participle,
//                       impersonal past, passive participle, verbal noun (22)
//
// Spanish:
//
//   noun (code 0..3):   singular, plural (2)
//   verb (4..6):        present 1st..3rd singular, 1st..3rd plural (6)
//   adjective (7):      masculine and feminine singular, masculine and
//                       feminine plural (4)
//
// A cell the generator cannot fill comes out empty; a request of any other
// code or a malformed line gets the request back with no cells.

#include <iostream>
#include <string>
#include <vector>

#include "untDictBuild.h"
#include "untGenEspCzasownik.h"
#include "untGenEspPrzymOkr.h"
#include "untGenEspRzeczownik.h"
#include "untGenOdmianaPl.h"
#include "untGenPlCzasownikN.h"
#include "untGenPlRzeczownikN.h"
#include "untGenTlumaczPl.h"
#include "untStaleApp.h"
#include "untUtils.h"

namespace {

struct Request {
    std::string Lemma, Code;  // engine text
};

// A request's text in engine bytes; '' when it is no readable line.
std::string engine(std::string_view readable) {
    std::vector<std::string> lines;
    TDictBuildError error;
    if (!ReadableToEngineLines(readable, lines, error) || lines.size() != 1) return "";
    return lines.front();
}

std::string form(const Request& r, int caseNo, int number, int gender, int verbForm, int person, int degree,
                 bool adverb) {
    std::string result;
    GeneratePolishForm(r.Lemma + " *" + r.Code, caseNo, number, gender, gender, number, verbForm, person, degree,
                       false, adverb, false, result);
    return result;
}

std::vector<std::string> nounCells(const Request& r) {
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    std::vector<std::string> cells;
    for (int number = 1; number <= 2; ++number)
        for (int caseNo = 1; caseNo <= (number == 1 ? 7 : 6); ++caseNo)
            cells.push_back(nouns.GetNounForm(r.Lemma, r.Code, caseNo, number));
    return cells;
}

std::vector<std::string> adjectiveCells(const Request& r) {
    struct Cell {
        int caseNo, number, gender, degree;
        bool adverb;
    };
    static constexpr Cell kCells[] = {
        {1, 1, 1, 0, false}, {2, 1, 1, 0, false}, {3, 1, 1, 0, false}, {5, 1, 1, 0, false},
        {6, 1, 1, 0, false}, {4, 1, 0, 0, false}, {1, 1, 3, 0, false}, {2, 1, 3, 0, false},
        {4, 1, 3, 0, false}, {5, 1, 3, 0, false}, {1, 1, 4, 0, false}, {1, 2, 0, 0, false},
        {1, 2, 1, 0, false}, {2, 2, 1, 0, false}, {3, 2, 1, 0, false}, {5, 2, 1, 0, false},
        {1, 1, 1, 1, false}, {1, 1, 1, 2, false}, {1, 1, 1, 0, true},
    };
    std::vector<std::string> cells;
    for (const Cell& c : kCells) cells.push_back(form(r, c.caseNo, c.number, c.gender, 0, 3, c.degree, c.adverb));
    return cells;
}

std::vector<std::string> verbCells(const Request& r) {
    struct Cell {
        int verbForm, person, gender;
    };
    static constexpr Cell kCells[] = {
        {pvfPresent, 1, 1},    {pvfPresent, 2, 1},    {pvfPresent, 3, 1},
        {pvfPresent, 4, 1},    {pvfPresent, 5, 1},    {pvfPresent, 6, 1},
        {pvfPast, 1, 1},       {pvfPast, 3, 1},       {pvfPast, 3, 3},
        {pvfPast, 3, 4},       {pvfPast, 6, 0},       {pvfPast, 6, 1},
        {pvfImperative, 2, 1}, {pvfImperative, 4, 1}, {pvfImperative, 5, 1},
        {pvfPresentAdverbialParticiple, 3, 1},        {pvfAnteriorAdverbialParticiple, 3, 1},
        {pvfImpersonalPast, 9, 1},                    {pvfPassiveParticiple, 3, 1},
        {pvfVerbalNoun, 3, 4},
    };
    std::vector<std::string> cells;
    // A perfective verb's present cells are its future, which is what a
    // lexicon lists under the present tense of such a verb.
    const bool perfective = r.Code.front() == '6';
    for (const Cell& c : kCells) {
        const int verbForm = perfective && c.verbForm == pvfPresent ? pvfFuture : c.verbForm;
        const int number = c.person >= 4 && c.person <= 6 ? 2 : 1;
        cells.push_back(form(r, 1, number, c.gender, verbForm, c.person, 0, false));
    }
    return cells;
}

std::vector<std::string> spanishCells(const Request& r) {
    const char c = r.Code.front();
    if (c >= '0' && c <= '3') return {GetSpanishNounForm(r.Lemma, r.Code, 1), GetSpanishNounForm(r.Lemma, r.Code, 2)};
    if (c >= '4' && c <= '6') {
        std::vector<std::string> cells;
        for (int person = 1; person <= 6; ++person)
            cells.push_back(GetSpanishVerbForm(r.Lemma, r.Code, SpanishVerbForm::Present, person, person > 3 ? 2 : 1, 1, false));
        return cells;
    }
    if (r.Code == "7") {
        std::vector<std::string> cells;
        for (int number = 1; number <= 2; ++number)
            for (int gender = 1; gender <= 2; ++gender) cells.push_back(GetSpanishAdjectiveForm(r.Lemma, r.Code, number, gender));
        return cells;
    }
    return {};
}

std::vector<std::string> polishCells(const Request& r) {
    const char c = r.Code.front();
    if (c >= '0' && c <= '4') return nounCells(r);
    if (r.Code == "7" || r.Code == "78") return adjectiveCells(r);
    if (c == '5' || c == '6') return verbCells(r);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string lang = argc == 2 ? argv[1] : "";
    if (lang != "pl" && lang != "es") {
        std::cerr << "usage: genforms pl|es < REQUESTS > TABLE\n";
        return 2;
    }
    InitFoundation();
    CreatePolishInflection();
    std::ios::sync_with_stdio(false);
    for (std::string line; std::getline(std::cin, line);) {
        const std::size_t tab = line.find('\t');
        Request r;
        if (tab != std::string::npos) r = {engine(line.substr(0, tab)), engine(line.substr(tab + 1))};
        std::cout << line;
        std::vector<std::string> cells;
        if (!r.Lemma.empty() && !r.Code.empty()) cells = lang == "pl" ? polishCells(r) : spanishCells(r);
        for (const std::string& cell : cells) std::cout << '\t' << EngineLineToReadable(cell);
        std::cout << '\n';
    }
    FreePolishInflection();
    return 0;
}
