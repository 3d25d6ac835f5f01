// The aspect of the Polish verb.  A Polish verb comes as a pair, an
// imperfective partner for what goes on or repeats ("czytał") and a
// perfective one for what is done once and completed ("przeczytał").  The
// Spanish tense tells which one fits: the present, the imperfect and the
// subjunctives go on, the preterite, the future and the compound tenses
// are completed.  The output takes the partner the word's flag names.

#include "untTranslatorEs.h"

#include <algorithm>

#include "untUtils.h"

namespace {

constexpr int kFormImperative = 10;
constexpr int kFormInfinitive = 30;
constexpr int kFormParticiple = 28;

// The aspect flag of a Spanish form code; 0 when the form says nothing.
// The imperative and the infinitive depend on their context.
int aspectOfForm(int code) {
    switch (code) {
        case 1: case 2: case 6: case 7: case 8: case 25:
            return WordFlag::NDK;
        case 3: case 4: case 5: case 9: case 27: case 28: case 31:
            return WordFlag::DOK;
        default:
            return code >= 11 && code <= 19 ? WordFlag::DOK : 0;
    }
}

}  // namespace

void TWypowiedzenieEs::ChooseVerbAspect() {
    static const TByteSet kVerbCategories = CategoryRanges({{80, 198}});
    // Whether the clause of word A holds a verb of beginning; each clause
    // is read once, however many infinitives it has (the words come in
    // order and the pass moves no clause start).
    int clauseLast = -1;
    bool clauseBegins = false;
    const auto inClauseOfBeginning = [&](int a) {
        if (a > clauseLast) {
            int first = -1;
            GetClause(a, first, clauseLast);
            clauseBegins = false;
            for (int i = std::max(first, 0); first >= 0 && i <= clauseLast && !clauseBegins; ++i) {
                clauseBegins = TextInListExact(i, "<empezar><comenzar>"_wl);
            }
        }
        return clauseBegins;
    };
    for (int a = 0; a < Words.Count(); ++a) {
        TCustomWypSlowo& word = wordAt(a);
        if (!InVerbGroup(a)) {
            // A participle used as an adjective names a completed state.
            if (word.FormCode == kFormParticiple) word.IncludeFlag(WordFlag::DOK);
            continue;
        }
        if (!word.IsOutput || !CategoryIn(a, kVerbCategories) || HasFlag(a, WordFlag::DOK) ||
            HasFlag(a, WordFlag::NDK)) {
            continue;
        }
        const TCustomWypGrupa* group = groupOf(a);
        const int code = group->SourceFormCode > 0 ? group->SourceFormCode : word.FormCode;
        int flag = aspectOfForm(code);
        if (code == kFormImperative) {
            // "no comas" forbids the action as such; "come" asks for it once.
            flag = group->NegationCount > 0 ? WordFlag::NDK : WordFlag::DOK;
        } else if (code == kFormInfinitive) {
            // "empezó a escribir": what begins goes on.
            flag = inClauseOfBeginning(a) ? WordFlag::NDK : WordFlag::DOK;
        }
        if (flag != 0) word.IncludeFlag(flag);
    }
}
