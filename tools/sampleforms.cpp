// sampleforms: writes the word-form reference sources of the sample data
// (data/esp.so.txt, data/pol.so.txt) from the main-dictionary sources, so
// that every inflected form of a headword leads back to it.
//
//   sampleforms DATA_DIR FORMS_DIR
//
// Spanish nouns, adjectives and verbs and Polish nouns are inflected by the
// program's own generators, from the headword and the label of each of its
// sub-records.  The forms no generator of this program builds yet (Polish
// verbs and adjectives; once they exist, this tool should ask them) and the
// closed classes (pronouns, articles, determiners, numerals) are written out
// by hand in FORMS_DIR:
//
//   esp-closed.txt, pol-closed.txt  "FORM CLASS BASE" (CLASS the category
//                                    code in decimal), one reference a line
//   pol-verbs.txt                   "infinitive 1sg 2sg [3pl=FORM]
//                                    [past=MASC,FEM,MASCPERSONAL] [imp=2SG]",
//                                    one verb a line; the rest of the present
//                                    tense, the past tense and the other
//                                    persons of the imperative follow
//
// Polish adjectives ending in -y or -i decline by their endings.  Every
// form that is itself a headword also gets a reference to its own entry, so
// that the reading of the headword is not lost behind the forms of others.
// Run by hand after changing the main dictionaries; the output is committed.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "untDaneJezykowe.h"
#include "untDictBuild.h"
#include "untEngineText.h"
#include "untGenEspCzasownik.h"
#include "untGenEspPrzymOkr.h"
#include "untGenEspRzeczownik.h"
#include "untGenPlRzeczownikN.h"
#include "untGramatyka.h"
#include "untStaleApp.h"
#include "untUtils.h"

