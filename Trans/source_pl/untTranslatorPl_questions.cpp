// The reading of a noun that its group's case asks for (a genitive plural
// "książek" is not the nominative of a homonym), the question words of a
// question and its silent particle "czy", and the subject that Spanish
// needs where a Polish impersonal verb hides it ("zrobiono": "se hizo").

#include "untTranslatorPl.h"

#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Nouns and verbal nouns: the heads whose readings a group's case decides.
const TByteSet& nounCategories() {
    static const TByteSet set = CategoryRanges({{1, 64}, {68, 75}, {181, 189}});
    return set;
}

// Nouns, verbs and verbal nouns: after one of them a question word no
// longer opens the question.
const TByteSet& contentCategories() {
    static const TByteSet set = CategoryRanges({{1, 64}, {68, 75}, {100, 149}, {181, 189}});
    return set;
}

// The words that open a question, the keys of their homonyms included.
constexpr TLiteralWordList kQuestionWords{
    "<czy><co><kto><któż><cóż><jaki><jaki0><jaki0S><który><która><które><który0><który06><który1><który2>"
    "<który3><który4><czyj><ile><ilu><gdzie><dokąd><kiedy><jak><dlaczego><po co><gdzież><od kiedy>"
    "<do kiedy>"_e};

// Words a question may begin with before its question word.
constexpr TLiteralWordList kQuestionOpeners{"<i><a><ale><,>"};

// The weight a reading falls back to when another one of the same weight
// is preferred.
constexpr int kPlainWeight = 50;

bool casesMeet(std::string_view a, std::string_view b) { return a.find_first_of(b) != std::string_view::npos; }

}  // namespace

// ---- Head readings by case -------------------------------------------------------

void TWypowiedzeniePl::ChooseReadingsByValency() {
    for (int i = 0; i < Words.Count(); ++i) ChooseReadingByValency(i);
}

void TWypowiedzeniePl::ChooseReadingByValency(int a) {
    if (!HasFlag(a, WordFlag::GroupHead) || !CategoryIn(a, nounCategories())) return;
    TWypSlowoPl& word = Words.WordAt(a);
    TZnaczenia& meanings = word.Meanings;
    if (meanings.Count() < 2 || meanings.GetItem(0).IsFromUserDictionary()) return;
    const std::string cases = word.GetGroup()->Cases;
    const auto isNoun = [](const TZnaczenie& m) { return InByteSet(m.Category, nounCategories()); };
    for (int m = 0; m < meanings.Count(); ++m) {
        TZnaczenie& reading = meanings.GetItem(m);
        if (!casesMeet(reading.Cases, cases)) continue;
        TZnaczenie& first = meanings.GetItem(0);
        if (m == 0) {
            // The first reading fits: a noun reading of the same weight that
            // does not fit gives way to it.
            TZnaczenie& second = meanings.GetItem(1);
            if (isNoun(second) && !casesMeet(second.Cases, cases) && second.Weight == first.Weight)
                second.Weight = kPlainWeight;
        } else {
            if (isNoun(first) && reading.Weight == first.Weight) {
                first.Weight = kPlainWeight;
            } else if (reading.Weight < first.Weight) {
                reading.Weight = first.Weight;
            }
            word.ChooseMeaning(m, false);
        }
        break;
    }
    word.Gender = meanings.Count() > 0 ? meanings.GetItem(0).Gender : -1;
    // A plural-only noun is a plural of a gender of its own.
    if (word.Gender == Gender::PluralOnlyThing || word.Gender == Gender::PluralOnlyPerson) {
        word.IncludeFlag(WordFlag::PluralOnly);
        word.Gender = word.Gender == Gender::PluralOnlyPerson ? Gender::MasculinePersonal : Gender::MasculineInanimate;
        word.Number = GrammaticalNumber::Plural;
    } else {
        word.ExcludeFlag(WordFlag::PluralOnly);
    }
    if (word.Gender >= 0) {
        if (TCustomWypGrupa* group = groupOf(a)) group->Gender = word.Gender;
    }
}

// ---- Question words --------------------------------------------------------------

void TWypowiedzeniePl::MarkQuestionWords() {
    const TClauseBoundsScope clauses(*this);
    const bool question = TrailingTextContains("?");
    ForEachClause([&](int first, int last) {
        int i = first;
        if (TextInList(i, kQuestionOpeners)) ++i;
        if (ClassIs(i, WordClass::Preposition)) ++i;
        if (i >= last || !TextInList(i, kQuestionWords) || IsSubjectGroupWord(i, true, true, true, true, true))
            return;
        if (TCustomWypGrupa* phrase = groupOfLevel(i, GroupLevel::Phrase)) phrase->IncludeRole(PhraseRole::SP);
        const int verb = FindClauseVerb(i);
        // Spanish asks a yes-no question by its mark alone: "¿Vendrás?".
        if (verb >= 0 && question && TextIs(i, "czy")) {
            Words.WordAt(i).IsOutput = false;
            Words.WordAt(verb).IncludeFlag(WordFlag::QuestionByCzy);
        }
    });
    if (!question) return;
    for (int i = 0; i < Words.Count(); ++i) {
        if (CategoryIn(i, contentCategories())) break;
        if (TextInList(i, kQuestionWords)) {
            Words.WordAt(i).IncludeFlag(WordFlag::QuestionWord);
            break;
        }
    }
}

// ---- Hidden subjects -------------------------------------------------------------

void TWypowiedzeniePl::InsertHiddenSubjects() {
    for (int i = 0; i < Words.Count();) {
        TWypSlowoPl& word = Words.WordAt(i);
        if (word.PersonEnding.empty()) {
            ++i;
            continue;
        }
        const std::string marker = std::move(word.PersonEnding);
        word.PersonEnding.clear();
        const int before = Words.Count();
        InsertSubjectPronoun(i, marker);
        // A word put in before the verb moves it one on.
        i += Words.Count() > before ? 2 : 1;
    }
}

void TWypowiedzeniePl::InsertSubjectPronoun(int verb, std::string_view marker) {
    const TCustomWypGrupa* verbGroup = groupOfLevel(verb, GroupLevel::Verb);
    if (!verbGroup) return;
    const int a = verbGroup->FirstWord;
    Words.WordAt(verb).IncludeFlag(WordFlag::VerbOfHiddenSubject);
    if (!Words.InsertWord(a, marker, false, false)) return;
    TWypSlowoPl& subject = Words.WordAt(a);
    subject.IncludeFlag(WordFlag::HiddenSubject);
    if (HasFlag(a + 1, WordFlag::ClauseStart)) {
        Words.WordAt(a + 1).ExcludeFlag(WordFlag::ClauseStart);
        subject.IncludeFlag(WordFlag::ClauseStart);
    }
    TCustomWypGrupa& group = Words.GroupAt(Words.AddGroup(a, GroupLevel::Phrase));
    group.SetKind(PhraseRole::S);
    group.Cases = "1";
}
