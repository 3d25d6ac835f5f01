// Features carried from one group to another before the Spanish forms are
// chosen.  A relative "który" takes the gender and number of the noun it
// refers to, so that the Spanish relative ("el cual", "la cual") agrees with
// it, and its cases narrow to the forms that fit that noun.  The verb of a
// clause passes its person to the clause's groups and takes the gender of
// its subject; the emphatic "sam" takes its person and gender from the
// pronoun before it or from its own phrase, or else is the adverb "alone".

#include "untTranslatorPl.h"

#include <string>

#include "untEngineText.h"
#include "untWordLists.h"

namespace {

// The forms of the relative pronoun, compared exactly.
constexpr TLiteralWordList kRelativeKtoryForms{
    "<który><która><które><którego><któremu><którym><której><którą><którzy><których><którymi>"_e};

void removeCases(CaseSet& cases, std::string_view codes) {
    std::erase_if(cases, [&](char c) { return codes.find(c) != std::string_view::npos; });
}

bool hasCases(const CaseSet& cases, char a, char b) {
    return cases.find(a) != std::string::npos && cases.find(b) != std::string::npos;
}

// Agreement of a relative form that keeps its cases with an antecedent of
// Gender and Number.  A negative gender meets no gender condition.
bool agreesByForm(std::string_view form, int gender, int number) {
    const bool singular = number < 2;
    const auto genderIn = [&](std::initializer_list<int> genders) {
        for (int g : genders) {
            if (g == gender) return true;
        }
        return false;
    };
    if (IsInWordList(form, "<który>"_e)) return singular && genderIn({0, 1, 2});
    if (IsInWordList(form, "<która><której><którą>"_e)) return singular && genderIn({3});
    if (IsInWordList(form, "<którego><któremu>"_e)) return singular && genderIn({0, 1, 2, 4});
    if (IsInWordList(form, "<którzy>"_e)) return number == 2 && genderIn({0});
    if (IsInWordList(form, "<których><którymi>"_e)) return number == 2;
    return false;
}

// The persons of the subject pronouns "sam" may follow.
int personOfPronoun(std::string_view text) {
    if (text == "ja") return GrammaticalPerson::FirstSingular;
    if (text == "ty" || text == "Ty") return GrammaticalPerson::SecondSingular;
    if (text == "my") return GrammaticalPerson::FirstPlural;
    if (text == "wy" || text == "Wy") return GrammaticalPerson::SecondPlural;
    return 0;
}

int thirdPerson(const TCustomWypGrupa& group) {
    return group.Number == 2 ? GrammaticalPerson::ThirdPlural : GrammaticalPerson::ThirdSingular;
}

}  // namespace

void TWypowiedzeniePl::AgreeRelativeKtory() {
    for (int i = 0; i < Words.Count(); ++i) {
        if (!TextInList(i, kRelativeKtoryForms)) continue;
        TCustomWypGrupa* own = groupOf(i);
        if (!own) continue;
        CaseSet r = own->Cases;
        int g = own->Gender;
        // A relative in the locative stands after its preposition.
        if (!ClassIs(i - 1, WordClass::Preposition)) removeCases(r, "6F");

        // The antecedent: the nearest word before in a phrase (past the
        // preposition of the relative), or the phrase after it.
        int a = i - 1;
        while (a >= 0 && !InPhraseGroup(a)) --a;
        if (a < 0) a = i + 1;
        bool agrees = false;
        if (const TCustomWypGrupa* antecedent = groupOfLevel(a, GroupLevel::Phrase)) {
            const int ag = antecedent->Gender;
            const int an = antecedent->Number;
            const std::string& form = Words.WordAt(i).Text;
            agrees = true;
            if (form == "którym"_e) {
                if (an == 2) {
                    removeCases(r, "56");
                    if (ag >= 0) g = ag;
                } else if (ag == Gender::Feminine) {
                    agrees = false;
                } else {
                    removeCases(r, "C");
                    if (ag >= 0) g = ag;
                }
            } else if (form == "które"_e) {
                if (an == 2 && ag > 0) {
                    removeCases(r, "14");
                    g = ag;
                    own->Number = 2;
                } else if (an != 2 && ag == Gender::Neuter) {
                    removeCases(r, "AD");
                    g = Gender::Neuter;
                } else {
                    agrees = false;
                }
            } else {
                agrees = agreesByForm(form, ag, an);
            }
            // Nominative and accusative both possible: a relative that is no
            // subject is the object.
            if ((hasCases(r, '1', '4') || hasCases(r, 'A', 'D')) &&
                !IsSubjectGroupWord(i, true, true, true, true, true)) {
                removeCases(r, "1A");
            }
            if (agrees) {
                // The antecedent's head chooses its translation only after
                // the stages: until then its Spanish gender is that of the
                // translation it has.
                int targetGender = antecedent->TargetGender;
                if (targetGender < 0) targetGender = Words.WordAt(GroupHead(a)).GetTranslationGender();
                own->TargetGender = targetGender;
                own->TargetNumber = antecedent->TargetNumber;
                // The relative's group has no noun to give the article of
                // "el cual" its gender and number; they are the antecedent's.
                own->OutGender = targetGender;
                own->OutNumber = own->TargetNumber;
            }
        }
        own->Gender = g;
        own->Cases = r;
    }
}

void TWypowiedzeniePl::ResolveReflexiveSam() {
    const TClauseBoundsScope clauses(*this);
    // The verb of each clause passes its person to the clause's phrases and
    // takes the gender of its subject (the last subject word decides).
    for (int s = 0; s < Words.Count();) {
        int first = -1;
        int last = -1;
        GetClause(s, first, last);
        if (first < 0 || last < s) break;
        if (TCustomWypGrupa* verb = groupOf(FindClauseVerb(first))) {
            for (int k = first; k <= last; ++k) {
                if (TCustomWypGrupa* phrase = groupOfLevel(k, GroupLevel::Phrase)) phrase->Person = verb->Person;
            }
            for (int k = first; k <= last; ++k) {
                if (IsSubjectGroupWord(k, true, true, true, true, true)) verb->TargetGender = groupOf(k)->TargetGender;
            }
        }
        s = last + 1;
    }

    for (int i = 0; i < Words.Count(); ++i) {
        if (!TextEquals(i, "sam")) continue;
        TWypSlowoPl& sam = Words.WordAt(i);
        TCustomWypGrupa* own = groupOf(i);
        if (own && own->HasRole(PhraseRole::PD)) {
            own->Person = thirdPerson(*own);
            sam.ForcedGender = own->TargetGender;
        } else if (ClassIs(i - 1, WordClass::Pronoun)) {
            // "ja sam", "on sam": the person and gender of the pronoun.
            if (own) {
                const int person = personOfPronoun(Words.WordAt(i - 1).Text);
                own->Person = person > 0 ? person : thirdPerson(*own);
            }
            sam.ForcedGender = Words.WordAt(i - 1).GetGroup() ? Words.WordAt(i - 1).GetGroup()->TargetGender : -1;
        } else if (IsSingleWordPhrase(i) || (IsPhraseLast(i) && ClassIs(i - 1, WordClass::Adverb))) {
            // Alone it is the adverb: "jestem sam", estoy solo.
            LookUpWordAs(i, "sam2", "", 0);
        }
    }
}
