// The phrase rules of a sentence whose phrases have their functions: the
// sense of a preposition, told apart by a homonym key the dictionary
// translates ("de" of origin after a verb of motion, of comparison after
// "más", of a genitive after a noun; "a" of direction, of the personal
// object, before an infinitive), and what Polish needs where a preposition
// stands before an infinitive (a verbal noun in the case the preposition
// governs, "by" for "para").  The same sweep gives the object clitics and
// the quantifiers their reading (their own units).

#include "untTranslatorEs.h"

#include "untGenPlCzasownikN.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

const TByteSet kNouns = CategoryRanges({{1, 19}});
const TByteSet kNounsAndNumerals = CategoryRanges({{1, 19}, {215, 215}});
const TByteSet kInfinitive = CategoryRanges({{80, 80}});
const TByteSet kPronouns = CategoryRanges({{201, 210}});
const TByteSet kNumeral = CategoryRanges({{215, 215}});

// Verbs of coming and going: "de" after them is the origin ("vengo de").
constexpr TLiteralWordList kFromVerbs{"<venir><ir><volver><salir><huir>"};
// Verbs whose "a" before a phrase is the direction ("voy a Madrid").
constexpr TLiteralWordList kToVerbs{"<ir><partir><venir><entrar><salir>"};
// Labels of the verbs that take no direct object, or one with "a".
constexpr TLiteralWordList kIntransitiveLabels{"<5><55><554>"};
constexpr TLiteralWordList kTimeUnits{"<años><meses><días>"_e};

bool targetIsPolish() { return TargetLang == kPolishLangIndex; }

}  // namespace

void TWypowiedzenieEs::ApplyPhraseRules() {
    for (int a = 0; a < Words.Count(); ++a) {
        if (ClassIs(a, WordClass::Preposition)) {
            MotionAndTimePhrases(a);
        } else if (CategoryIn(a, kPronouns)) {
            AttachClitics(a);
        } else {
            QuantifierPhrases(a);
        }
    }
}

void TWypowiedzenieEs::MotionAndTimePhrases(int a) {
    if (!IsWordIndex(a)) return;
    TCustomWypSlowo& word = wordAt(a);
    const bool open = word.IsOutput && !word.HasFlag(WordFlag::Forced);
    const bool infinitiveFollows = CategoryIn(a + 1, kInfinitive);
    TCustomWypSlowo& next = wordAt(a + 1);
    // Compared by length first, as a string against a C literal is not.
    const std::string_view text = word.Text;

    if (text == "de") {
        if (open) keyOfDe(a);
    } else if (text == "a") {
        if (open) keyOfA(a);
    } else if (text == "en") {
        // "en llegar": Polish says "w przyjściu", the verbal noun.
        if (infinitiveFollows && targetIsPolish()) {
            next.ForcedVerbForm = pvfVerbalNoun;
            next.ForcedCase = GrammaticalCase::Locative;
        }
    } else if (TextInList(a, "<antes de><después de>"_wl)) {
        if (infinitiveFollows && targetIsPolish()) {
            next.ForcedVerbForm = pvfVerbalNoun;
            std::string governed;
            int caseCode = 0;
            if (word.FirstGovernmentEs(governed, caseCode)) next.ForcedCase = caseCode;
        }
    } else if (text == "hace") {
        // "hace tres años" is "trzy lata temu", said "przed trzema laty".
        if ((HasFlag(a + 1, WordFlag::LICZ) || CategoryIn(a + 1, kNumeral)) && TextInList(a + 2, kTimeUnits) &&
            targetIsPolish()) {
            word.ForceTranslation("przed $5");
        }
    } else if (text == "hasta") {
        if (infinitiveFollows && targetIsPolish()) {
            next.ForcedVerbForm = pvfVerbalNoun;
            next.ForcedCase = GrammaticalCase::Genitive;
        }
    } else if (text == "para") {
        if (open && infinitiveFollows && targetIsPolish()) word.ForceTranslation("by");
    }
}

