// sampleforms: writes the word-form reference sources of the sample data
// (data/esp.so.txt, data/pol.so.txt) from the main-dictionary sources, so
// that every inflected form of a headword leads back to it.
//
//   sampleforms DATA_DIR FORMS_DIR [OPEN_DIR]
//
// With OPEN_DIR (data/open, the dictionaries converted from open data),
// the forms of its main dictionaries' headwords that the hand-written core
// does not hold go to OPEN_DIR/esp.so.txt and OPEN_DIR/pol.so.txt, less
// those of the words the core already knows as forms or headwords.
//
// Spanish nouns, adjectives and verbs, and Polish nouns, verbs,
// adjectives, determiners, pronouns and numerals are inflected by the
// program's own generators, from the headword and the label of each of its
// sub-records.  A Polish verb gets every one-word form the analysis of
// Polish text looks up: infinitive, present, future (a perfective verb's
// present), imperative, past, conditional, the impersonal past, the
// adverbial participle of its aspect, the declined active participle of an
// imperfective verb, the declined passive participle of a verb that takes
// an object, and the declined verbal noun.  Comparatives are left out: the
// analysis derives them from the positive and keeps their degree, which a
// reference to the positive would lose.
//
// The Spanish closed classes (articles, determiners, pronouns) and the few
// Polish forms the generators do not give (second forms of a verb, the
// forms of headwords that are themselves forms) are written out by hand in
// FORMS_DIR:
//
//   esp-closed.txt, pol-closed.txt  "FORM CLASS BASE [WEIGHT]" (CLASS the
//                                    category code in decimal), one
//                                    reference a line; WEIGHT, one of the
//                                    weights a reference can be marked with
//                                    (0, 10, 20, 30, 70, 80, 90, 100), puts
//                                    the reading before (or after) the
//                                    plain ones of the same form
//
// Every form that is itself a headword also gets a reference to its own
// entry, so that the reading of the headword is not lost behind the forms
// of others.  Run by hand after changing the main dictionaries; the output
// is committed.

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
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
#include "untGenOdmianaPl.h"
#include "untGenPLLiczebnik.h"
#include "untGenPLZaimek.h"
#include "untGenPlCzasownikN.h"
#include "untGenPlRzeczownikN.h"
#include "untGenTlumaczPl.h"
#include "untGramatyka.h"
#include "untStaleApp.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

namespace fs = std::filesystem;

struct Headword {
    std::string Word;
    std::string Label;
    std::vector<std::string> TargetCodes;  // the grammar codes of the piece's translations
};

// The adjective code of a lemma whose words before the last do not decline.
constexpr std::string_view kLastWordAdjectiveCode = "777";

// A reference line without a weight marker weighs this much.
constexpr int kPlainWeight = 50;

