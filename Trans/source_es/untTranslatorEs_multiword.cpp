// Words that together form one dictionary entry become one word: free word
// sequences right after the choice of readings, and a noun with an adjective
// of its own phrase near the end of the analysis.

#include <algorithm>
#include <string>

#include "untGenEspPrzymOkr.h"
#include "untPhraseIndex.h"
#include "untPhraseStart.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTranslatorEs.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr int kCategoryArticle = 216;

const TByteSet& nouns() {
    static const TByteSet s = CategoryRanges({{1, 19}});
    return s;
}
const TByteSet& adjectives() {
    static const TByteSet s = CategoryRanges({{51, 69}});
    return s;
}
const TByteSet& searchStarters() {
    static const TByteSet s = CategoryRanges({{1, 19}, {51, 69}, {80, 198}});
    return s;
}

// Expressions the phrase rules handle are never joined here.
bool isStopExpression(std::string_view key) {
    return IsInWordList(key, FixedExpressions(SourceLang), true) ||
           IsInWordList(key, MultiWordVerbExpressions(SourceLang), true);
}

// Word A takes the entry Key with NewText and Category; the Count words
// from Deleted on are deleted.  When the entry gives the word no reading, the
// word is looked up again as it was and nothing is deleted, so that no word
// of the sentence is lost.
bool mergeWords(TWypowiedzenieEs& u, int a, const std::string& key, const std::string& newText,
                int category, int deleted, int count) {
    TWypSlowoEs& word = u.Words.WordAt(a);
    const std::string oldText = word.Text;
    const std::string oldSourceText = word.SourceText;
    const int oldCategory = word.Category;
    if (!u.LookUpWordAs(a, key, newText, category) || word.Meanings.Count() == 0) {
        u.LookUpWordAs(a, oldText, oldText, 0);
        word.SourceText = oldSourceText;
        word.SetCategory(oldCategory);
        return false;
    }
    for (int k = 0; k < count; ++k) u.Words.DeleteWord(deleted);
    return true;
}

// The phrase index of the main dictionary as a pass over the words last
// asked for it.  Asking costs about as much as ruling a word out, and only
// a search of the dictionary on this thread reads the index anew (once its
// lines changed): it is asked once, and again only after a word was
// searched.  A word the index rules out searches nothing.
class TPassIndex {
public:
    const TPhraseIndex* Get() {
        if (!asked_) {
            index_ = PhraseJudgingIndex(*MainDictionary);
            asked_ = true;
        }
        return index_;
    }
    // The dictionary is about to be searched.
    void Searching() { asked_ = false; }

private:
    const TPhraseIndex* index_ = nullptr;
    bool asked_ = false;
};

// The longest entry of the main dictionary made of First followed by the
// texts of the words after A; Best := the text added to First, and the
// index of the entry's last word (A when there is none).  Key is the
// caller's buffer for the growing key, kept from word to word, and Pass the
// phrase index as the caller's pass holds it.
int longestEntry(TWypowiedzenieEs& u, int a, const std::string& first, std::string& best,
                 std::string& key, TPassIndex& pass) {
    best.clear();
    int bestEnd = a;
    if (!MainDictionary || a + 1 >= u.Words.Count()) return bestEnd;
    // Nearly every word begins no entry of several words, and the phrase
    // index tells so from the word alone, before the key is written out.
    // A first word that holds a blank or a tail mark does not end where the
    // blank after it stands, and is searched as it is.
    const TPhraseIndex* index = pass.Get();
    const bool plainFirst = std::none_of(first.begin(), first.end(), [](char ch) {
        return ch == ' ' || ch == kSearchTailMark;
    });
    if (index && plainFirst && !index->MayBeginWith(first)) return bestEnd;
    pass.Searching();
    // The key grows by one word a step; every longer key begins with the
    // first.
    key.assign(first);
    key += ' ';
    key += u.Words.WordAt(a + 1).Text;
    int position = -1;
    if (FindPhraseStart(*MainDictionary, key, position) && !isStopExpression(key)) {
        bestEnd = a + 1;
        best.assign(key, first.size());
    }
    // Nearly every pair of words begins no entry: only then are the search
    // options built, which hold half a dozen strings.
    if (position < 0) return bestEnd;
    // The fold of the key grows with it; once no key of the index begins
    // with it, no longer key is found either.  A key with a tail mark is
    // compared whole, tail and all, and only searched.
    std::string folded;
    bool judged = index && key.find(kSearchTailMark) == std::string::npos;
    if (judged) AppendFoldedPhraseKey(key, index->Code, folded);
    TZnajdzOpcje opts;
    for (int j = a + 2; position >= 0 && j < u.Words.Count(); ++j) {
        const std::size_t grown = key.size();
        key += ' ';
        key += u.Words.WordAt(j).Text;
        if (judged && key.find(kSearchTailMark, grown) != std::string::npos) judged = false;
        if (judged) {
            AppendFoldedPhraseKey(std::string_view(key).substr(grown), index->Code, folded);
            if (!FoldedPhraseMayGoOn(*index, folded)) break;
        }
        InitFindOptions(key, false, opts);
        if (MainDictionary->FindPrefixEntry(opts, position) && !isStopExpression(key)) {
            bestEnd = j;
            best.assign(key, first.size());
        }
    }
    return bestEnd;
}

}  // namespace

