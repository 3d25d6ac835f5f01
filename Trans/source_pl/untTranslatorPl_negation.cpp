// The verb a verbal "nie" negates and what hangs on the negation (a genitive
// object: "nie mam czasu"), and the readings of three short words whose
// Spanish depends on their neighbours: "to" (este, esto, or the copula of
// "dom to budynek"), "ci" (the demonstrative "these" or the dative "you")
// and "niczym" (nada after a negated verb, como otherwise).

#include "untTranslatorPl.h"

#include <algorithm>
#include <vector>

#include "untEngineSettings.h"
#include "untEngineText.h"
#include "untGenEspCzasownik.h"
#include "untWordLists.h"

namespace {

// The future forms of "być", with the Russian ones of the same verb: after
// "nie" they stand for the verb they join.
constexpr TLiteralWordList kFutureAuxiliaries{
    "<będę><będziesz><będzie><będziemy><będziecie><będą><budu><budeš'><budet><budem><budete><budut>"_e};

// The negations that govern the verb after them.
constexpr TLiteralWordList kVerbalNegations{"<nie1><nie2>"};

// Words "to" never looks past for its verb.
constexpr TLiteralWordList kToBarriers{"<i><oraz><lub><albo><,><;><.><:><?><!>"};

// The third-person plural verb forms, with which "ci" is the subject
// ("ci przyszli").
const TByteSet& thirdPluralVerbs() {
    static const TByteSet set = CategoryRanges({{106, 106}, {121, 121}, {134, 134}, {141, 141}});
    return set;
}

const TByteSet& finiteFromFirstPerson() {
    static const TByteSet set = CategoryRanges({{101, 149}});
    return set;
}

}  // namespace

// ---- Negated verbs -------------------------------------------------------------

void TWypowiedzeniePl::MarkNegatedFutureVerbs() {
    // The words of the clauses with a verbal negation, marked as the
    // negations are met so that the groups are walked once.
    std::vector<char> negatedClause(static_cast<std::size_t>(Words.Count()), 0);
    for (int i = 0; i < Words.Count(); ++i) {
        const int j = i + 1;
        // "nie2" is the same negation of the verb, agreeing with a "nic" or
        // "nigdy" of the clause ("nie martwi się niczym").
        if (!TextInList(i, kVerbalNegations)) continue;
        if (!CategoryIn(j, VerbFormCategories()) && !TextInList(j, kFutureAuxiliaries)) continue;
        int first = -1;
        int last = -1;
        GetClause(j, first, last);
        if (CategoryIn(j, VerbFormCategories())) {
            Words.WordAt(j).IncludeFlag(WordFlag::PRZECZ);
        } else if (CategoryIs(j, 0)) {
            // The auxiliary was merged into its verb group: the negation
            // belongs to the verb that carries the future now.
            for (int a = first; a >= 0 && a <= last; ++a) {
                if (CategoryIn(a, finiteFromFirstPerson())) {
                    Words.WordAt(a).IncludeFlag(WordFlag::PRZECZ);
                    break;
                }
            }
        }
        if (first >= 0 && !negatedClause[static_cast<std::size_t>(first)]) {
            std::fill(negatedClause.begin() + first, negatedClause.begin() + last + 1, 1);
        }
    }
    // A genitive object of a negated verb is governed by the negation, not
    // by a noun before it.
    for (int g = 0; g < Words.GroupCount(); ++g) {
        TWypGrupaPl& group = Words.GroupAt(g);
        if (!IsWordIndex(group.FirstWord) || !negatedClause[static_cast<std::size_t>(group.FirstWord)]) continue;
        if (group.Kind == PhraseRole::G && !InPhraseGroup(group.FirstWord - 1)) group.SetKind(PhraseRole::DN);
    }
    // The group right after a negated verb (over an adverb), and a verb
    // group right after the negation, are marked for the negated forms
    // of the output.
    for (int g = 0; g < Words.GroupCount(); ++g) {
        TWypGrupaPl& group = Words.GroupAt(g);
        const int f = group.FirstWord;
        const auto negation = [&](int a) { return TextInList(a, kVerbalNegations); };
        const auto verb = [&](int a) { return CategoryIn(a, VerbFormCategories()); };
        bool marked = false;
        if (group.GroupLevel == GroupLevel::Phrase) {
            marked = (f >= 2 && verb(f - 1) && negation(f - 2)) ||
                     (f >= 3 && ClassIs(f - 1, WordClass::Adverb) && verb(f - 2) && negation(f - 3));
        } else if (group.GroupLevel == GroupLevel::Verb) {
            marked = f > 0 && negation(f - 1);
        }
        if (marked) group.IncludeRole(PhraseRole::S);
    }
}

