// The object clitics before and after a verb.  Spanish doubles an object
// with a clitic ("lo veo a él", "le di el libro a Juan", "el libro lo
// compró Juan"), which Polish never does: the doubling clitic is not
// written.  Otherwise the clitic is the direct or the indirect object of its
// verb, by its form, by the objects beside it and by what the verb takes;
// "le", which also stands for a direct object of a person, becomes one
// where the verb takes a direct object and none stands beside it.

#include "untTranslatorEs.h"

#include "untUtils.h"
#include "untWordLists.h"

namespace {

const TByteSet kFiniteVerbs = CategoryRanges({{81, 179}});

constexpr TLiteralWordList kFirstAndSecondPersonClitics{"<me><te><nos><os>"};
constexpr TLiteralWordList kAccusativeClitics{"<lo><la><los><las><lo2><la2><los2><las2>"};
constexpr TLiteralWordList kDativeClitics{"<le><les>"};
// The clitics an object before the verb is doubled by.
constexpr TLiteralWordList kDoublingClitics{"<me><te><se><nos><os><le><les>"};
// Labels of the verbs that take a direct object.
constexpr TLiteralWordList kTransitiveLabels{"<4><45><445>"};

const TRoleSet kObjects = SetOf<PhraseRole::Count>({PhraseRole::D, PhraseRole::CD});

}  // namespace

void TWypowiedzenieEs::dropDoubledClitic(int x) {
    TCustomWypSlowo& word = wordAt(x);
    word.IsOutput = false;
    word.IncludeFlag(WordFlag::DoubledClitic);
}

void TWypowiedzenieEs::AttachClitics(int a) {
    if (!IsWordIndex(a)) return;
    const int b = SkipClitics(a, false);
    int next = -1;
    int front = -1;
    if (CategoryIn(b, kFiniteVerbs)) {
        next = SkipAdverbs(GroupLast(b) + 1, false);
        // A subject after the verb: an object may stand before the clitics
        // ("a Juan le di el libro").
        if (GroupHasRole(b, PhraseRole::DN)) {
            front = SkipTexts(a - 1, kDoublingClitics, true);
            if (TextIs(front - 1, "a", false, true)) front = front - 1;
        }
    }

    if (TextInList(a, kFirstAndSecondPersonClitics)) {
        if (IsDoubledPronoun(a, next)) {
            dropDoubledClitic(a);
        } else if (TextIs(next, "a1") || GroupKindIn(a + 1, kObjects) || GroupKindIn(next, kObjects)) {
            setKind(a, PhraseRole::C);
        } else {
            setKind(a, PhraseRole::D);
        }
        return;
    }

    if (TextInList(a, kAccusativeClitics)) {
        setKind(a, PhraseRole::D);
        if (HasFlag(a, WordFlag::DoubledClitic)) {
            // Found doubling the object before the verb when the functions
            // were given ("el libro lo compró Juan").
            wordAt(a).IsOutput = false;
        } else if ((GroupKindIs(next, PhraseRole::D) && GenderAndNumberCompatible(a, next, true)) ||
                   IsDoubledPronoun(a, next)) {
            dropDoubledClitic(a);
        } else if (TextIs(next, "a", false, true) && InPrepositionalPhrase(next + 1)) {
            SetHomonymKey(next, "a2");
        }
        return;
    }

    if (!TextInList(a, kDativeClitics)) return;
    if ((IsPersonalAPhrase(next, false) && GenderAndNumberCompatible(a, next, true)) ||
        (IsPersonalAPhrase(front, false) && GenderAndNumberCompatible(a, front, true))) {
        dropDoubledClitic(a);
    } else if (IsPersonalAPhrase(next, false) || GroupKindIn(next, kObjects) || GroupKindIn(a + 1, kObjects)) {
        setKind(a, PhraseRole::C);
    } else if (a < b && (wordAt(lexicalVerb(b)).Meanings.IndexOfGrammarCodeIn(kTransitiveLabels) < 0 ||
                         HasFlag(b, WordFlag::R) || TextIs(a - 1, "se"))) {
        setKind(a, PhraseRole::C);
    } else {
        // "le veo": the verb takes a direct object and none is there, so
        // "le" stands for it (a person, as Spanish uses it).
        setKind(a, PhraseRole::D);
        if (TCustomWypGrupa* group = groupOf(a)) group->CaseOfObject = GrammaticalCase::Accusative;
    }
}
