// The forms of common words as the grammar of each language has them
// (tests/data/forms/checked-forms.tsv, written by hand, not by the
// generators) against what the Polish and Spanish front doors generate.
// A mismatch names the word, the column and both forms.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "untCodePage.h"
#include "untGenEspCzasownik.h"
#include "untGenOdmianaPl.h"
#include "untGenPlCzasownikN.h"
#include "untGenTlumaczEs.h"
#include "untGenTlumaczPl.h"
#include "untWordLists.h"

namespace {

struct Row {
    // Counted from 1 over all lines of the file, comments and empty ones too, so that a failure
    // points at the right line.
    int Line = 0;
    std::string Kind;
    std::string Entry;               // "lemma *code", engine text
    std::vector<std::string> Forms;  // engine text; "-" is a column not checked
};

std::string engine(const std::string& utf8) { return WideToAnsi(Utf8ToWide(utf8)); }
// Both sides of a comparison go through here, so a mismatch prints as UTF-8 instead of engine
// bytes.
std::string readable(const std::string& text, int lang) { return WideToUtf8(AnsiToWide(text, lang, true)); }

// If the file cannot be opened, the first getline fails and the result is empty; the test's check
// on the number of rows catches that.
std::vector<Row> readRows() {
    std::ifstream in(std::string(VELQUOR_TEST_DATA) + "/forms/checked-forms.tsv");
    std::vector<Row> rows;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        Row row;
        row.Line = number;
        std::istringstream fields(line);
        std::string forms;
        // A line without a tab lands whole in Kind, which no branch of generated() knows. One
        // without the second tab has no forms and fails the column count.
        std::getline(fields, row.Kind, '\t');
        std::getline(fields, row.Entry, '\t');
        std::getline(fields, forms, '\t');
        row.Entry = engine(row.Entry);
        // Forms are separated by blanks; " | " only groups them for the
        // reader, and a form of two words ("bardziej polski") is written
        // with its blank kept inside one column by the groups' layout.
        std::istringstream groups(forms);
        // The groups are flattened into one list of columns: "a b | c d" gives four. "bardziej
        // polski" counts as one column only when it is alone between its bars; with a third word
        // in the group, each word becomes a column.
        for (std::string group; std::getline(groups, group, '|');) {
            std::istringstream words(group);
            std::vector<std::string> inGroup;
            // Extraction skips any run of blanks, so padding around the bars adds no empty column.
            for (std::string w; words >> w;) inGroup.push_back(engine(w));
            // "bardziej X" is one comparative.
            if (inGroup.size() == 2 && inGroup[0] == "bardziej") inGroup = {inGroup[0] + " " + inGroup[1]};
            row.Forms.insert(row.Forms.end(), inGroup.begin(), inGroup.end());
        }
        rows.push_back(row);
    }
    return rows;
}

// Gender and number are each passed twice, with the same value. The defaults suit a noun or
// adjective, so a call spells out only what its column varies.
std::string polish(const std::string& entry, int caseNo, int number, int gender, int verbForm = 0,
                   int person = 3, int degree = 0, bool adverb = false) {
    std::string form;
    GeneratePolishForm(entry, caseNo, number, gender, gender, number, verbForm, person, degree, false,
                       adverb, false, form);
    return form;
}