void TWypowiedzenieEs::JoinMultiWordEntries() {
    std::string best, key;
    TPassIndex pass;
    for (int i = 0; i < Words.Count() - 1; ++i) {
        if (!CategoryIn(i, searchStarters())) continue;
        TWypSlowoEs& word = Words.WordAt(i);
        const int bestEnd = longestEntry(*this, i, word.SourceText, best, key, pass);
        if (bestEnd > i) {
            mergeWords(*this, i, word.SourceText + best, word.Text + best, word.Category, i + 1,
                       bestEnd - i);
        }
    }
}

void TWypowiedzenieEs::JoinMultiWordEntriesSecondPass() {
    std::string best, key;
    TPassIndex pass;
    for (int i = 0; i < Words.Count() - 1; ++i) {
        TWypSlowoEs& word = Words.WordAt(i);
        const int bestEnd = longestEntry(*this, i, word.Text, best, key, pass);
        if (bestEnd <= i) continue;
        const std::string text = word.Text + best;
        if (!mergeWords(*this, i, text, text, 0, i + 1, bestEnd - i)) continue;
        TWypSlowoEs& merged = Words.WordAt(i);
        if (merged.Category == kCategoryArticle || merged.Category == kSpanishAdverbCategory) {
            merged.SetCategory(merged.Meanings.GetItem(0).Category);
        }
    }
}

void TWypowiedzenieEs::JoinNounAdjective() {
    int i = 0;
    while (i < Words.Count()) {
        if (!CategoryIn(i, nouns())) {
            ++i;
            continue;
        }
        // Words without a phrase share the list's default group, which makes
        // them no partners.
        TCustomWypGrupa* group = groupOf(i);
        auto partner = [&](int k) {
            return IsWordIndex(k) && CategoryIn(k, adjectives()) && groupOf(k) == group &&
                   Words.IsRealGroup(group);
        };
        const int adjective = partner(i - 1) ? i - 1 : partner(i + 1) ? i + 1 : -1;
        if (adjective < 0) {
            ++i;
            continue;
        }
        TWypSlowoEs& noun = Words.WordAt(i);
        TWypSlowoEs& adj = Words.WordAt(adjective);
        const std::string form = GetSpanishAdjectiveForm(adj.SourceText, "7", 1, noun.Gender);
        const bool before = adjective < i;
        const std::string key = before ? form + " " + noun.SourceText : noun.SourceText + " " + form;
        const std::string newText = before ? adj.Text + " " + noun.Text : noun.Text + " " + adj.Text;
        int row = 0;
        if (IsInWordList(key, FixedExpressions(SourceLang), true) || !MainDictionary ||
            !MainDictionary->FindWord(key, row)) {
            ++i;
            continue;
        }
        if (!mergeWords(*this, i, key, newText, noun.Category, adjective, 1)) ++i;
    }
}
