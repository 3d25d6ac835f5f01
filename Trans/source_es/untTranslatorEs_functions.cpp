// The person, number and function of every noun phrase: subject, direct or
// indirect object, predicative after "ser"/"estar", and their coordinated
// variants.  Spanish often puts the subject after its verb, drops it, or
// doubles an object with a clitic ("el libro lo compró Juan"); the rules
// decide by position, by person agreement with the verb and by the clitics
// around it.  The Polish output reads the functions to choose cases and to
// make the verb agree with its subject.

#include "untTranslatorEs.h"

#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Deep enough for any sentence; a page's endless "a y b y c ..." must not
// exhaust the stack.  A phrase left at the limit gets its own turn later.
constexpr int kMaxCoordinationDepth = 32;

constexpr TLiteralWordList kClitics{
    "<me><te><se><nos><os><le><les><lo><la><los><las><lo2><la2><los2><las2>"};
// Each entry must also stand in kClitics: the loop in assignPhraseFunction tests that list first,
// so a form given only here would end the loop unrecorded.
constexpr TLiteralWordList kAccusativeClitics{"<lo><la><los><las><lo2><la2><los2><las2>"};
constexpr TLiteralWordList kConjunctions{"<e><y><o><u>"};

// Leaves out 80 and everything from 180 up, whose rows in the verb form table have person 0:
// agreement is tested only against forms that carry a person.
TByteSet finiteVerbs() {
    TByteSet s;
    for (int c = 81; c <= 179; ++c) s.set(static_cast<std::size_t>(c));
    return s;
}

// Persons run 1 to 3 in the singular and 4 to 6 in the plural; 0, no person, is neither.
bool isPlural(int person) { return person >= 4 && person <= 6; }
bool isSingular(int person) { return person >= 1 && person <= 3; }

}  // namespace

// ---- Small helpers ----------------------------------------------------------------

int TWypowiedzenieEs::kindOf(int a) {
    // 0 means either no group or a group without a function yet, so a caller that must tell them
    // apart checks the group first.
    TCustomWypGrupa* group = groupOf(a);
    return group ? group->Kind : 0;
}

// Does nothing for a word outside any group, so the kind can still read 0 afterwards.
void TWypowiedzenieEs::setKind(int a, int kind) {
    if (TCustomWypGrupa* group = groupOf(a)) group->SetKind(kind);
}

int TWypowiedzenieEs::lexicalVerb(int a) {
    // "ha comido": the labels of "comer" tell whether it takes an object.
    if (HasFlag(a, WordFlag::PerfectAuxiliary) && InVerbGroup(a)) return GroupLast(a);
    return a;
}

// ---- Pass 8 --------------------------------------------------------------------------

void TWypowiedzenieEs::SetGroupPersonNumber() {
    for (int a = 0; a < Words.Count(); ++a) {
        if (IsPhraseFirst(a)) SetPhrasePersonNumber(a);
    }
}

void TWypowiedzenieEs::SetPhrasePersonNumber(int a) {
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group) return;
    TCustomWypSlowo& head = wordAt(GroupHead(a));
    // A head without a person of its own counts as third person, and the number of the group picks
    // singular or plural. With the number undecided both stay in the set, so a later agreement
    // test can match either.
    if (head.Person < GrammaticalPerson::FirstSingular) {
        group->PersonSet.reset();
        if (group->Number == 2) {
            group->Person = GrammaticalPerson::ThirdPlural;
        } else if (group->Number == 1) {
            group->Person = GrammaticalPerson::ThirdSingular;
        } else {
            group->Person = GrammaticalPerson::ThirdSingular;
            group->PersonSet = SetOf<256>({GrammaticalPerson::ThirdSingular, GrammaticalPerson::ThirdPlural});
        }
        return;
    }
    group->Person = head.Person;
    group->PersonSet = head.PersonSet;
    if (group->Number == 1 || group->Number == 2) return;
    // The number follows from the person only if the person set does not contradict it. "se" has
    // person 3 and the set {3, 6}: the 6 is plural, so the number stays 0. "yo" has person 1 and
    // an empty set, so it gets number 1.
    auto setHolds = [&](bool (*test)(int)) {
        for (int p = 1; p <= 6; ++p) {
            if (head.PersonSet.test(static_cast<std::size_t>(p)) && test(p)) return true;
        }
        return false;
    };
    group->Number = 0;
    if (isSingular(head.Person) && !setHolds(&isPlural)) group->Number = 1;
    if (isPlural(head.Person) && !setHolds(&isSingular)) group->Number = 2;
}

// ---- Pass 9 --------------------------------------------------------------------------