namespace {

namespace fs = std::filesystem;

struct Headword {
    std::string Word;
    std::string Label;
};

struct Reference {
    std::string Form;
    int Class;
    std::string Base;
    bool operator<(const Reference& o) const {
        return std::tie(Form, Class, Base) < std::tie(o.Form, o.Class, o.Base);
    }
};

bool readEngineLines(const fs::path& path, std::vector<std::string>& lines) {
    std::string text, error;
    if (!ReadWholeFile(path.string(), text, error)) {
        std::cerr << "sampleforms: " << error << '\n';
        return false;
    }
    TDictBuildError buildError;
    if (!ReadableToEngineLines(text, lines, buildError)) {
        std::cerr << path.string() << ':' << buildError.Line << ": " << buildError.Message << '\n';
        return false;
    }
    return true;
}

// Every headword with the label of each of its pieces (the first label
// first), in line order.
std::vector<Headword> readHeadwords(const std::vector<std::string>& lines) {
    std::vector<Headword> result;
    for (const std::string& line : lines) {
        const std::size_t sep = line.find('_');
        if (sep == std::string::npos) continue;
        std::size_t from = sep + 1;
        while (from < line.size()) {
            std::size_t end = line.find('#', from);
            if (end == std::string::npos) end = line.size();
            const std::string piece = line.substr(from, end - from);
            const std::string label = piece.substr(0, piece.find(' '));
            if (!label.empty()) result.push_back({line.substr(0, sep), label});
            from = end + 1;
        }
    }
    return result;
}

bool isPlainWord(std::string_view word) {
    return !word.empty() && word.find(' ') == std::string_view::npos &&
           !std::isdigit(static_cast<unsigned char>(word.back()));
}

void add(std::vector<Reference>& refs, std::string_view form, int cls, std::string_view base) {
    if (form.empty() || form.find(' ') != std::string_view::npos) return;
    refs.push_back({std::string(form), cls, std::string(base)});
}

// ---- Spanish --------------------------------------------------------------

// A reflexive verb ("lavarse") takes the forms of its plain infinitive,
// since the pronoun stands as a word of its own before them.
void spanishVerb(const Headword& h, std::vector<Reference>& refs) {
    namespace S = SpanishVerbSlot;
    SpanishVerbTable t;
    const bool reflexive = h.Word.ends_with("se");
    const std::string infinitive = reflexive ? h.Word.substr(0, h.Word.size() - 2) : h.Word;
    if (BuildSpanishVerbTable(infinitive, h.Label, t) != 0) return;
    auto f = [&](int slot) -> const std::string& { return t.form(slot); };
    const std::string& w = h.Word;
    add(refs, f(S::pr1), 81, w);
    add(refs, f(S::pr2), 82, w);
    add(refs, f(S::pr3), f(S::pr3) == f(S::iv2) ? 84 : 83, w);
    add(refs, f(S::pr4), f(S::pr4) == f(S::ps4) ? 87 : 85, w);
    add(refs, f(S::pr5), 88, w);
    add(refs, f(S::pr6), 89, w);
    if (f(S::iv2) != f(S::pr3)) add(refs, f(S::iv2), 92, w);
    add(refs, f(S::iv5), 95, w);
    const int spr[] = {S::spr13, S::spr2, S::spr4, S::spr5, S::spr6};
    const int imp[] = {S::i13, S::i2, S::i4, S::i5, S::i6};
    const int ra[] = {S::si13, S::si2, S::si4, S::si5, S::si6};
    const int se[] = {S::sib13, S::sib2, S::sib4, S::sib5, S::sib6};
    const int con[] = {S::c13, S::c2, S::c4, S::c5, S::c6};
    const int person5[] = {1, 2, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
        add(refs, f(spr[i]), 100 + person5[i], w);
        add(refs, f(imp[i]), 110 + person5[i], w);
        add(refs, f(ra[i]), 130 + person5[i], w);
        add(refs, f(se[i]), 140 + person5[i], w);
        add(refs, f(con[i]), 160 + person5[i], w);
    }
    const int ps[] = {S::ps1, S::ps2, S::ps3, S::ps4, S::ps5, S::ps6};
    const int fu[] = {S::f1, S::f2, S::f3, S::f4, S::f5, S::f6};
    for (int i = 0; i < 6; ++i) {
        if (i != 3 || f(S::ps4) != f(S::pr4)) add(refs, f(ps[i]), 121 + i, w);
        add(refs, f(fu[i]), 151 + i, w);
    }
    add(refs, f(S::ger), 180, w);
    add(refs, f(S::pp1), 191, w);
    add(refs, f(S::pp2), 192, w);
    add(refs, f(S::pp3), 193, w);
    add(refs, f(S::pp4), 194, w);
}

void spanishNoun(const Headword& h, std::vector<Reference>& refs) {
    SpanishNounTable t;
    if (BuildSpanishNounForms(h.Word, h.Label, t) != 0) return;
    const int classes[SpanishNounRow::Count] = {1, 3, 5, 7, 11, 13};
    for (int row = 0; row < SpanishNounRow::Count; ++row)
        add(refs, t.forms[static_cast<std::size_t>(row)][0], classes[row], h.Word);
}

void spanishAdjective(const Headword& h, std::vector<Reference>& refs) {
    SpanishAdjectiveTable t;
    if (BuildSpanishAdjectiveForms(h.Word, h.Label, t) != 0) return;
    const int classes[4] = {51, 53, 55, 57};
    for (int row = 0; row < 4; ++row) add(refs, t.forms[static_cast<std::size_t>(row)], classes[row], h.Word);
}

void spanishForms(const Headword& h, std::vector<Reference>& refs) {
    if (!isPlainWord(h.Word) || h.Label.empty()) return;
    const char c = h.Label[0];
    if (c >= '4' && c <= '6') {
        spanishVerb(h, refs);
    } else if (c >= '0' && c <= '3') {
        spanishNoun(h, refs);
    } else if (c == '7') {
        spanishAdjective(h, refs);
    }
}

// ---- Polish ---------------------------------------------------------------

// The noun category whose case set is Cases; 0 when none has it.
int nounCategoryOfCases(std::string_view cases) {
    for (int c = 1; c <= 75; ++c)
        if (c < 65 || c > 67)
            if (NounCategoryCaseSets[c] == cases) return c;
    return 0;
}

int singleCaseCategory(char caseCode) {
    switch (caseCode) {
        case 'A': return 8;
        case 'B': return 55;
        case 'C': return 56;
        case 'D': return 11;
        case 'E': return 12;
        case 'F': return 57;
        default: return caseCode - '0';
    }
}

void polishNoun(const Headword& h, std::vector<Reference>& refs) {
    TOdmianaPolskiRzeczownik nouns(nullptr, 0);
    static const char kCaseCodes[] = "1234567ABCDEF";
    std::map<std::string, std::string> casesOfForm;
    for (int number = 1; number <= 2; ++number)
        for (int caseNo = 1; caseNo <= (number == 1 ? 7 : 6); ++caseNo) {
            const std::string form = nouns.GetNounForm(h.Word, h.Label, caseNo, number);
            if (form.empty()) continue;
            const char code = kCaseCodes[(number - 1) * 7 + caseNo - 1];
            std::string& cases = casesOfForm[form];
            if (cases.find(code) == std::string::npos) cases += code;
        }
    for (auto& [form, cases] : casesOfForm) {
        std::sort(cases.begin(), cases.end());
        const int category = nounCategoryOfCases(cases);
        if (category > 0) {
            add(refs, form, category, h.Word);
        } else {
            for (char code : cases) add(refs, form, singleCaseCategory(code), h.Word);
        }
    }
}

void polishAdjective(const Headword& h, std::vector<Reference>& refs) {
    const std::string& w = h.Word;
    if (w.size() < 3) return;
    std::string stem = w.substr(0, w.size() - 1);
    std::string soft;  // the stem as the -e, -ego, ... endings need it
    if (w.back() == 'y') {
        soft = stem;
    } else if (w.back() == 'i') {
        soft = w;
        // -ki and -gi keep i only before e; a soft stem (tani) keeps it.
        if (!stem.ends_with('k') && !stem.ends_with('g')) stem = w;
    } else {
        return;
    }
    const std::string i = w.back() == 'y' ? "y" : "i";
    add(refs, stem + "a", 82, w);
    add(refs, soft + "e", 83, w);
    add(refs, soft + "ego", 84, w);
    add(refs, soft + "ej", 85, w);
    add(refs, soft + "emu", 86, w);
    add(refs, stem + std::string("ą"_e), 87, w);
    add(refs, w + "m", 88, w);
    add(refs, w + "ch", 89, w);
    add(refs, w + "mi", 90, w);
    // The masculine-personal plural softens the last consonant.
    static const std::pair<std::string_view, std::string_view> kPersonal[] = {
        {"szy"_e, "si"_e}, {"chy"_e, "si"_e}, {"ki"_e, "cy"_e}, {"gi"_e, "dzy"_e},
        {"ry"_e, "rzy"_e}, {"ły"_e, "li"_e},  {"ny"_e, "ni"_e}, {"ty"_e, "ci"_e},
        {"dy"_e, "dzi"_e}, {"ży"_e, "zi"_e},  {"y"_e, "i"_e},   {"i"_e, "i"_e},
    };
    for (const auto& [ending, personal] : kPersonal) {
        if (!w.ends_with(ending)) continue;
        add(refs, w.substr(0, w.size() - ending.size()) + std::string(personal), 91, w);
        break;
    }
}

struct PolishVerb {
    std::string Infinitive, First, Second, ThirdPlural, PastMasc, PastFem, PastMascPersonal;
    std::string Imperative;
};

bool parsePolishVerbs(const std::vector<std::string>& lines, std::map<std::string, PolishVerb>& verbs) {
    for (const std::string& line : lines) {
        std::istringstream in(line);
        PolishVerb v;
        std::string field;
        if (!(in >> v.Infinitive >> v.First >> v.Second) || !v.Second.ends_with("sz")) {
            std::cerr << "sampleforms: bad verb line: " << EngineLineToReadable(line) << '\n';
            return false;
        }
        while (in >> field) {
            if (field.starts_with("3pl=")) {
                v.ThirdPlural = field.substr(4);
            } else if (field.starts_with("imp=")) {
                v.Imperative = field.substr(4);
            } else if (field.starts_with("past=")) {
                std::istringstream parts(field.substr(5));
                std::getline(parts, v.PastMasc, ',');
                std::getline(parts, v.PastFem, ',');
                std::getline(parts, v.PastMascPersonal, ',');
            } else {
                std::cerr << "sampleforms: bad verb field: " << EngineLineToReadable(field) << '\n';
                return false;
            }
        }
        verbs[v.Infinitive] = v;
    }
    return true;
}

void polishVerb(const Headword& h, const PolishVerb& v, std::vector<Reference>& refs) {
    const std::string& w = h.Word;
    const std::string& infinitive = v.Infinitive;
    const std::string stem = v.Second.substr(0, v.Second.size() - 2);
    std::string third = v.ThirdPlural;
    if (third.empty())
        third = v.First.ends_with('m') ? v.First.substr(0, v.First.size() - 1) + std::string("ją"_e)
                                       : v.First.substr(0, v.First.size() - 1) + std::string("ą"_e);
    add(refs, v.First, 101, w);
    add(refs, v.Second, 102, w);
    add(refs, stem, 103, w);
    add(refs, stem + "my", 104, w);
    add(refs, stem + "cie", 105, w);
    add(refs, third, 106, w);
    if (h.Label[0] == '5') add(refs, third + "c", 142, w);
    if (!v.Imperative.empty()) {
        add(refs, v.Imperative, 107, w);
        add(refs, v.Imperative + "my", 108, w);
        add(refs, v.Imperative + "cie", 109, w);
    }

    std::string masc = v.PastMasc, fem = v.PastFem, personal = v.PastMascPersonal;
    if (masc.empty()) {
        const std::string base = infinitive.substr(0, infinitive.size() - 1);
        const bool e = base.ends_with('e');
        const std::string hard = e ? base.substr(0, base.size() - 1) + "a" : base;
        masc = hard + std::string("ł"_e);
        fem = hard + std::string("ła"_e);
        personal = base + "li";
    }
    const std::string femStem = fem.substr(0, fem.size() - 1);
    const std::string neuter = femStem + "o";
    const std::string nonPersonal = femStem + "y";
    std::string firstMasc = masc;
    const std::size_t o = firstMasc.rfind(std::string("ó"_e));
    if (o != std::string::npos) firstMasc.replace(o, 1, "o");
    add(refs, firstMasc + "em", 110, w);
    add(refs, fem + "m", 111, w);
    add(refs, firstMasc + std::string("eś"_e), 112, w);
    add(refs, fem + std::string("ś"_e), 113, w);
    add(refs, masc, 114, w);
    add(refs, fem, 115, w);
    add(refs, neuter, 116, w);
    add(refs, personal + std::string("śmy"_e), 117, w);
    add(refs, nonPersonal + std::string("śmy"_e), 118, w);
    add(refs, personal + std::string("ście"_e), 119, w);
    add(refs, nonPersonal + std::string("ście"_e), 120, w);
    add(refs, personal, 121, w);
    add(refs, nonPersonal, 122, w);
}

bool polishForms(const Headword& h, const std::map<std::string, PolishVerb>& verbs,
                 std::vector<Reference>& refs) {
    if (!isPlainWord(h.Word) || h.Label.empty()) return true;
    const char c = h.Label[0];
    if (c >= '0' && c <= '4') {
        polishNoun(h, refs);
    } else if (c == '5' || c == '6') {
        if (!h.Word.ends_with(std::string("ć"_e)) || h.Word == std::string("być"_e)) return true;
        const auto it = verbs.find(h.Word);
        if (it == verbs.end()) {
            std::cerr << "sampleforms: no present tense for " << EngineLineToReadable(h.Word) << '\n';
            return false;
        }
        polishVerb(h, it->second, refs);
    } else if (h.Label == "7") {
        polishAdjective(h, refs);
    }
    return true;
}

// ---- Output ---------------------------------------------------------------

// A form that is a headword keeps the reading of its own entry: the
// reference to itself, with the category its label gives.
void addSelfReferences(const std::vector<Headword>& headwords, std::uint8_t lang,
                       std::vector<Reference>& refs) {
    std::set<std::string> forms;
    for (const Reference& r : refs)
        if (r.Form != r.Base) forms.insert(r.Form);
    std::set<std::string> done;
    for (const Headword& h : headwords) {
        if (!forms.contains(h.Word) || !done.insert(h.Word).second) continue;
        const int category = GrammarCodeOfString(h.Label, lang, false);
        if (category > 0 && category < 256) add(refs, h.Word, category, h.Word);
    }
}

// "FORM CLASS BASE" lines of the hand-written lists.
bool readClosed(const std::vector<std::string>& lines, std::vector<Reference>& refs) {
    for (const std::string& line : lines) {
        std::istringstream in(line);
        Reference r;
        if (!(in >> r.Form >> r.Class >> r.Base) || r.Class < 1 || r.Class > 255) {
            std::cerr << "sampleforms: bad reference line: " << EngineLineToReadable(line) << '\n';
            return false;
        }
        refs.push_back(r);
    }
    return true;
}

bool writeReferences(std::vector<Reference> refs, const fs::path& path) {
    std::sort(refs.begin(), refs.end());
    refs.erase(std::unique(refs.begin(), refs.end(),
                           [](const Reference& a, const Reference& b) {
                               return a.Form == b.Form && a.Class == b.Class && a.Base == b.Base;
                           }),
               refs.end());
    std::string text;
    for (const Reference& r : refs) {
        std::string line = r.Form + '\\';
        line += static_cast<char>(r.Class);
        line += r.Base;
        text += EngineLineToReadable(line) + '\n';
    }
    std::string error;
    if (!WriteFileAtomically(path.string(), text, error)) {
        std::cerr << "sampleforms: " << error << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    InitFoundation();
    if (argc != 3) {
        std::cerr << "usage: sampleforms DATA_DIR FORMS_DIR\n";
        return 2;
    }
    const fs::path data = argv[1], forms = argv[2];
    std::vector<std::string> esppol, polesp, espClosed, polClosed, polVerbLines;
    if (!readEngineLines(data / "esppol.sg.txt", esppol) || !readEngineLines(data / "polesp.sg.txt", polesp) ||
        !readEngineLines(forms / "esp-closed.txt", espClosed) ||
        !readEngineLines(forms / "pol-closed.txt", polClosed) ||
        !readEngineLines(forms / "pol-verbs.txt", polVerbLines))
        return 1;
    std::map<std::string, PolishVerb> verbs;
    if (!parsePolishVerbs(polVerbLines, verbs)) return 1;

    const std::vector<Headword> spanish = readHeadwords(esppol);
    std::vector<Reference> espRefs;
    for (const Headword& h : spanish) spanishForms(h, espRefs);
    addSelfReferences(spanish, kSpanishLangIndex, espRefs);

    const std::vector<Headword> polish = readHeadwords(polesp);
    std::vector<Reference> polRefs;
    bool ok = true;
    for (const Headword& h : polish) ok = polishForms(h, verbs, polRefs) && ok;
    addSelfReferences(polish, kPolishLangIndex, polRefs);

    if (!readClosed(espClosed, espRefs) || !readClosed(polClosed, polRefs) ||
        !writeReferences(espRefs, data / "esp.so.txt") || !writeReferences(polRefs, data / "pol.so.txt"))
        return 1;
    return ok ? 0 : 1;
}