void TWypowiedzenieEs::keyOfDe(int a) {
    if (InVerbGroup(a - 1) && TextInListExact(a - 1, kFromVerbs)) {
        SetHomonymKey(a, "de2");
    } else if (CategoryIn(a + 1, kNounsAndNumerals) && TextIs(a + 2, "a") && CategoryIn(a + 3, kNounsAndNumerals) &&
               IsGroupLast(a + 3)) {
        // "de lunes a viernes": a span from one point to another.
        SetHomonymKey(a, "de4");
        SetHomonymKey(a + 2, "a4");
    } else if (CategoryIn(a + 1, kNouns) && TextIs(a + 2, "en") && CategoryIn(a + 3, kNouns) && IsGroupLast(a + 3) &&
               wordAt(a + 1).Text == wordAt(a + 3).Text) {
        // "de casa en casa": "od domu do domu".
        SetHomonymKey(a, "de4");
        SetHomonymKey(a + 2, "en2");
    } else if (TextInList(a - 1, "<más><menos>"_wl)) {
        SetHomonymKey(a, "de3");
    } else if (CategoryIn(a + 1, kInfinitive)) {
        SetHomonymKey(a, "de5");
    } else if (InPhraseGroup(a - 1) && TextEquals(a - 1, "ciudad") && IsWordIndex(a + 1) &&
               StartsUpper(wordAt(a + 1).Text)) {
        // "la ciudad de Lima": Polish names the city in apposition.
        SetHomonymKey(a, "de7");
    } else if (InPhraseGroup(a - 1) || TextInList(a - 1, "<gran numero><gran número>"_wl)) {
        // "el libro de Juan": the genitive says it without a preposition.
        SetHomonymKey(a, "de1");
    } else {
        SetHomonymKey(a, "de6");
    }
}

void TWypowiedzenieEs::keyOfA(int a) {
    const int prev = SkipAdverbs(a - 1, true);
    const int head = InPhraseGroup(a + 1) ? GroupHead(a + 1) : -1;
    const bool verbBefore = InVerbGroup(prev);
    // A direct object already stands next to the phrase: "a" is no
    // personal "a" then ("dio el libro a Juan").
    static const TRoleSet kObject = SetOf<PhraseRole::Count>({PhraseRole::D});
    const bool objectBeside =
        head >= 0 && (GroupKindIn(GroupLast(head) + 1, kObject) || GroupKindIn(GroupFirst(head) - 1, kObject));
    auto personal = [&] {
        return HasFlag(head, WordFlag::Person) || wordAt(head).GetTranslationCode().find_first_of("io") !=
                                                        std::string::npos;
    };

    std::string_view key;
    if (TextIs(a + 1, "el") && CategoryIn(a + 2, kInfinitive) && InVerbGroup(a + 2)) {
        // "al salir": "po wyjściu", Polish says it with a verbal noun.
        key = "a3";
        if (targetIsPolish()) {
            TCustomWypGrupa* group = groupOf(a + 2);
            group->TargetVerbForm = pvfVerbalNoun;
            group->Case = GrammaticalCase::Genitive;
        }
    } else if (TextEquals(a - 1, "poner") && HasFlag(a - 1, WordFlag::R) && CategoryIn(a + 1, kInfinitive)) {
        // "se puso a llorar": "zaczął płakać".
        wordAt(a - 1).ForceTranslation("zacząć *6"_e);
        key = "a5";
    } else if (head >= 0 && verbBefore && TextInListExact(prev, kToVerbs)) {
        key = "a3";
    } else if (head >= 0 && verbBefore &&
               wordAt(lexicalVerb(prev)).Meanings.IndexOfGrammarCodeIn(kIntransitiveLabels) < 0 &&
               !HasFlag(prev, WordFlag::R) && !objectBeside) {
        // A verb that takes a direct object: "veo a Juan".
        key = "a1";
    } else if (head >= 0 && verbBefore && !objectBeside &&
               (personal() || (!HasFlag(head, WordFlag::Thing) &&
                               (wordAt(head).GetTranslationGender() < 1 || wordAt(head).GetTranslationGender() > 5)))) {
        key = "a1";
    } else if (CategoryIn(a + 1, kInfinitive)) {
        key = "a5";
    } else if (GroupKindIn(a - 1, SetOf<PhraseRole::Count>({PhraseRole::D, PhraseRole::DD}))) {
        key = head >= 0 && personal() ? "a2" : "a3";
    } else if (InPhraseGroup(a + 1) && InPhraseGroup(a - 1) && TextIs(GroupFirst(a - 1) - 1, "desde")) {
        // "desde Madrid a Lima": "od ... do ...".
        key = "a6";
    } else {
        key = "a3";
    }
    SetHomonymKey(a, key);

    // The personal "a" marks the phrase after it as the direct object and
    // joins it, silent: Polish says it with the accusative alone.
    if (wordAt(a).Text != "a1" || !InPhraseGroup(a + 1)) return;
    TCustomWypGrupa* phrase = groupOf(a + 1);
    wordAt(a).SetCategory(0);
    phrase->SetFirstWord(a);
    phrase->SetKind(PhraseRole::D);
}