struct Reference {
    std::string Form;
    int Class;
    std::string Base;
    int Weight = kPlainWeight;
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
            std::vector<std::string> codes;
            for (std::size_t star = piece.find(" *"); star != std::string::npos; star = piece.find(" *", star + 2))
                codes.push_back(piece.substr(star + 2, piece.find_first_of(", ", star + 2) - star - 2));
            if (!label.empty()) result.push_back({line.substr(0, sep), label, codes});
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
    // The infinitive, as the verb of a word with enclitic pronouns
    // ("comerlo") must be found among the forms.
    add(refs, w, 80, w);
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
    // A noun that exists only in the plural ("ludzie", "drzwi") has no
    // singular forms, though the generator answers its plural ones there.
    const std::uint8_t gender = ParseGrammarField(h.Label, kPolishLangIndex, false);
    const bool pluralOnly = gender == 5 || gender == 6;
    for (int number = pluralOnly ? 2 : 1; number <= 2; ++number)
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

// One form from the Polish front door of generation, for a headword whose
// label serves as its code.  The front door answers the lemma itself when
// it has no such form, so a verb form equal to the infinitive or an
// adjective form equal to the lemma outside the masculine nominative is
// read as no form.
std::string polishForm(const Headword& h, int caseNo, int number, int gender, int verbGender, int verbForm,
                       int person) {
    std::string result;
    GeneratePolishForm(h.Word + " *" + h.Label, caseNo, number, gender, verbGender, number, verbForm, person, 0,
                       false, false, false, result);
    return result;
}

// The forms of an adjectival declension, by (case, number, gender).
using AdjectivalForm = std::function<std::string(int caseNo, int number, int gender)>;

// The adjective category of each form of a declension.  Categories 81..92
// name the endings of a hard declension: masculine nominative (81, 92 when
// the masculine personal plural is the same word), feminine nominative
// (82), neuter and non-personal plural nominative (83), -ego (84), -ej
// (85), -emu (86), -ą (87), -ym (88), -ych (89), -ymi (90), masculine
// personal plural (91).  A feminine accusative of its own ("tę") is 93; a
// neuter nominative unlike the plural ("to") is 94 and that plural
// ("te") 95.
std::vector<std::pair<std::string, int>> adjectivalForms(const AdjectivalForm& form) {
    const std::string mnom = form(1, 1, 1), pznom = form(1, 2, 0);
    const std::string nnom = form(1, 1, 4), pnznom = form(1, 2, 1);
    const std::string facc = form(4, 1, 3), fins = form(5, 1, 3);
    const bool sameNominatives = mnom == pznom;
    const bool neuterLikePlural = nnom == pnznom;
    std::vector<std::pair<std::string, int>> result = {
        {mnom, sameNominatives ? 92 : 81},
        {pznom, sameNominatives ? 92 : 91},
        {nnom, neuterLikePlural ? 83 : 94},
        {pnznom, neuterLikePlural ? 83 : 95},
        {facc, facc == fins ? 87 : 93},
        {fins, 87},
    };
    struct Cell {
        int caseNo, number, gender, category;
    };
    static const Cell kCells[] = {
        {2, 1, 1, 84}, {3, 1, 1, 86}, {4, 1, 0, 84}, {5, 1, 1, 88}, {6, 1, 1, 88},
        {1, 1, 3, 82}, {2, 1, 3, 85}, {3, 1, 3, 85}, {6, 1, 3, 85}, {7, 1, 3, 82},
        {2, 1, 4, 84}, {3, 1, 4, 86}, {5, 1, 4, 88}, {6, 1, 4, 88},
        {2, 2, 1, 89}, {3, 2, 1, 88}, {4, 2, 0, 89}, {5, 2, 1, 90}, {6, 2, 1, 89},
    };
    for (const Cell& c : kCells) result.emplace_back(form(c.caseNo, c.number, c.gender), c.category);
    // The inanimate accusative and the vocatives repeat nominatives.
    for (const auto& [caseNo, gender] : {std::pair{4, 1}, {7, 1}, {4, 4}, {7, 4}}) {
        const std::string f = form(caseNo, 1, gender);
        if (f != mnom && f != nnom) result.emplace_back(f, gender == 1 ? 81 : 83);
    }
    return result;
}

void polishAdjective(const Headword& h, std::vector<Reference>& refs) {
    for (const auto& [form, category] : adjectivalForms([&](int caseNo, int number, int gender) {
             return polishForm(h, caseNo, number, gender, 1, 0, 3);
         }))
        if (form != h.Word || category == 81 || category == 92) add(refs, form, category, h.Word);
}

// Participle categories: the passive ones (150 the masculine nominative,
// 151 the masculine personal plural, 152..160 the endings of 82..90) and
// the active ones (161 the masculine nominative, which is also the
// masculine personal plural, 162..170 those of 82..90).
int passiveParticipleCategory(int adjective) {
    if (adjective == 81 || adjective == 92) return 150;
    if (adjective == 91) return 151;
    if (adjective == 93) return 157;
    if (adjective == 94 || adjective == 95) return 153;
    return adjective + 70;
}

int activeParticipleCategory(int adjective) {
    if (adjective == 81 || adjective == 91 || adjective == 92) return 161;
    if (adjective == 93) return 167;
    if (adjective == 94 || adjective == 95) return 163;
    return adjective + 80;
}

// The verbal noun's categories by the cases a form stands for.
int verbalNounCategory(std::string_view cases) {
    static const std::pair<std::string_view, int> kSets[] = {
        {"147", 181}, {"2AD", 182}, {"36", 183}, {"5", 184}, {"B", 185}, {"C", 186}, {"E", 187}, {"F", 188},
    };
    for (const auto& [set, category] : kSets)
        if (set == cases) return category;
    return 0;
}

// The persons and subject genders of the past-tense categories 110..122,
// in category order; the conditional's 123..135 follow the same order.
struct PastCell {
    int person, verbGender;
};
constexpr PastCell kPastCells[] = {
    {1, 1}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 3}, {3, 4}, {4, 0}, {4, 1}, {5, 0}, {5, 1}, {6, 0}, {6, 1},
};