// ---- "to", "ci", "niczym" ---------------------------------------------------------

namespace {

// The readings of "to" the rules choose between.
constexpr std::string_view kToDemonstrative = "to1";
constexpr std::string_view kToNextToVerb = "to2";
constexpr std::string_view kToCopula = "to4";
constexpr TLiteralWordList kToSubjects{"<to30><to31><to32>"};

// The first verb form of A's clause, finite or not; -1 none.
int firstVerbOfClause(TWypowiedzeniePl& u, int a) {
    int first = -1;
    int last = -1;
    u.GetClause(a, first, last);
    for (int v = first; v >= 0 && v <= last; ++v) {
        if (u.CategoryIn(v, VerbFormCategories())) return v;
    }
    return -1;
}

// "ci" as the dative "you": its phrase is an indirect object.
void setDativeCi(TWypowiedzeniePl& u, int a) {
    u.SetWordKey(a, "ci2");
    TCustomWypGrupa* group = u.Words.WordAt(a).GetGroup();
    if (u.Words.IsRealGroup(group)) {
        group->Cases = "3";
        group->SetKind(PhraseRole::C);
    }
}

// The verbless copula "to" said as the Spanish present of "ser", in the
// number of the nominal group before it.
void sayCopula(TWypowiedzeniePl& u, int a) {
    const int before = u.SkipClass(a - 1, WordClassBit(WordClass::Adverb), true);
    const TCustomWypGrupa* subject = u.Words.WordAt(before).GetGroup();
    // A group whose cases are all plural ones stands in the plural.
    const bool pluralCases = subject && !subject->Cases.empty() &&
                             subject->Cases.find_first_of("1234567") == std::string::npos;
    const bool plural = pluralCases || (subject && subject->Number == GrammaticalNumber::Plural);
    TWypSlowoPl& copula = u.Words.WordAt(a);
    copula.ForceTranslation("ser *5");
    copula.ForcedVerbForm = SpanishVerbForm::Present;
    copula.ForcedPerson = plural ? GrammaticalPerson::ThirdPlural : GrammaticalPerson::ThirdSingular;
}

}  // namespace