// The generated forms of a row, in the order of its columns.
std::vector<std::string> generated(const Row& row) {
    std::vector<std::string> out;
    std::string lemma, code;
    // Only the Spanish branches use the split lemma and code; the Polish ones pass the whole entry
    // on.
    SplitAtBlankStar(row.Entry, lemma, code, true);
    if (row.Kind == "pl-noun") {
        // Fourteen columns, the seven cases of number 1 before those of number 2: column 9 is case
        // 2 of number 2.
        for (int number = 1; number <= 2; ++number)
            for (int caseNo = 1; caseNo <= 7; ++caseNo) out.push_back(polish(row.Entry, caseNo, number, 1));
    } else if (row.Kind == "pl-adj") {
        // Seven cases, then seven single forms, fourteen columns in all. Column 11 is case 4 with
        // gender 3, column 13 the form of degree 1, column 14 the adverb. Reordering these calls
        // shifts the columns of every pl-adj row.
        for (int caseNo = 1; caseNo <= 7; ++caseNo) out.push_back(polish(row.Entry, caseNo, 1, 0));
        out.push_back(polish(row.Entry, 1, 2, 0));
        out.push_back(polish(row.Entry, 1, 2, 1));
        out.push_back(polish(row.Entry, 1, 1, 3));
        out.push_back(polish(row.Entry, 4, 1, 3));
        out.push_back(polish(row.Entry, 1, 1, 4));
        out.push_back(polish(row.Entry, 1, 1, 0, 0, 3, 1));
        out.push_back(polish(row.Entry, 1, 1, 0, 0, 3, 0, true));
    } else if (row.Kind == "pl-verb") {
        // Persons run through to 6, and 4 to 6 need number 2 with them. With five past and two
        // imperative forms the row has 13 columns.
        for (int person = 1; person <= 6; ++person)
            out.push_back(polish(row.Entry, 1, person > 3 ? 2 : 1, 1, pvfPresent, person));
        out.push_back(polish(row.Entry, 1, 1, 1, pvfPast, 1));
        out.push_back(polish(row.Entry, 1, 1, 1, pvfPast, 3));
        out.push_back(polish(row.Entry, 1, 1, 3, pvfPast, 3));
        out.push_back(polish(row.Entry, 1, 2, 0, pvfPast, 6));
        out.push_back(polish(row.Entry, 1, 2, 3, pvfPast, 6));
        out.push_back(polish(row.Entry, 1, 1, 1, pvfImperative, 2));
        out.push_back(polish(row.Entry, 1, 2, 1, pvfImperative, 5));
    } else if (row.Kind == "pl-num") {
        // Eighteen columns, as case 7 is not asked for; column 7 is case 1 of gender 1.
        for (int gender : {0, 1, 3})
            for (int caseNo = 1; caseNo <= 6; ++caseNo) out.push_back(polish(row.Entry, caseNo, 1, gender));
    } else if (row.Kind == "es-noun") {
        for (int number = 1; number <= 2; ++number)
            out.push_back(GenerateSpanishForm(lemma, code, 0, number, 0, 3, 0, 0, number, false, false, 0));
    } else if (row.Kind == "es-adj") {
        // Gender varies fastest: column 2 is gender 2 in the singular, column 3 gender 1 in the
        // plural.
        for (int number = 1; number <= 2; ++number)
            for (int gender = 1; gender <= 2; ++gender)
                out.push_back(GenerateSpanishForm(lemma, code, gender, number, 0, 3, 0, gender, number, false, false, 0));
    } else if (row.Kind == "es-verb") {
        // Derives the number from the person, so that the two cannot disagree. Two tenses in six
        // persons and six tenses in the third person alone make 18 columns.
        const auto verb = [&](int tense, int person) {
            const int number = person > 3 ? 2 : 1;
            return GenerateSpanishForm(lemma, code, 1, number, 0, person, tense, 1, number, false, false, 0);
        };
        for (int tense : {SpanishVerbForm::Present, SpanishVerbForm::Preterite})
            for (int person = 1; person <= 6; ++person) out.push_back(verb(tense, person));
        for (int tense : {SpanishVerbForm::Imperfect, SpanishVerbForm::Future, SpanishVerbForm::Conditional,
                          SpanishVerbForm::PresentSubjunctive, SpanishVerbForm::Gerund, SpanishVerbForm::Participle})
            out.push_back(verb(tense, 3));
    }
    // Still empty for an unknown kind, which the test takes as its sign of one.
    return out;
}

}  // namespace

TEST(CheckedForms, TheGeneratorsGiveTheFormsTheGrammarHas) {
    CreatePolishInflection();
    const std::vector<Row> rows = readRows();
    // Without this, an unreadable file would give no rows and the loop would pass without
    // comparing anything.
    ASSERT_GT(rows.size(), 100u);
    std::size_t checked = 0;
    for (const Row& row : rows) {
        const int lang = row.Kind.starts_with("es") ? 5 : 0;
        SCOPED_TRACE("checked-forms.tsv:" + std::to_string(row.Line) + ": " + readable(row.Entry, lang));
        const std::vector<std::string> forms = generated(row);
        ASSERT_FALSE(forms.empty()) << "unknown kind " << row.Kind;
        // Has to come before the loop, which indexes row.Forms up to forms.size().
        ASSERT_EQ(row.Forms.size(), forms.size()) << "the row has the wrong number of columns";
        for (std::size_t i = 0; i < forms.size(); ++i) {
            if (row.Forms[i] == "-") continue;
            // Counts compared columns only. A file filled with "-" would pass every row, and the
            // minimum after the loop stops that.
            ++checked;
            EXPECT_EQ(readable(forms[i], lang), readable(row.Forms[i], lang)) << "column " << i + 1;
        }
    }
    EXPECT_GT(checked, 1000u);
    FreePolishInflection();
}