bool polishVerb(const Headword& h, std::vector<Reference>& refs) {
    const std::string& w = h.Word;
    const bool perfective = h.Label[0] == '6';
    auto verbForm = [&](int form, int person, int verbGender = 1) {
        const std::string f = polishForm(h, 1, person >= 4 && person <= 6 ? 2 : 1, 1, verbGender, form, person);
        return f == w ? std::string() : f;
    };
    auto addVerbForm = [&](const std::string& form, int category) { add(refs, form, category, w); };

    addVerbForm(w, 100);
    // A perfective verb's present forms are its future; the future of
    // "być" is a word of its own, that of other verbs two words.
    // "powinien" has a present of the subject's gender.
    bool present = false;
    for (int person = 1; person <= 6; ++person) {
        static const std::vector<int> kSingular = {1, 3, 4}, kPlural = {0, 1};
        for (int verbGender : person <= 3 ? kSingular : kPlural) {
            const std::string f = verbForm(pvfPresent, person, verbGender);
            present = present || !f.empty();
            if (!perfective) addVerbForm(f, 100 + person);
        }
        addVerbForm(verbForm(pvfFuture, person), 135 + person);
    }
    if (!present) {
        std::cerr << "sampleforms: the generator has no present tense for " << EngineLineToReadable(w) << '\n';
        return false;
    }
    addVerbForm(verbForm(pvfImperative, 2), 107);
    addVerbForm(verbForm(pvfImperative, 4), 108);
    addVerbForm(verbForm(pvfImperative, 5), 109);
    for (int i = 0; i < 13; ++i) {
        addVerbForm(verbForm(pvfPast, kPastCells[i].person, kPastCells[i].verbGender), 110 + i);
        addVerbForm(verbForm(pvfConditional, kPastCells[i].person, kPastCells[i].verbGender), 123 + i);
    }
    addVerbForm(verbForm(pvfImpersonalPast, 9), 144);
    // Only imperfective verbs have the participles of the present, and
    // only perfective ones that of the completed action.
    if (perfective) {
        addVerbForm(verbForm(pvfAnteriorAdverbialParticiple, 3), 143);
    } else {
        addVerbForm(verbForm(pvfPresentAdverbialParticiple, 3), 142);
        for (const auto& [form, category] : adjectivalForms([&](int caseNo, int number, int gender) {
                 return polishForm(h, caseNo, number, gender, 1, pvfActiveParticiple, 3);
             }))
            if (form != w) addVerbForm(form, activeParticipleCategory(category));
    }
    // A verb none of whose translations takes a direct object has no
    // passive participle.
    const bool transitive = std::any_of(h.TargetCodes.begin(), h.TargetCodes.end(), [](const std::string& code) {
        return code == "4" || code == "45" || code == "445";
    });
    if (transitive)
        for (const auto& [form, category] : adjectivalForms([&](int caseNo, int number, int gender) {
                 return polishForm(h, caseNo, number, gender, 1, pvfPassiveParticiple, 3);
             }))
            if (form != w) addVerbForm(form, passiveParticipleCategory(category));

    static const char kCaseCodes[] = "1234567ABCDEF";
    std::map<std::string, std::string> casesOfForm;
    for (int number = 1; number <= 2; ++number)
        for (int caseNo = 1; caseNo <= (number == 1 ? 7 : 6); ++caseNo) {
            const std::string form = polishForm(h, caseNo, number, 4, 1, pvfVerbalNoun, 3);
            if (form == w) continue;
            std::string& cases = casesOfForm[form];
            cases += kCaseCodes[(number - 1) * 7 + caseNo - 1];
        }
    for (auto& [form, cases] : casesOfForm) {
        const int category = verbalNounCategory(cases);
        if (category == 0) {
            std::cerr << "sampleforms: a verbal noun of cases " << cases << ": " << EngineLineToReadable(form) << '\n';
            return false;
        }
        addVerbForm(form, category);
    }
    return true;
}

// Whether the front door declines the headword as an adjective: only an
// adjective has a plural of its own in the masculine nominative.
bool declinesAsAdjective(const Headword& h) {
    return polishForm(h, 1, 2, 1, 1, 0, 3) != polishForm(h, 1, 1, 1, 1, 0, 3);
}

// Determiners, adjectival pronouns and "jeden": declined as adjectives
// when the headword is the masculine nominative of its declension (a
// headword such as "moi" or "te" is a form of another).
void polishDeterminer(const Headword& h, std::vector<Reference>& refs) {
    if (polishForm(h, 1, 1, 1, 1, 0, 3) != h.Word) return;
    polishAdjective(h, refs);
}

