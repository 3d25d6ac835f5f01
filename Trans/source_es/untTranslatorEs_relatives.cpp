// The relative "que" after a noun: the subject of its clause ("el hombre
// que viene": "który"), its object ("el libro que compré": "którą"), or,
// where a subject and a verb without an object follow it, a conjunction
// after all.  Polish declines the relative, so the function decides its
// case.

#include "untTranslatorEs.h"

#include "untUtils.h"
#include "untWordLists.h"

namespace {

const TByteSet kFiniteVerbs = CategoryRanges({{81, 179}});

constexpr TLiteralWordList kReflexiveClitics{"<me><te><se><nos><os>"};
constexpr TLiteralWordList kObjectClitics{"<lo><la><los><las><lo2><la2><los2><las2><le><les>"};
constexpr TLiteralWordList kClitics{
    "<lo><la><los><las><lo2><la2><los2><las2><me><te><se><nos><os><le><les>"};
// Labels of the verbs without a direct object or with one taken by "a";
// and of those that take a direct object.
constexpr TLiteralWordList kIntransitiveLabels{"<5><55><554>"};
constexpr TLiteralWordList kObjectLabels{"<4><44><45><445>"};

const TByteSet kFirstAndSecondPersons = SetOf<256>({1, 2, 4, 5});

}  // namespace

void TWypowiedzenieEs::ResolveRelativeClauses() {
    for (int q = 0; q < Words.Count(); ++q) {
        if (TextInList(q, "<que2><que3>"_wl)) ResolveRelativeQue(q);
    }
}

void TWypowiedzenieEs::ResolveRelativeQue(int q) {
    TCustomWypGrupa* own = groupOf(q);
    if (!own) return;
    own->IncludeRoles(SetOf<PhraseRole::Count>({PhraseRole::M, PhraseRole::WD}));
    if (!InNonPrepositionalPhrase(q)) return;

    const int ante = FindGroupWord(GroupFirst(q) - 1, SetOf<3>({GroupLevel::Phrase}), TRoleSet{}, true, false, false);

    // The verb of the clause, past a "no" and the clitics before it.
    int v = SkipAdverbsAndPrepositionalPhrases(GroupLast(q) + 1, false);
    int c = v;
    if (TextIs(c, "no")) ++c;
    if (TextInList(c, kReflexiveClitics)) ++c;
    if (TextInList(c, kObjectClitics)) ++c;
    if (CategoryIn(c, kFiniteVerbs)) v = c;

    int x = InGroup(v) ? SkipAdverbsAndPrepositionalPhrases(GroupLast(v) + 1, false) : -1;
    if (TextInList(x, kClitics) && IsSingleWordGroup(x) && CategoryIn(x + 1, kFiniteVerbs)) x = x + 1;
    const int y = InGroup(x) ? SkipAdverbsAndPrepositionalPhrases(GroupLast(x) + 1, false) : -1;

    auto noLabelIn = [&](int w, std::string_view labels) {
        return wordAt(w).Meanings.IndexOfGrammarCodeIn(labels) < 0;
    };
    auto mayBeFirstOrSecondPerson = [&](int w) { return (PersonSetOf(w, true) & kFirstAndSecondPersons).any(); };

    if (InPhraseGroup(ante) && InVerbGroup(v)) {
        if (PersonsAgree(ante, v, true, true, true)) {
            // "el hombre que viene": the relative is the subject.
            SetHomonymKey(q, "que3");
            setKind(q, PhraseRole::S);
            return;
        }
        setKind(q, PhraseRole::D);
        const int last = GroupLast(v);
        if (TextIs(q, "que2") && noLabelIn(last, kIntransitiveLabels) && !HasFlag(last, WordFlag::R) &&
            mayBeFirstOrSecondPerson(last)) {
            SetHomonymKey(q, "que3");
        }
        return;
    }

    if (!InNonPrepositionalPhrase(v) || !InVerbGroup(x)) return;
    // A phrase between "que" and its verb: the subject of the clause.
    const int head = GroupHead(v);
    const int last = GroupLast(x);
    if (noLabelIn(last, kObjectLabels) || HasFlag(last, WordFlag::R) || InNonPrepositionalPhrase(y)) {
        // The verb takes no object, or has one: "que" joins two clauses.
        SetHomonymKey(q, "que1");
        if (TCustomWypGrupa* group = groupOf(q); group && IsSingleWordGroup(q)) {
            Words.DeleteGroup(Words.IndexOfGroup(group));
        }
        setKind(v, PhraseRole::S);
    } else if (noLabelIn(last, kIntransitiveLabels) && mayBeFirstOrSecondPerson(last) &&
               !PersonsAgree(head, last, true, true, true) && !HasFlag(last, WordFlag::R)) {
        SetHomonymKey(q, "que3");
        setKind(q, PhraseRole::D);
    } else {
        setKind(q, PhraseRole::D);
        setKind(v, PhraseRole::S);
    }
}
