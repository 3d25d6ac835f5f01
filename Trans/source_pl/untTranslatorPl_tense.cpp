// The tense, person and mood of every group's verb, read from the Polish
// category of its head and recorded on the group, with the Spanish verb form
// the output must generate where it is not the plain indicative: the
// subjunctive after "żeby", the imperative after "niech", the conditional
// of "zrobiono by", the gerund and participles.

#include <algorithm>
#include <array>

#include "untGenEspCzasownik.h"
#include "untTranslatorPl.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// "zrobiono": the Spanish sentence needs a subject the Polish one hides.
constexpr std::string_view kImpersonalSubject = "ono4";

constexpr TLiteralWordList kNegations{"<nie><nie1><nie2>"};
constexpr TLiteralWordList kSubjunctiveConjunctions{"<aby><by1><żeby>"_e};
constexpr TLiteralWordList kConditionalConjunctions{"<gdyby><jeśliby><jeżeliby>"_e};

struct TPersonRow {
    int Person;
    std::array<int, 8> Categories;  // 0 ends the row
};

// Present, imperative, past (masculine and feminine forms), conditional and
// future forms of each person.
constexpr TPersonRow kPersonOfCategory[] = {
    {GrammaticalPerson::FirstSingular,  {101, 110, 111, 123, 124, 136}},
    {GrammaticalPerson::SecondSingular, {102, 107, 112, 113, 125, 126, 137}},
    {GrammaticalPerson::ThirdSingular,  {103, 114, 115, 116, 127, 128, 129, 138}},
    {GrammaticalPerson::FirstPlural,    {104, 108, 117, 118, 130, 131, 139}},
    {GrammaticalPerson::SecondPlural,   {105, 109, 119, 120, 132, 133, 140}},
    {GrammaticalPerson::ThirdPlural,    {106, 121, 122, 134, 135, 141}},
};

constexpr bool between(int c, int first, int last) { return c >= first && c <= last; }

constexpr bool personRowsAreVerbForms() {
    for (const TPersonRow& row : kPersonOfCategory) {
        for (int c : row.Categories) {
            if (c != 0 && !between(c, 101, 141)) return false;
        }
    }
    return true;
}
static_assert(personRowsAreVerbForms());

int personOfCategory(int category) {
    // Every row's categories are verb forms: a phrase's noun head need not
    // read them.
    if (!between(category, 101, 141)) return GrammaticalPerson::None;
    for (const TPersonRow& row : kPersonOfCategory) {
        for (int c : row.Categories) {
            if (c != 0 && c == category) return row.Person;
        }
    }
    return GrammaticalPerson::None;
}

int tenseOfCategory(int category) {
    // Every tense below is one of verb forms 101..141: a phrase's noun head
    // is left at once.
    if (!between(category, 101, 141)) return 0;
    if (between(category, 101, 106)) return TenseMoodCode::Present;
    if (category == 107) return TenseMoodCode::ImperativeSecondSingular;
    if (category == 108) return TenseMoodCode::ImperativeFirstPlural;
    if (category == 109) return TenseMoodCode::ImperativeSecondPlural;
    if (between(category, 110, 122)) return TenseMoodCode::Past;
    if (between(category, 123, 135)) return TenseMoodCode::Conditional;
    if (between(category, 136, 141)) return TenseMoodCode::Future;
    return 0;
}

}  // namespace