// The noun category whose cases are exactly Cases (sorted), 210 (a
// pronoun without cases) when none is.
int pronounFormCategory(const std::string& cases) {
    for (int c = NounCategoryCaseSets.Low; c <= NounCategoryCaseSets.High; ++c)
        if (!cases.empty() && NounCategoryCaseSets[c] == cases) return c;
    return 210;
}

// Personal and other pronouns: every form of every case, the clitic and
// long forms and those after a preposition too.  A form that is a headword
// of another class ("nie", the negation, is also "ono" after a preposition)
// is left to the analysis, which gives such words their pronoun reading by
// key.  The cases each form stands in are gathered in CasesOf, over every
// pronoun that has it.
void polishPronoun(const Headword& h, const std::map<std::string, std::set<std::string>>& labelsOf,
                   std::map<std::string, std::string>& casesOf, std::vector<Reference>& refs) {
    GeneratePronounForms(h.Word, h.Label);
    // The plural pronouns' cases are the plural ones; the vocative shares
    // the nominative's letter.
    const bool plural = IsInWordList(h.Word, "<my><wy><oni><one>");
    for (std::size_t caseNo = 0; caseNo < PronounForms.size(); ++caseNo)
        for (const std::string& form : PronounForms[caseNo]) {
            if (form.empty() || form == h.Word) continue;
            const auto it = labelsOf.find(form);
            if (it != labelsOf.end() && !it->second.contains("90")) continue;
            const char code = plural ? "ABCDEFA"[caseNo] : static_cast<char>('1' + caseNo);
            casesOf[form] = MergeChars(casesOf[form], std::string(1, code), true);
            add(refs, form, 210, h.Word);
        }
}

// A pronoun form reads as a noun of every case it stands in ("nim":
// instrumental and locative of "on", dative of "oni"), so that the phrase
// it makes has those cases; the analysis then makes the reading a pronoun
// again by its code.  Every reading of the form takes the same category,
// its own entry's too ("mu"), so their order stays that of their bases.
void givePronounFormsTheirCases(const std::map<std::string, std::string>& casesOf, std::vector<Reference>& refs) {
    for (Reference& r : refs) {
        const auto it = casesOf.find(r.Form);
        if (it != casesOf.end() && r.Class == 210) r.Class = pronounFormCategory(it->second);
    }
}

// Numerals: the quantity category whose case sets by gender share the
// most with those of a form, and of those the one with the fewest cases
// more; 0 when none shares any.
int numeralCategory(const std::array<std::string, 5>& casesByGender) {
    struct Category {
        int code;
        std::array<std::string_view, 5> cases;  // by Gender 0..4
    };
    static const Category kCategories[] = {
        {65, {"", "AD", "AD", "AD", "AD"}},          {66, {"ABCDF", "BCF", "BCF", "BCF", "BCF"}},
        {67, {"E", "E", "E", "E", "E"}},             {241, {"A", "AD", "A", "AD", "AD"}},
        {242, {"AD", "AD", "AD", "AD", "AD"}},       {243, {"B", "B", "B", "B", "B"}},
        {244, {"BCF", "BCF", "BCF", "BCF", "BCF"}}, {245, {"BDF", "BF", "BDF", "BF", "BF"}},
        {246, {"C", "C", "C", "C", "C"}},            {247, {"E", "E", "E", "E", "E"}},
        {248, {"F", "F", "F", "F", "F"}},
    };
    int best = 0;
    std::size_t bestShared = 0, bestExtra = 0;
    for (const Category& c : kCategories) {
        std::size_t shared = 0, size = 0;
        for (std::size_t g = 0; g < 5; ++g) {
            size += c.cases[g].size();
            for (char code : casesByGender[g]) shared += c.cases[g].find(code) != std::string_view::npos ? 1 : 0;
        }
        const std::size_t extra = size - shared;
        if (shared > bestShared || (shared == bestShared && shared > 0 && extra < bestExtra)) {
            best = c.code;
            bestShared = shared;
            bestExtra = extra;
        }
    }
    return best;
}