void TWypowiedzeniePl::ResolveTo() {
    const auto neuterPhrase = [&](int a) {
        const TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
        return group && group->Gender == Gender::Neuter && group->Cases.find_first_of("147") != std::string::npos;
    };
    // The nearest words on both sides that are not adverbs stand in phrases:
    // "to" joins two nominal groups, as the copula of "dom to budynek".
    const auto betweenPhrases = [&](int i) {
        const WordClassSet adverb = WordClassBit(WordClass::Adverb);
        return InPhraseGroup(SkipClass(i - 1, adverb, true)) && InPhraseGroup(SkipClass(i + 1, adverb, false));
    };
    // A verb on that side before a conjunction or a mark ends the search.
    const auto verbOnSide = [&](int i, bool backward) {
        for (int a = backward ? i - 1 : i + 1; IsWordIndex(a); a += backward ? -1 : 1) {
            if (CategoryIn(a, VerbFormCategories())) return true;
            if (ClassIs(a, WordClass::Conjunction) || TextInList(a, kToBarriers)) return false;
        }
        return false;
    };

    for (int i = 0; i < Words.Count(); ++i) {
        // The three words are told by their text alone, compared in place:
        // the stage asks it of every word.
        const std::string& text = Words.WordAt(i).Text;
        if (text == "to") {
            std::string key;
            if (neuterPhrase(i - 1) || neuterPhrase(i + 1) || ClassIs(i - 1, WordClass::Preposition)) {
                key = kToDemonstrative;
            } else if (verbOnSide(i, true) || verbOnSide(i, false)) {
                key = kToNextToVerb;
            } else if (betweenPhrases(i)) {
                // Without a verb, a "to" between two nominal groups is their
                // copula, not the subject of a clause of its own.
                key = kToCopula;
            } else {
                int first = -1;
                int last = -1;
                GetClause(i, first, last);
                key = "to31";
                for (int a = first; a >= 0 && a < i; ++a) {
                    const TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
                    if (group && !group->Cases.empty() && (group->Cases[0] == '1' || group->Cases[0] == 'A')) {
                        key = group->Cases.find('A') != std::string::npos ? "to32" : "to30";
                        break;
                    }
                }
                // The pronoun opens a verbless clause of its own.
                Words.WordAt(TextIs(i - 1, ",") ? i - 1 : i).IncludeFlag(WordFlag::ClauseStart);
            }
            const bool afterClauseComma = TextIs(i - 1, ",") && HasFlag(i - 1, WordFlag::ClauseStart);
            const bool verbless = !verbOnSide(i, true) && !verbOnSide(i, false);
            SetWordKey(i, key);
            if (key == kToNextToVerb && afterClauseComma) {
                SetWordKey(i, kToCopula);
            } else if (IsInWordList(key, kToSubjects)) {
                Words.WordAt(i).Gender = Gender::Neuter;
            } else if (key != kToCopula && betweenPhrases(i)) {
                SetWordKey(i, kToCopula);
            }
            if (TextIs(i, kToCopula)) {
                // Where no verb stands by it, the copula is the verb of the
                // Spanish clause: "Jan to mój ojciec", "Jan es mi padre".
                if (verbless) sayCopula(*this, i);
                // The copula is no part of the nominal groups it joins.
                TCustomWypGrupa* group = groupOfLevel(i, GroupLevel::Phrase);
                if (group && group->FirstWord == i && group->LastWord == i) {
                    Words.DeleteGroup(group->Index());
                } else if (group && group->FirstWord == i) {
                    group->SetFirstWord(i + 1);
                } else if (group && group->LastWord == i) {
                    group->SetLastWord(i - 1);
                }
            }
            // "jest to dom": the Spanish puts the pronoun before the verb.
            if (EngineSettings().ZmieniajSzykPL && TextIs(i, kToNextToVerb) &&
                (TextIs(i - 1, "być"_e) || TextEquals(i - 1, "być"_e))) {
                Words.MoveWord(i, i - 1);
            }
        } else if (text == "ci") {
            const auto personalPlural = [&](int a) {
                const TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
                return group && group->Gender == Gender::MasculinePersonal &&
                       group->Cases.find('A') != std::string::npos;
            };
            const bool capital = Words.WordAt(i).WideText.starts_with(u"Ci");
            // The relative clause after it can only follow the
            // demonstrative, written with a capital or not.
            if (WordsEqual(i + 1, {",", "którzy"_e}) || (capital && (personalPlural(i - 1) || personalPlural(i + 1)))) {
                SetWordKey(i, "ci1");
                continue;
            }
            // Inside a sentence a capital "Ci" is the courtesy dative of a
            // letter ("Dziękuję Ci"); the capital of a sentence's first word
            // says nothing, and "Ci przyszli" is "esos vinieron".
            if (capital && i > 0) {
                setDativeCi(*this, i);
                continue;
            }
            const int verb = firstVerbOfClause(*this, i);
            if (verb < 0) continue;
            if (CategoryIn(verb, thirdPluralVerbs())) {
                SetWordKey(i, "ci3");
            } else {
                setDativeCi(*this, i);
            }
        } else if (text == "niczym") {
            const int verb = firstVerbOfClause(*this, i);
            if (verb >= 0) SetWordKey(i, HasFlag(verb, WordFlag::PRZECZ) ? "niczym1" : "niczym2");
        }
    }
}