void TWypowiedzenieEs::AssignPronounRoles() {
    // Pronouns go first over the whole sentence: assignPhraseFunction looks ahead to later phrases
    // and leaves a kind already set alone, so a pronoun must have its kind before a phrase to its
    // left is decided.
    for (int a = 0; a < Words.Count(); ++a) {
        if (IsPhraseFirst(a)) AssignPronounKind(a);
    }
    // The pass adds and moves no group: the earliest verb is read once.
    const int earliestVerb = earliestVerbGroupWord();
    for (int a = 0; a < Words.Count(); ++a) {
        if (IsPhraseFirst(a)) assignPhraseFunction(a, 0, earliestVerb);
    }
}

// Takes the smallest first word over all verb groups, so the order in which groups are stored does
// not matter; -1 if there is none.
int TWypowiedzenieEs::earliestVerbGroupWord() {
    int earliest = -1;
    for (int g = 0; g < Words.GroupCount(); ++g) {
        const TCustomWypGrupa& group = Words.GetGroup(g);
        if (group.GroupLevel == GroupLevel::Verb && group.FirstWord >= 0 &&
            (earliest < 0 || group.FirstWord < earliest)) {
            earliest = group.FirstWord;
        }
    }
    return earliest;
}

void TWypowiedzenieEs::AssignPronounKind(int a) {
    if (!InPhraseGroup(a)) return;
    // A word in a phrase: its lists are asked of the word itself.
    const TWypSlowoEs& word = Words.WordAt(a);
    // These two forms are tested before the check for a preposition, so they become subjects in
    // any phrase unless one of the four listed words stands just before them.
    if (IsInWordList(word.Text, "<yo><tú>"_wl)) {
        if (!TextInList(a - 1, "<excepto><salvo><según><entre>"_wl)) setKind(a, PhraseRole::S);
        return;
    }
    if (!InNonPrepositionalPhrase(a)) return;
    if (IsInWordList(word.Text, "<yo><tú><nosotros><vosotros><nosotras><vosotras><vos><él><ella><ellos>"
                        "<ellas><usted><ustedes>"_wl)) {
        setKind(a, PhraseRole::S);
    } else if (IsSingleWordPhrase(a) && IsInWordList(word.Text, "<me><te><se><nos><os><le><les>"_wl)) {
        // These forms can be either object, hence the open kind CD; AttachClitics is where those
        // other than "se" can be settled as D or C.
        setKind(a, PhraseRole::CD);
    } else if (IsSingleWordPhrase(a) && IsInWordList(word.Text, "<lo><la><los><las>"_wl)) {
        // The phrase must be one word long: "la casa" also begins with "la", but there it is an
        // article and the position rules must decide.
        setKind(a, PhraseRole::D);
    }
}

void TWypowiedzenieEs::AssignPhraseFunction(int a) { assignPhraseFunction(a, 0, earliestVerbGroupWord()); }