// The cases of a numeral's forms by gender: those of the form each case
// reads, and for a form that is only a second form, the cases it is that.
void polishNumeral(const Headword& h, std::vector<Reference>& refs) {
    std::array<std::map<std::string, std::array<std::string, 5>>, 2> casesOfForm;  // by variant
    for (int gender = 0; gender <= 4; ++gender)
        for (int caseNo = 1; caseNo <= 6; ++caseNo) {
            polishForm(h, caseNo, 2, gender, 1, 0, 3);
            const auto& variants =
                NumeralForms[static_cast<std::size_t>(caseNo - 1)][static_cast<std::size_t>(gender)];
            for (std::size_t v = 0; v < variants.size(); ++v) {
                if (variants[v].empty() || variants[v] == h.Word) continue;
                std::string& cases = casesOfForm[v][variants[v]][static_cast<std::size_t>(gender)];
                const char code = static_cast<char>('A' + caseNo - 1);
                if (cases.find(code) == std::string::npos) cases += code;
            }
        }
    for (const auto& [form, cases] : casesOfForm[0])
        if (const int category = numeralCategory(cases)) add(refs, form, category, h.Word);
    for (const auto& [form, cases] : casesOfForm[1])
        if (!casesOfForm[0].contains(form))
            if (const int category = numeralCategory(cases)) add(refs, form, category, h.Word);
}

