// What a verb group learns from the pronouns around it.  A "me", "te",
// "se" ... of the verb's own person before it, or split off its end
// ("lavarse"), is its reflexive particle: silent when the dictionary knows
// the verb as reflexive (its entry has a reflexive sense, which Polish writes
// with its own "się"), else Polish "się", or "sobie" for an indirect object.
// And a verb form shared by the first and the third person singular
// ("cantaba", "cante") is of the first when "yo" stands by it.

#include "untTranslatorEs.h"

#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr TLiteralWordList kReflexiveClitics{"<me><te><se><nos><os>"};
// The label of a verb's reflexive sense.
constexpr std::string_view kReflexiveSense = "66";

}  // namespace

void TWypowiedzenieEs::ResolveReflexivePronouns() {
    for (int a = 0; a < Words.Count(); ++a) {
        if (IsVerbGroupFirst(a)) ResolveReflexive(a);
    }
}

void TWypowiedzenieEs::ResolveReflexive(int a) {
    if (!IsVerbGroupFirst(a)) return;
    int b = -1;
    const int after = GroupLast(a) + 1;
    if (TextInList(a - 1, kReflexiveClitics)) {
        // A clitic before the verb is its own only in its person: "me lavo",
        // not the "me" of "me lava".
        if (!PersonsAgree(a - 1, a, true, true, false)) return;
        b = a - 1;
    } else if (TextInList(after, kReflexiveClitics) && HasFlag(after, WordFlag::EncliticPronoun)) {
        // A clitic on the verb is its reflexive only in the person of its
        // subject: that of the verb, or for an infinitive that of the verb
        // it depends on ("quiero lavarme", but "quiero decírtelo").
        if (!encliticOfSubject(a, after)) return;
        b = after;
    } else {
        return;
    }

    const int v = GroupLast(a);
    TCustomWypSlowo& verb = wordAt(v);
    const int m = verb.Meanings.IndexOfGrammarCode(kReflexiveSense);
    TCustomWypSlowo& clitic = wordAt(b);
    if (m < 0) {
        clitic.ForceTranslation(GroupKindIs(b, PhraseRole::C) ? "sobie" : "się"_e);
        return;
    }
    clitic.IsOutput = false;
    verb.IncludeFlag(WordFlag::R);
    if (m > 0) {
        verb.Meanings.GetItem(0).Weight = 50;
        verb.ChooseMeaning(m, true);
        verb.Meanings.GetItem(0).Weight = 100;
    }
}

bool TWypowiedzenieEs::encliticOfSubject(int a, int clitic) {
    int verb = a;
    if (PersonSetOf(a, true).none()) {
        verb = FindGroupWord(a - 1, SetOf<3>({GroupLevel::Verb}), TRoleSet{}, true, true, false);
        // "lavarse es sano": no verb tells another person.
        if (verb < 0 || PersonSetOf(verb, true).none()) return true;
    }
    return PersonsAgree(verb, clitic, true, true, false);
}

void TWypowiedzenieEs::SetFirstPersonByYo() {
    for (int a = 0; a < Words.Count(); ++a) FirstPersonByYo(a);
}

void TWypowiedzenieEs::FirstPersonByYo(int a) {
    if (!IsVerbGroupFirst(a)) return;
    TCustomWypGrupa* group = groupOf(a);
    if (!group->PersonSet.test(GrammaticalPerson::FirstSingular) ||
        group->Person == GrammaticalPerson::FirstSingular) {
        return;
    }
    if (TextIs(SkipClitics(a - 1, true), "yo") || TextIs(a + 1, "yo")) {
        group->Person = GrammaticalPerson::FirstSingular;
    }
}
