// Marks the later rules of the Polish analysis read: person nouns, time
// words and month names; the impersonal predicatives ("można", "trzeba"),
// which act as verbs; and a "się" that belongs to an active participle or a
// verbal noun rather than to a finite verb.

#include "untTranslatorPl.h"

#include <cstdint>
#include <functional>
#include <string>

#include "untKeyedAnswers.h"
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

// Which of the word lists of the semantic marks hold a text.
struct TListsHolding {
    bool Time = false;
    bool Person = false;
    bool Month = false;
};

// The answers of the word lists, kept per thread by text: the marks ask
// three or four lists about every word of a text, and a text repeats its
// words.  Forgotten when another category dictionary is asked, or this one
// is bound anew, refilled, reordered or has a line rewritten.
class TSemanticLists {
public:
    // The kept answers for Categories (null: none), forgotten first when
    // they were kept for other lines.  Asked once a sentence: the lines do
    // not change while a sentence is analysed.
    static TSemanticLists& For(TTransSlownikKategorii* categories) {
        thread_local TSemanticLists lists;
        if (categories && !lists.sameStamp(*categories)) lists.keepStamp(*categories);
        lists.categories_ = categories;
        return lists;
    }

    TListsHolding Of(std::string_view text) {
        if (!categories_) return {};
        const std::size_t hash = std::hash<std::string_view>{}(text);
        if (const auto* known = held_.Find(text, hash)) return known->Value;
        TListsHolding held;
        held.Time = categories_->InCategory(text, "czas$");
        held.Person = categories_->InCategory(text, "osoba$") || categories_->InCategory(text, "sb$");
        held.Month = categories_->InCategory(text, "month$");
        held_.Add(text, hash, held);
        return held;
    }

private:
    // Texts of words come from the page: the bounds keep the memory small.
    static constexpr std::size_t kMaxTexts = 16384;
    static constexpr std::size_t kMaxBytes = 256 * 1024;

    bool sameStamp(const TTransSlownikKategorii& categories) const {
        const TLineList* lines = categories.Lines;
        const std::size_t count = lines ? lines->size() : 0;
        if (dictionary_ != &categories || !(stamp_ == categories.PhraseIndexStamp()) ||
            collation_ != categories.CollationCode || lineCount_ != count)
            return false;
        return count == 0 || (first_ == lines->front() && last_ == lines->back());
    }
    void keepStamp(const TTransSlownikKategorii& categories) {
        held_.Clear();
        dictionary_ = &categories;
        stamp_ = categories.PhraseIndexStamp();
        collation_ = categories.CollationCode;
        const TLineList* lines = categories.Lines;
        lineCount_ = lines ? lines->size() : 0;
        first_ = lineCount_ > 0 ? lines->front() : std::string();
        last_ = lineCount_ > 0 ? lines->back() : std::string();
    }

    // A freed dictionary's place may hold the next one: the first and last
    // lines tell them apart as the look-up memory does.
    const TTransSlownikKategorii* dictionary_ = nullptr;
    TTransSlownikKategorii* categories_ = nullptr;
    TTransSlownik::TPhraseIndexStamp stamp_;
    std::uint8_t collation_ = 0;
    std::size_t lineCount_ = 0;
    std::string first_, last_;
    TKeyedAnswers<TListsHolding> held_{kMaxTexts, kMaxBytes};
};

}  // namespace

void TWypowiedzeniePl::MarkSemanticClasses() {
    TSemanticLists& lists = TSemanticLists::For(Owner ? Owner->Dictionaries.Categories : nullptr);
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& w = Words.WordAt(i);
        const TListsHolding held = lists.Of(w.Text);
        if (held.Time) {
            w.IncludeFlag(WordFlag::TimeWord);
            continue;
        }
        // A month name that is also a person noun by its code stays a person.
        if (held.Person || isPersonCode(w.Meanings.FindGrammarCodeOfClass(WordClass::Noun))) {
            w.IncludeFlag(WordFlag::Person);
        } else if (held.Month) {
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