// Tries a finite verb to the right, then one to the left, then a coordinated partner, and last the
// fallbacks. Past the two entry tests a phrase always leaves with a kind; one stopped by the depth
// limit keeps 0.
void TWypowiedzenieEs::assignPhraseFunction(int a, int depth, int earliestVerb) {
    if (depth > kMaxCoordinationDepth) return;
    if (!InNonPrepositionalPhrase(a) || kindOf(a) != 0) return;
    const int first = GroupFirst(a);
    const int last = GroupLast(a);
    static const TByteSet kFinite = finiteVerbs();

    // Right of the phrase: past adverbs, prepositional phrases and the
    // clitics before the verb.
    int c = SkipAdverbsAndPrepositionalPhrases(last + 1, false);
    // Other clitics are passed over and the first accusative one ends the search. In "Juan me lo
    // dio", "me" is skipped, "lo" is recorded and c stops at "dio".
    int clitic = -1;
    while (IsSingleWordGroup(c) && TextInList(c, kClitics)) {
        const bool accusative = TextInList(c, kAccusativeClitics);
        if (accusative) clitic = c;
        c = SkipAdverbsAndNo(c + 1, false);
        if (accusative) break;
    }
    int verb = -1, next = -1;
    if (InVerbGroup(c) && CategoryIn(c, kFinite)) {
        verb = c;
        const int n = SkipAdverbs(GroupLast(verb) + 1, false);
        if (InNonPrepositionalPhrase(n)) next = n;
    }

    // Left of the phrase: the verb group just before it, looked for only
    // where no verb follows.
    auto finiteVerbBefore = [&] {
        const int before = SkipAdverbs(first - 1, true);
        // The category is read from the first word of the group because in "ha comido" the finite
        // form is the auxiliary, not the last word.
        const int group = InVerbGroup(before) ? GroupFirst(before) : -1;
        return group >= 0 && CategoryIn(group, kFinite) ? group : -1;
    };

    if (verb >= 0) {
        if (next < 0) {
            // Only a third person verb can take this phrase as its subject. Otherwise the kind
            // stays 0 and the steps below decide.
            if ((PersonSetOf(verb, true) & SetOf<256>({3, 6})).any()) setKind(a, PhraseRole::S);
        } else if (clitic >= 0 && PersonsAgree(a, verb, true, true, true) &&
                   PersonsAgree(next, verb, true, true, true)) {
            if (GenderAndNumberCompatible(clitic, a, true)) {
                // "El libro lo compró Juan": the object before the verb,
                // doubled by the clitic; the subject follows.
                setKind(a, PhraseRole::D);
                // DN records that the subject follows the verb; AttachClitics reads it to look for
                // a doubled object before the clitics.
                if (TCustomWypGrupa* group = groupOf(verb)) group->IncludeRole(PhraseRole::DN);
                setKind(next, PhraseRole::S);
                ApplyCopulaKind(a, verb);
                setKind(clitic, PhraseRole::D);
                TCustomWypGrupa* cg = groupOf(clitic);
                TCustomWypGrupa* pg = groupOf(a);
                // Equal features are not enough, they must also be decided: a phrase with gender 0
                // gets the loose mark even if it passed the compatibility test. AttachClitics
                // silences a clitic at once only on the exact mark.
                const bool exact = cg && pg && cg->Gender == pg->Gender && cg->Number == pg->Number &&
                                   (pg->Gender == 1 || pg->Gender == 2) &&
                                   (pg->Number == 1 || pg->Number == 2);
                wordAt(clitic).IncludeFlag(exact ? WordFlag::DoubledClitic : WordFlag::LooselyDoubledClitic);
            } else {
                // The clitic does not match this phrase, as "la" would not match "Juan", so it
                // cannot double it and the usual order, subject first, holds.
                setKind(a, PhraseRole::S);
                setKind(next, PhraseRole::D);
            }
        } else if (PersonsAgree(a, verb, true, true, true)) {
            // The phrase before the verb is tested first, so it is the subject when both phrases
            // agree and no clitic decides.
            setKind(a, PhraseRole::S);
            setKind(next, PhraseRole::D);
            ApplyCopulaKind(next, verb);
        } else if (PersonsAgree(next, verb, true, true, true)) {
            setKind(a, PhraseRole::D);
            setKind(next, PhraseRole::S);
            ApplyCopulaKind(a, verb);
        }
    } else if (const int prev = finiteVerbBefore(); prev >= 0 && PersonsAgree(a, prev, true, true, true)) {
        const int question = GroupFirst(prev) - 1;
        const int lexical = lexicalVerb(prev);
        const int following = last + 1;
        if (IsSingleWordGroup(question) && TextInList(question, "<cuál><cuáles><qué>"_wl)) {
            setKind(a, PhraseRole::S);
            setKind(question, PhraseRole::D);
            ApplyCopulaKind(question, prev);
        } else if (wordAt(lexical).Meanings.IndexOfGrammarCodeIn("<4><45><445>") < 0) {
            // A verb without an object.
            setKind(a, PhraseRole::S);
        } else if (IsPhraseFirst(following) && InNonPrepositionalPhrase(following)) {
            setKind(a, PhraseRole::S);
            assignPhraseFunction(following, depth + 1, earliestVerb);
            // The second phrase has had its own analysis, which may find it to be the subject of a
            // later verb. Any other kind, or none at the depth limit, gives way to the object of
            // this verb.
            if (kindOf(following) != PhraseRole::S) {
                setKind(following, PhraseRole::D);
                ApplyCopulaKind(following, prev);
            }
        } else if (!TranslationIsPersonal(GroupHead(a))) {
            // With a single phrase after a transitive verb, a thing is the object ("compró el
            // libro") and a person the subject ("compró Juan").
            setKind(a, PhraseRole::D);
        } else if (TextEquals(lexical, "tener") && TextInList(first, "<un><una>"_wl)) {
            // "tiene un hermano": a person introduced by "un" or "una" after "tener" is what one
            // has, not the one who has it.
            setKind(a, PhraseRole::D);
        } else {
            setKind(a, PhraseRole::S);
        }
    }

    // A phrase coordinated with this one shares its subject function.
    const int partner = last + 2;
    // The conjunction takes one word, so the partner starts at last + 2. Only a subject function
    // comes back from it, and it replaces even a kind set above.
    if (TextInList(last + 1, kConjunctions) && IsPhraseFirst(partner) &&
        InNonPrepositionalPhrase(partner) && PersonsAgree(a, partner, true, true, true) &&
        NumbersCompatible(a, partner, true)) {
        assignPhraseFunction(partner, depth + 1, earliestVerb);
        if (kindOf(partner) == PhraseRole::S) setKind(a, PhraseRole::S);
    }

    // From the surest evidence to the weakest: the phrase coordinated on the left, a copula
    // directly before, then mere position. With the earliest verb at 1, a phrase starting at 3
    // becomes the object; without a verb it becomes the subject.
    if (kindOf(a) == 0) CoordinateKind(first);
    if (kindOf(a) == 0) ApplyCopulaKind(a, first - 1);
    if (kindOf(a) == 0) {
        const bool verbBefore = earliestVerb >= 0 && earliestVerb < first;
        setKind(a, verbBefore ? PhraseRole::D : PhraseRole::S);
    }
}