void TWypowiedzeniePl::SetVerbGroupTenseAndPerson() {
    const TClauseBoundsScope clauses(*this);
    for (int i = 0; i < Words.Count();) {
        TCustomWypGrupa* g = groupOf(i);
        if (!g) {
            ++i;
            continue;
        }
        // An auxiliary merged into its verb has category 0: the verb after
        // it is the head.
        int u = i;
        while (IsWordIndex(u) && CategoryIs(u, 0)) ++u;
        if (u != i && groupOf(u) != g) {
            ++i;
            continue;
        }
        TWypSlowoPl& head = Words.WordAt(u);
        // The head verb's own person and form, for the words that agree
        // with it.
        if (g->GroupLevel == GroupLevel::Verb) head.CopyValenceFromMeanings();
        int c = head.Category;
        if (g->GroupLevel == GroupLevel::Phrase && !between(c, 150, 170) && !between(c, 181, 189)) {
            // A phrase whose head can also be read as a verb.
            for (int m = 0; m < head.Meanings.Count(); ++m) {
                const int mc = head.Meanings.GetItem(m).Category;
                if (between(mc, 100, 149)) {
                    c = mc;
                    break;
                }
            }
        }
        if (g->Person == GrammaticalPerson::None) g->Person = personOfCategory(c);
        if (g->TenseMood == 0) g->TenseMood = tenseOfCategory(c);

        std::string_view marker;
        if (c == 142) {
            g->TenseMood = TenseMoodCode::AdverbialParticiple;
            g->TargetVerbForm = SpanishVerbForm::Gerund;
        } else if (c == 143) {
            g->TenseMood = TenseMoodCode::AnteriorParticiple;
            g->TargetVerbForm = SpanishVerbForm::PerfectGerund;
        } else if (c == 144) {
            g->Person = GrammaticalPerson::ThirdSingular;
            g->TenseMood = TenseMoodCode::ImpersonalNoTo;
            head.IncludeFlag(WordFlag::ImpersonalForm);
            marker = kImpersonalSubject;
            if (TextIs(u + 1, "by")) {
                g->TenseMood = TenseMoodCode::ImpersonalNoToConditional;
                Words.WordAt(u + 1).IsOutput = false;
                g->TargetVerbForm = SpanishVerbForm::Conditional;
            }
        } else if (c == 146) {
            g->Person = GrammaticalPerson::ThirdSingular;
            g->TenseMood = TenseMoodCode::ImpersonalPredicative;
            head.IncludeFlag(WordFlag::ImpersonalPredicative);
            g->TargetVerbForm = SpanishVerbForm::Present;
        } else if (between(c, 150, 160)) {
            g->TenseMood = TenseMoodCode::PassiveParticiple;
            g->TargetVerbForm = SpanishVerbForm::Participle;
        } else if (between(c, 161, 170)) {
            g->TenseMood = TenseMoodCode::ActiveParticiple;
            g->TargetVerbForm = SpanishVerbForm::Gerund;
        }

        // After "niech", "żeby" and the like the Spanish verb is a
        // subjunctive (or an imperative where the Polish is one).
        if (g->HasRole(PhraseRole::SDz)) {
            if (g->TenseMood == TenseMoodCode::Present || g->TenseMood == TenseMoodCode::Future) {
                g->TargetVerbForm =
                    g->HasRole(PhraseRole::SE) ? SpanishVerbForm::Imperative : SpanishVerbForm::PresentSubjunctive;
            } else if (g->TenseMood == TenseMoodCode::Past || g->TenseMood == TenseMoodCode::PastOther) {
                int before = i - 1;
                while (IsWordIndex(before) && (TextInList(before, kNegations) || ClassIs(before, WordClass::Adverb)))
                    --before;
                g->TargetVerbForm = TextInList(before, kSubjunctiveConjunctions) ? SpanishVerbForm::PresentSubjunctive
                                                                                 : SpanishVerbForm::RaSubjunctive;
            }
        }

        if (g->GroupLevel == GroupLevel::Phrase) {
            for (int j = g->FirstWord; j <= g->LastWord; ++j) {
                TWypSlowoPl& w = Words.WordAt(j);
                for (int m = 0; m < w.Meanings.Count(); ++m) {
                    const int mc = w.Meanings.GetItem(m).Category;
                    if (between(mc, 161, 170)) {
                        g->TenseMood = TenseMoodCode::ActiveParticiple;
                        w.ForcedVerbForm = SpanishVerbForm::Gerund;
                    } else if (between(mc, 150, 160)) {
                        g->TenseMood = TenseMoodCode::PassiveParticiple;
                        w.ForcedVerbForm = SpanishVerbForm::Participle;
                    } else if (between(mc, 181, 189)) {
                        // Spanish names the action by its infinitive:
                        // "czytanie książek", "leer libros".
                        g->TenseMood = TenseMoodCode::VerbalNoun;
                        w.ForcedVerbForm = SpanishVerbForm::Infinitive;
                    } else {
                        continue;
                    }
                    break;
                }
            }
        }

        if (!marker.empty()) head.PersonEnding = marker;

        if (g->TenseMood == TenseMoodCode::Past) {
            int first = -1;
            int last = -1;
            GetClause(u, first, last);
            if (first >= 0 && FindTextInRange(first, u - 1, kConditionalConjunctions, false, false) >= 0)
                g->IncludeRole(PhraseRole::C);
        }
        i = std::max(i + 1, g->LastWord + 1);
    }
}
