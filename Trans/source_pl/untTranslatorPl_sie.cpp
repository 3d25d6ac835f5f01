// Marks the later rules of the Polish analysis read: person nouns, time
// words and month names; the impersonal predicatives ("można", "trzeba"),
// which act as verbs; and a "się" that belongs to an active participle or a
// verbal noun rather than to a finite verb.

#include "untTranslatorPl.h"

#include <cstdint>
#include <string>

#include "untTransWypowiedzenia.h"
#include "untTransSlownikiInne.h"
#include "untUtils.h"

namespace {

constexpr int kImpersonalPredicativeCategory = 146;

// The keys "wolno11".."wolno22" are what the homonym stages make of
// "wolno"; the second run of the predicative marks catches them.
constexpr TLiteralWordList kImpersonalPredicatives{
    "<wolno11><wolno12><wolno21><wolno22><można><trzeba><widać><słychać>"_e};

bool between(int c, int first, int last) { return c >= first && c <= last; }

// A noun code that begins with "0" or holds an "i" or an "o" names a person.
bool isPersonCode(std::string_view code) {
    return (!code.empty() && code.front() == '0') || code.find_first_of("io") != std::string_view::npos;
}

}  // namespace

void TWypowiedzeniePl::MarkSemanticClasses() {
    TTransSlownikKategorii* categories = Owner ? Owner->Dictionaries.Categories : nullptr;
    // The answer's bit for each list, in the order the lists are named;
    // both "osoba$" and "sb$" list persons.  The names are kept resolved
    // for the thread rather than resolved again for every sentence.
    enum : std::uint32_t { kTime = 1, kPersonA = 2, kPersonB = 4, kMonth = 8 };
    thread_local TTransSlownikKategorii::TNamedCategories lists{"czas$", "osoba$", "sb$", "month$"};
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& w = Words.WordAt(i);
        const std::uint32_t held = categories ? categories->InCategories(w.Text, lists) : 0;
        if (held & kTime) {
            w.IncludeFlag(WordFlag::TimeWord);
            continue;
        }
        // A month name that is also a person noun by its code stays a person.
        if ((held & (kPersonA | kPersonB)) ||
            isPersonCode(w.Meanings.FindGrammarCodeOfClass(WordClass::Noun))) {
            w.IncludeFlag(WordFlag::Person);
        } else if (held & kMonth) {
            w.IncludeFlag(WordFlag::Month);
        }
    }
}

void TWypowiedzeniePl::MarkImpersonalPredicatives() {
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& w = Words.WordAt(i);
        if (!IsInWordList(w.Text, kImpersonalPredicatives)) continue;
        w.SetCategory(kImpersonalPredicativeCategory);
        w.WordClass = WordClass::Verb;
        if (!InGroup(i)) Words.AddGroup(i, GroupLevel::Verb);
    }
}

void TWypowiedzeniePl::MarkReflexiveSie() {
    for (int i = 1; i < Words.Count(); ++i) {
        if (Words.WordAt(i).Text != "się"_e) continue;
        const int c = Words.WordAt(i - 1).Category;
        if (between(c, 161, 170) || between(c, 181, 189)) Words.WordAt(i).IncludeFlag(WordFlag::SieAfterParticiple);
    }
}