void TWypowiedzenieEs::ApplyCopulaKind(int x, int v) {
    if (!InGroup(x) || !IsWordIndex(v)) return;
    const int kind = kindOf(x);
    // A plain D is accepted because callers set it first and let this method turn it into a
    // predicative; a subject is never changed.
    if (kind != 0 && kind != PhraseRole::D) return;
    if (!TextInListExact(GroupLast(v), "<ser><estar>"_wl)) return;
    setKind(x, IsObjectOfVerb(x) ? PhraseRole::A : PhraseRole::W);
}

// ---- Pass 10 -------------------------------------------------------------------------

void TWypowiedzenieEs::TranslateExistentialHaber() {
    for (int i = 0; i < Words.Count(); ++i) {
        if (!InVerbGroup(i) || !TextEquals(i, "haber")) continue;
        // The auxiliary of a compound tense is no existential "haber".
        if (HasFlag(i, WordFlag::PerfectAuxiliary)) continue;
        TCustomWypGrupa* group = groupOf(i);
        if (group->Person != GrammaticalPerson::ThirdSingular) continue;
        const int form = group->SourceFormCode;
        // In the verb form table, categories 81 to 89 give form 1 and are left alone, while
        // category 123 gives form 3 with person 3 and goes on.
        if (form == 1 || form == 10 || form == 25 || form == 26 || form == 27) continue;
        TCustomWypSlowo& word = wordAt(i);
        word.ForceTranslation("być *59"_e);
        word.ForcedVerbGender = Gender::Neuter;
        const int after = GroupLast(i) + 1;
        // A phrase directly before the verb is preferred to one after it. setKind here replaces
        // whatever function the position rules gave, such as an object after the verb.
        if (InNonPrepositionalPhrase(i - 1)) {
            setKind(i - 1, PhraseRole::S);
            group->IncludeRole(PhraseRole::SG);
        } else if (IsPhraseFirst(after) && InNonPrepositionalPhrase(after)) {
            setKind(after, PhraseRole::S);
            group->IncludeRole(PhraseRole::SG);
            group->IncludeRole(PhraseRole::DN);
        }
    }
}

// ---- Pass 11 -------------------------------------------------------------------------

void TWypowiedzenieEs::JoinCoordinatedGroups() {
    // Left to right, since each phrase reads the kind of the one before it: in "a y b y c" the
    // third depends on the second.
    for (int a = 0; a < Words.Count(); ++a) {
        if (IsPhraseFirst(a)) CoordinateKind(a);
    }
}

void TWypowiedzenieEs::CoordinateKind(int a) {
    if (!InNonPrepositionalPhrase(a) || kindOf(a) != 0) return;
    const bool afterConjunction = TextInList(a - 1, kConjunctions) && InPhraseGroup(a - 2);
    // A comma alone proves no list, so a conjunction and another phrase must follow: in "Juan,
    // Pedro y Ana" this holds for "Pedro", while "Ana" is reached through the conjunction.
    const bool inList = TextIs(a - 1, ",") && InPhraseGroup(a - 2) &&
                        TextInList(GroupLast(a) + 1, kConjunctions) && InPhraseGroup(GroupLast(a) + 2);
    if (!afterConjunction && !inList) return;
    int kind = 0;
    // Each case lists a kind together with its coordinated form, so the result carries along a
    // chain: 4 gives 5, and 5 gives 5 again. Any other kind, 0 included, leaves this phrase
    // undecided for the caller's next step.
    switch (kindOf(a - 2)) {
        case 4: case 5: kind = 5; break;
        case 6: case 7: kind = PhraseRole::SDz; break;
        case 11: case 12: kind = 12; break;
        case 14: case 47: kind = 47; break;
        case 16: case 46: kind = 46; break;
        case 17: case 18: case 24: case 26: kind = IsObjectOfVerb(a) ? 18 : 26; break;
        default: return;
    }
    setKind(a, kind);
}
