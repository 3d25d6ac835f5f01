// Whether the verb of each clause is read as transitive, intransitive or
// both, from the mark its dictionary entry carries, and which verbs are
// perfective.  The senses of a verb marked so in its entry ("*t", "*i")
// follow these marks.

#include <string_view>

#include "untTranslatorPl.h"
#include "untWordLists.h"

namespace {

// The marks of an entry: "V" an intransitive verb, "VT" and "TV" a verb
// used both ways (each with a transitivity code of its own for the output).
// A verb without a mark is transitive.
constexpr std::string_view kIntransitiveMark = "V";
constexpr std::string_view kTransitiveFirstMark = "VT";
constexpr std::string_view kTransitiveAfterMark = "TV";

// The verb codes of perfective verbs begin so.
constexpr std::string_view kPerfectiveCodeStarts = "!$6";

// TransitivityCode of a clause verb.
constexpr int kTransitive = 1;
constexpr int kIntransitive = 2;
constexpr int kBothObjectAfter = 4;
constexpr int kBothObjectFirst = 5;


bool anyMarkerHolds(TWypSlowoPl& w, std::string_view mark) {
    for (int i = 0; i < w.Meanings.Count(); ++i) {
        if (w.Meanings.GetItem(i).Entry->MarkerWord.find(mark) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void TWypowiedzeniePl::MarkVerbTransitivity() {
    const TClauseBoundsScope clauses(*this);
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoPl& w = Words.WordAt(a);
        if (!InRange(w.Category, 100, 189)) continue;
        const std::string code = w.Meanings.FindGrammarCodeOfClass(WordClass::Verb);
        if (!code.empty() && kPerfectiveCodeStarts.find(code.front()) != std::string_view::npos)
            w.IncludeFlag(WordFlag::PreteritePast);
    }
    for (int a = 0; a < Words.Count();) {
        int first = -1, last = -1;
        GetClause(a, first, last);
        if (first < 0) break;
        if (const int v = FindClauseVerb(first); v >= 0) {
            TWypSlowoPl& verb = Words.WordAt(v);
            if (anyMarkerHolds(verb, kTransitiveFirstMark)) {
                verb.IncludeFlag(WordFlag::T);
                verb.IncludeFlag(WordFlag::I);
                verb.TransitivityCode = kBothObjectFirst;
            } else if (anyMarkerHolds(verb, kTransitiveAfterMark)) {
                verb.IncludeFlag(WordFlag::T);
                verb.IncludeFlag(WordFlag::I);
                verb.TransitivityCode = kBothObjectAfter;
            } else if (!anyMarkerHolds(verb, kIntransitiveMark)) {
                verb.IncludeFlag(WordFlag::T);
                verb.TransitivityCode = kTransitive;
            } else {
                verb.IncludeFlag(WordFlag::I);
                verb.TransitivityCode = kIntransitive;
            }
        }
        a = last + 1;
    }
}