bool polishForms(const Headword& h, const std::map<std::string, std::set<std::string>>& labelsOf,
                 std::map<std::string, std::string>& pronounCases, std::vector<Reference>& refs) {
    if (h.Label.empty()) return true;
    // A lemma of several words coded "777" declines its last word alone
    // ("język polski": "polskiego"), so its forms are single words.
    if (h.Label == kLastWordAdjectiveCode && h.Word.find(' ') != std::string::npos) {
        polishAdjective(h, refs);
        return true;
    }
    if (!isPlainWord(h.Word)) return true;
    const char c = h.Label[0];
    if (c >= '0' && c <= '4') {
        polishNoun(h, refs);
    } else if (c == '5' || c == '6') {
        return polishVerb(h, refs);
    } else if (h.Label == "7" || h.Label == "777" || h.Label == "78") {
        polishAdjective(h, refs);
    } else if (h.Label == "96" || ((h.Label == "90" || h.Label == "95") && declinesAsAdjective(h))) {
        polishDeterminer(h, refs);
    } else if (h.Label == "90") {
        polishPronoun(h, labelsOf, pronounCases, refs);
    } else if (h.Label == "95") {
        polishNumeral(h, refs);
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

// The marker a reference line ends in for a weight: 0 for the plain
// weight, which needs none; -1 for a weight no marker gives.
int weightMarker(int weight) {
    static const std::pair<int, int> kMarkers[] = {
        {0, '#'}, {10, 0x87}, {20, '@'}, {30, 0x86}, {70, 0xA4}, {80, '*'}, {90, 0xB1}, {100, '+'},
    };
    if (weight == kPlainWeight) return 0;
    for (const auto& [w, marker] : kMarkers)
        if (w == weight) return marker;
    return -1;
}

// "FORM CLASS BASE [WEIGHT]" lines of the hand-written lists.
bool readClosed(const std::vector<std::string>& lines, std::vector<Reference>& refs) {
    for (const std::string& line : lines) {
        std::istringstream in(line);
        Reference r;
        const bool fields = static_cast<bool>(in >> r.Form >> r.Class >> r.Base);
        int weight = kPlainWeight;
        const bool weighted = fields && static_cast<bool>(in >> weight);
        if (!weighted) weight = kPlainWeight;  // a failed read leaves 0 behind
        if (!fields || r.Class < 1 || r.Class > 255 || (!weighted && !in.eof()) || weightMarker(weight) < 0) {
            std::cerr << "sampleforms: bad reference line: " << EngineLineToReadable(line) << '\n';
            return false;
        }
        r.Weight = weight;
        refs.push_back(r);
    }
    return true;
}

bool writeReferences(std::vector<Reference> refs, const fs::path& path) {
    // Of the same reference written twice, the one with a weight of its own
    // stands.
    std::stable_sort(refs.begin(), refs.end(), [](const Reference& a, const Reference& b) {
        if (a < b || b < a) return a < b;
        return a.Weight != kPlainWeight && b.Weight == kPlainWeight;
    });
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
        if (const int marker = weightMarker(r.Weight); marker > 0) line += static_cast<char>(marker);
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

namespace {

struct Language {
    std::vector<Headword> Core, Open;  // Open: only the headwords the core lacks
    std::vector<Reference> CoreRefs, OpenRefs;
};

// The headwords of Open the core has not: the core's entry wins.
std::vector<Headword> withoutCore(std::vector<Headword> open, const std::vector<Headword>& core) {
    std::set<std::string> known;
    for (const Headword& h : core) known.insert(h.Word);
    std::erase_if(open, [&](const Headword& h) { return known.contains(h.Word); });
    return open;
}

// The references of Refs whose form the core knows neither as a form nor as
// a headword: a word the core knows keeps the readings written for it
// ("una" the article, not also a form of "unir").
std::vector<Reference> notIn(std::vector<Reference> refs, const std::vector<Reference>& core,
                             const std::vector<Headword>& coreHeadwords) {
    std::set<std::string> known;
    for (const Reference& r : core) known.insert(r.Form);
    for (const Headword& h : coreHeadwords) known.insert(h.Word);
    std::erase_if(refs, [&](const Reference& r) { return known.contains(r.Form); });
    return refs;
}

}  // namespace

int main(int argc, char** argv) {
    InitFoundation();
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: sampleforms DATA_DIR FORMS_DIR [OPEN_DIR]\n";
        return 2;
    }
    const fs::path data = argv[1], forms = argv[2];
    const bool withOpen = argc == 4;
    const fs::path open = withOpen ? fs::path(argv[3]) : fs::path();
    std::vector<std::string> esppol, polesp, espClosed, polClosed, openEsppol, openPolesp;
    if (!readEngineLines(data / "esppol.sg.txt", esppol) || !readEngineLines(data / "polesp.sg.txt", polesp) ||
        !readEngineLines(forms / "esp-closed.txt", espClosed) ||
        !readEngineLines(forms / "pol-closed.txt", polClosed))
        return 1;
    if (withOpen && (!readEngineLines(open / "esppol.sg.txt", openEsppol) ||
                     !readEngineLines(open / "polesp.sg.txt", openPolesp)))
        return 1;
    CreatePolishInflection();

    Language es, pl;
    es.Core = readHeadwords(esppol);
    es.Open = withoutCore(readHeadwords(openEsppol), es.Core);
    for (const Headword& h : es.Core) spanishForms(h, es.CoreRefs);
    for (const Headword& h : es.Open) spanishForms(h, es.OpenRefs);

    pl.Core = readHeadwords(polesp);
    pl.Open = withoutCore(readHeadwords(openPolesp), pl.Core);
    // The core's forms are the same with the open data as without it.
    std::map<std::string, std::set<std::string>> coreLabelsOf, labelsOf;
    for (const Headword& h : pl.Core) coreLabelsOf[h.Word].insert(h.Label);
    labelsOf = coreLabelsOf;
    for (const Headword& h : pl.Open) labelsOf[h.Word].insert(h.Label);
    std::map<std::string, std::string> pronounCases, openPronounCases;
    bool ok = true;
    for (const Headword& h : pl.Core) ok = polishForms(h, coreLabelsOf, pronounCases, pl.CoreRefs) && ok;
    // An open headword the generators cannot serve is left without forms:
    // the converter keeps only codes that reproduce the attested forms.
    int openFailures = 0;
    for (const Headword& h : pl.Open)
        openFailures += polishForms(h, labelsOf, openPronounCases, pl.OpenRefs) ? 0 : 1;

    addSelfReferences(es.Core, kSpanishLangIndex, es.CoreRefs);
    addSelfReferences(pl.Core, kPolishLangIndex, pl.CoreRefs);
    givePronounFormsTheirCases(pronounCases, pl.CoreRefs);
    if (!readClosed(espClosed, es.CoreRefs) || !readClosed(polClosed, pl.CoreRefs) ||
        !writeReferences(es.CoreRefs, data / "esp.so.txt") || !writeReferences(pl.CoreRefs, data / "pol.so.txt"))
        return 1;
    if (withOpen) {
        // A form of an open headword that is a headword of either part
        // keeps the reading of its own entry.
        for (Language* lang : {&es, &pl}) {
            std::vector<Headword> all = lang->Core;
            all.insert(all.end(), lang->Open.begin(), lang->Open.end());
            addSelfReferences(all, lang == &es ? kSpanishLangIndex : kPolishLangIndex, lang->OpenRefs);
            lang->OpenRefs = notIn(lang->OpenRefs, lang->CoreRefs, lang->Core);
        }
        givePronounFormsTheirCases(openPronounCases, pl.OpenRefs);
        if (!writeReferences(es.OpenRefs, open / "esp.so.txt") || !writeReferences(pl.OpenRefs, open / "pol.so.txt"))
            return 1;
        if (openFailures > 0) std::cerr << "sampleforms: " << openFailures << " open headwords without forms\n";
    }
    return ok ? 0 : 1;
}
